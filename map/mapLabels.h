#pragma once
// The label layer of a finished map: the name of each object drawn beside its
// symbol, those with a magnitude at a limit or brighter. Drawn over the map
// only when asked for.

#include <span>
#include <vector>

#include "display/Screen.h"
#include "display/labels.h"
#include "driver/ChartState.h"
#include "map/mapObjects.h"
#include "map/mapOptions.h"

struct MapLabels {
    std::vector<LabelRequest> labels;      // bodies (Sun, Moon, Mercury .. Pluto), then stars brightest first
    std::vector<PixelBox> symbols;         // every symbol and star dot drawn on the map
    std::vector<LabelPlacement> placements;  // one per label
};

// The area labels stay in: the screen less its outermost pixels, where the
// frame line runs.
constexpr PixelBox labelArea{1, 1, screenWidth - 2, screenHeight - 2};

// The labels of the map's objects, and where they go: first the names of the
// kinds named at their points (the horizon's cardinal points), each centred
// there; then, when namesAsked, the others.
MapLabels planMapLabels(const MapObjects& objects, double magnitudeLimit, bool namesAsked = true);
// Leaves out the labels of a map that hides what lies below the horizon
// whose text would reach below it.
void keepLabelsAboveHorizon(MapLabels& plan, const MapGeometry& geometry);
// The same for the map that state was drawn with and the stars' names.
MapLabels planMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit);
// Plans the labels and draws them into the screen.
void drawMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit, Screen& screen);
