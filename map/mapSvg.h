#pragma once
// A map as a vector chart (SVG 1.1): the sheet of the saved chart (see
// map/buildSheet.h) written as SVG, with its panel below the map. Stars are
// circles at their exact projected positions, sized on the page's scale of
// magnitude; the bodies' symbols paths of their cells; text is text, so that
// it can be selected and searched. The map's own coordinates are those of the
// square-pixel picture of scale 1, 640 x 480, the screen's 350 rows stretched
// to 480, placed in the sheet by a translation.

#include <span>
#include <string>

#include "display/Screen.h"
#include "driver/ChartState.h"
#include "map/atlasStyle.h"
#include "map/buildSheet.h"
#include "map/chartSheet.h"
#include "map/mapLabels.h"
#include "map/mapObjects.h"
#include "map/skyLines.h"

struct SvgChart {
    const ChartState& state;
    const Screen& screen;  // for its palette only
    std::span<const MapStroke> strokes;
    const MapLabels* labels = nullptr;  // null: none
    std::span<const std::string> facts;  // the title block's lines; none: no title block
    bool print = false;
    int scale = 1;  // the size given to a viewer, in pixels of the picture of that scale
    const MapObjects* objects = nullptr;  // what the map shows; null: listed from state
    double starScale = defaultStarScale;
    std::span<const AreaName> areaNames = {};  // the constellations' names, placed clear of the labels
};

// The height of a screen row in the chart's units.
constexpr double svgRowHeight = chartRowHeight;

// The radius of a star's circle for its magnitude at --star-scale=1: brighter, larger.
double svgStarRadius(double magnitude);

// The screen-like inks and colours of the screen's palette, or paper's.
AtlasInks inksFor(const Screen& screen, bool paper);
void paletteOf(const Screen& screen, Rgb (&colours)[paletteSize]);

// The sheet as SVG, scale pixels to each of its units for a viewer.
std::string sheetSvg(const ChartSheet& sheet, int scale);

std::string mapSvg(const SvgChart& chart);
