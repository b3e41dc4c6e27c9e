#pragma once
// How the saved charts for reading away from the screen (the vector chart, the
// PDF, the PNG for paper) draw what the map shows: stars as discs sized on a
// scale made for the page, the bodies' symbols enlarged, and the inks of
// screen-like output and of paper. Sizes are in the chart's units, those of the
// square-pixel picture of scale 1 (640 across, a screen row 480/350 of one).

#include <cstdint>

#include "display/colourValue.h"

// The height of a screen row in the chart's units.
constexpr double chartRowHeight = 480.0 / 350.0;

// The magnitudes between which a disc's size changes: brighter ones are all
// drawn as the brightest, fainter ones as the faintest.
constexpr double brightestDiscMagnitude = -1.5;
constexpr double faintestDiscMagnitude = 6.5;
// The radii at those magnitudes at --star-scale=1, in chart units: on A4 about
// 4 mm across for Sirius and 0.4 mm for the faintest, which still prints.
constexpr double brightestDiscRadius = 5.0;
constexpr double faintestDiscRadius = 0.55;
// --star-scale: the factor the radii are multiplied by, and its bounds.
constexpr double defaultStarScale = 1.0;
constexpr double smallestStarScale = 0.25;
constexpr double largestStarScale = 4.0;

// The radius of a star's disc for its magnitude: strictly larger for a brighter
// magnitude between the two bounds, the faintest's for one not a number;
// starScale is clamped to its bounds (1 for one not a number). The fainter
// stars of --stars, beyond faintestDiscMagnitude, shrink on to
// faintestTaperedMagnitude, where they are taperedRadiusShare of the faintest.
constexpr double faintestTaperedMagnitude = 8.0;
constexpr double taperedRadiusShare = 0.6;
double atlasStarRadius(double magnitude, double starScale);

// The bodies' symbols are their screen patterns, each pixel a cell this many
// chart units across (and chartRowHeight times that down).
constexpr double atlasSymbolScale = 1.6;

// The reach of a symbol as the saved charts draw it, in screen pixels, for the
// labels to keep clear of: a disc's radius, or a pattern's reach enlarged.
int atlasDiscReach(double magnitude, double starScale);
int atlasPatternReach(int screenReach);

// The inks of a chart, by what they draw.
struct AtlasInks {
    Rgb page;           // the sky
    Rgb frame;
    Rgb grid;
    Rgb figure;
    Rgb ecliptic;
    Rgb text;           // labels on paper, the margins' numbers, the panel
    Rgb constellation;  // the constellations' names
    Rgb ring;           // round each disc and symbol, to part those that touch
    bool paper;         // stars, bodies and labels in black rather than their colours
    // On paper only (screen-like charts take the screen's colours): the
    // constellations' boundaries, and the Milky Way's faint and bright levels.
    Rgb boundary{0xA0, 0xA0, 0xA0};
    Rgb milkyWayFaint{0xF0, 0xF0, 0xF0};
    Rgb milkyWayBright{0xE0, 0xE0, 0xE0};
    Rgb horizon{0x40, 0x40, 0x40};  // a place's horizon: on paper a dark grey, else the screen's
};
// Paper: white, the stars and symbols black, the lines in greys, the frame black.
extern const AtlasInks paperInks;
// Screen-like: the sky black, the frame and the lines in the colours given
// (the screen's), the text white.
AtlasInks screenInks(Rgb frame, Rgb grid, Rgb figure, Rgb ecliptic, Rgb horizon = {0x00, 0xAA, 0x00});
