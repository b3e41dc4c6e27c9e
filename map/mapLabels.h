#pragma once
// The label layer of a finished map: the name of each object drawn beside its
// symbol, those with a magnitude at a limit or brighter; every body's
// wherever there is room, with a leader line when it cannot sit beside its
// symbol. Drawn over the map only when asked for, in the same places on the
// screen and in every saved form.

#include <span>
#include <vector>

#include "display/Screen.h"
#include "display/labels.h"
#include "driver/ChartState.h"
#include "map/atlasStyle.h"
#include "map/mapObjects.h"
#include "map/mapOptions.h"
#include "map/skyLines.h"

struct MapLabels {
    std::vector<LabelRequest> labels;      // bodies (Sun, Moon, Mercury .. Pluto), then stars brightest first
    std::vector<PixelBox> symbols;         // every symbol and star dot drawn on the map
    std::vector<PixelBox> lines;           // the pixels of the lines under the stars
    std::vector<LabelPlacement> placements;  // one per label
};

// The area labels stay in: the screen less its outermost pixels, where the
// frame line runs.
constexpr PixelBox labelArea{1, 1, screenWidth - 2, screenHeight - 2};

// The boxes of the symbols of the map's objects that labels keep clear of: each
// the larger of the screen's symbol and the saved charts' disc or symbol (at
// starScale), so that the labels sit in the same places on the screen and on
// every chart.
std::vector<PixelBox> symbolBoxes(const MapObjects& objects, double starScale);
// The pixels of the strokes, a box each.
std::vector<PixelBox> strokeBoxes(std::span<const MapStroke> strokes);

// The labels of the map's objects, and where they go, clear of the strokes
// where there is room: first the names of the kinds named at their points
// (the horizon's cardinal points), each centred there; then, when namesAsked,
// the others, clear of those.
MapLabels planMapLabels(const MapObjects& objects, double magnitudeLimit, std::span<const MapStroke> strokes = {},
                        double starScale = defaultStarScale, bool namesAsked = true);
// Leaves out the labels of a map that hides what lies below the horizon
// whose text would reach below it.
void keepLabelsAboveHorizon(MapLabels& plan, const MapGeometry& geometry);
// The same for the map that state was drawn with and the stars' names.
MapLabels planMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit);
// Plans the labels and draws them into the screen.
void drawMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit, Screen& screen);
