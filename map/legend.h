#pragma once
// The legend of the map's symbols, drawn by the plotting pass itself from the
// same glyph tables and dot patterns as every map, with the font's text beside
// each: the Sun and the planets, the Moon's eight phases, star size by
// magnitude and star colour by colour index.

#include <vector>

#include "display/Screen.h"

// Draws the legend on a fresh 640 x 350 screen of the display, in the map's
// colours.
void drawLegend(Display& display);

// The star colours of the legend: the colour index its dot is drawn with and
// the text beside it, which names the range of typed values of that colour.
struct LegendColour {
    double colourIndex;
    const char* text;
};
std::vector<LegendColour> legendColours();
