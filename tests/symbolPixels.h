#pragma once
// Where a body's symbol is drawn, from the glyph tables themselves: the
// end-to-end tests check that the program lit these pixels of its map.

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "display/Screen.h"
#include "display/bodyGlyphs.h"

using Pixel = std::pair<int, int>;

// The pixels a body's symbol (slot 9: the Moon of that age) sets around (x, y).
inline std::set<Pixel> symbolPixels(int slot, int16_t x, int16_t y, int16_t moonAge) {
    auto scratch = std::make_unique<Display>();
    enterGraphics(*scratch);
    setMapColours(*scratch);
    if (slot == 9) drawMoonGlyph(*scratch, x, y, moonAge);
    else drawBodyGlyph(*scratch, x, y, static_cast<int16_t>(slot));
    std::set<Pixel> pixels;
    for (int py = 0; py < screenHeight; ++py)
        for (int px = 0; px < screenWidth; ++px)
            if (scratch->screen.colourAt(px, py) != 0) pixels.insert({px, py});
    return pixels;
}
