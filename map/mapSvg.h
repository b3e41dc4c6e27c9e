#pragma once
// A map as a vector chart (SVG 1.1): the same field drawn from the projection,
// the glyph tables and the colour classes rather than from the screen's pixels.
// Each of the map's objects is drawn at its exact projected position, a dot as
// a circle sized by magnitude and a pattern (a body's symbol) as a path; the
// frame; and the lines, labels and caption when the map has them.
// Coordinates are those of the square-pixel picture of scale 1: 640 across, the
// screen's 350 rows stretched to 480.

#include <span>
#include <string>

#include "display/Screen.h"
#include "driver/ChartState.h"
#include "map/mapLabels.h"
#include "map/mapObjects.h"
#include "map/skyLines.h"

struct SvgChart {
    const ChartState& state;
    const Screen& screen;  // for its palette only
    std::span<const MapStroke> strokes;
    const MapLabels* labels = nullptr;  // null: none
    std::span<const std::string> caption;
    bool print = false;
    int scale = 1;  // the size given to a viewer, in pixels of the picture of that scale
    const MapObjects* objects = nullptr;  // what the map shows; null: listed from state
};

// The height of a screen row in the chart's units.
constexpr double svgRowHeight = 480.0 / 350.0;

// The radius of a star's circle for its magnitude: brighter, larger.
double svgStarRadius(double magnitude);

std::string mapSvg(const SvgChart& chart);

// A number as the chart writes it: three decimals at most, trailing zeros
// dropped, 0 for a value that is not finite.
std::string svgNumber(double value);
// The colour that colour number has in the chart: the screen's palette, or
// paper's with print; "#RRGGBB".
std::string svgColour(const SvgChart& chart, uint8_t colour);
