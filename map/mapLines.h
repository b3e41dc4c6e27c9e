#pragma once
// The lines under a map's stars that the options ask for: the constellation
// figures, the constellation boundaries, the grid of right ascension and
// declination, and the ecliptic,
// traced for the map's field and drawn into its screen.

#include <span>
#include <vector>

#include "display/Screen.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "map/mapOptions.h"
#include "map/buildSheet.h"
#include "map/skyLines.h"
#include "names/constellations.h"
#include "names/figures.h"

// The strokes of the options' lines for the map of state, the figures (and
// the boundaries) where model puts the catalogue's stars.
std::vector<MapStroke> strokesOfMap(const ChartState& state, const PictureOptions& options,
                                    std::span<const FigureLine> figures, EphemerisModel& model,
                                    std::span<const FigureLine> boundaries = {});
// Draws them into the screen on background pixels only (the frame stays
// whole), figures first, then the boundaries (dotted), then the ecliptic,
// then the grid, each in its colour, and gives those colours their values.
void drawStrokes(Display& display, std::span<const MapStroke> strokes);

// The names of the constellations whose centres (the middle of the field that
// holds each) fall on the map of state, where model puts them, at their pixels.
std::vector<AreaName> constellationNamesOnMap(const ChartState& state, std::span<const Constellation> constellations,
                                              EphemerisModel& model);
