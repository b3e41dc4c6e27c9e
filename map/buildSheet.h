#pragma once
// The sheet of a saved chart, from what the map shows: its lines, its objects
// as discs and enlarged symbols, its labels where the placement put them (the
// same places as on the screen), the constellations' names, the grid's numbers
// in the margins, and a panel with the title block, the legend, the compass and
// the scale, where it covers no star.

#include <span>
#include <string>
#include <vector>

#include "driver/ChartState.h"
#include "map/atlasStyle.h"
#include "map/chartSheet.h"
#include "map/mapLabels.h"
#include "map/mapObjects.h"
#include "map/skyLines.h"
#include "names/deepSky.h"

// The margins round the map that hold the grid's numbers, and the panel's
// size, in the sheet's units.
constexpr double sideMargin = 34.0;
constexpr double endMargin = 16.0;
constexpr double panelGap = 8.0;
constexpr double panelStripHeight = 92.0;   // below
constexpr double panelColumnWidth = 178.0;  // beside
// The band the strip below the map grows by for the key to the deep-sky
// symbols, when the map has some (beside the map, the column has room).
constexpr double deepSkyBandHeight = 58.0;

struct SheetSize {
    double width;
    double height;
};
// The sheet's size with its panel at place, with the key to the deep-sky
// symbols or without.
SheetSize sheetSizeFor(PanelPlace place, bool deepSkyKey = false);

// The types of the deep-sky objects drawn on the map, each once, in the
// order of their type (galaxies first): what the legend's key shows.
std::vector<DeepSkyType> deepSkyTypesShown(const MapObjects& objects);

// A name for an area of the sky (a constellation), at a point of the map in
// screen pixels.
struct AreaName {
    std::string name;
    int x;
    int y;
};

struct SheetRequest {
    const ChartState& state;
    const MapObjects& objects;
    std::span<const MapStroke> strokes;
    const MapLabels* labels = nullptr;   // placed; null when the map has none
    std::span<const AreaName> areaNames = {};  // placed here, clear of the labels
    // The title block's lines, the first its heading; none: no title block.
    std::span<const std::string> facts = {};
    AtlasInks inks = paperInks;
    const Rgb* palette = nullptr;  // the screen's 16 colours, which screen-like output draws in; null: paper's
    double starScale = defaultStarScale;
    PanelPlace panel = PanelPlace::below;
};

ChartSheet buildChartSheet(const SheetRequest& request);

// The names of areas as placed on a map, each in capitals on its point or as
// near as there is room, clear of the labels already placed (plan, which may be
// null) and their leaders, and where there is room of the symbols (at the saved
// charts' sizes) and the lines: those with no room are left out. In the
// screen's pixels.
struct PlacedName {
    std::string text;
    LabelPlacement placement;
};
std::vector<PlacedName> placeAreaNames(std::span<const AreaName> names, const MapObjects& objects,
                                       const MapLabels* plan, std::span<const MapStroke> strokes, double starScale);
