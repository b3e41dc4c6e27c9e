#pragma once
// The symbols of the Sun, the planets and the Moon: fixed pixel patterns drawn
// around a body's screen position.

#include <cstdint>

#include "display/Screen.h"

// The Sun (slot 0, colour 9) or a planet (slots 1..8, colour 7) centred on
// pixel (x, y). Any other slot selects colour 7 and draws nothing.
void drawBodyGlyph(Display& display, int16_t x, int16_t y, int16_t slot);
// The Moon in colour 3 centred on (x, y), its phase chosen by moonAge (the
// elongation from the Sun in tens of degrees, 0..35). Other ages draw nothing.
void drawMoonGlyph(Display& display, int16_t x, int16_t y, int16_t moonAge);

// The pixel offsets of the symbol drawBodyGlyph or drawMoonGlyph draws for slot (the Moon's
// by moonAge) as (dx, dy) pairs, and its colour number: for pictures that draw
// the same symbols in another form.
struct GlyphPixel {
    int8_t dx;
    int8_t dy;
};
// Room for the largest symbol a map draws: the full Moon takes 21 pixels, a
// deep-sky object's symbol up to 32.
constexpr int symbolPixelCapacity = 32;
struct BodySymbol {
    int count = 0;
    GlyphPixel pixels[symbolPixelCapacity] = {};
    uint8_t colour = 0;
};
BodySymbol bodySymbol(int16_t slot, int16_t moonAge);
