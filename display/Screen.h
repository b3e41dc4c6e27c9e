#pragma once
// A 640 x 350, 16-colour graphics screen: colour numbers per pixel and a
// palette of 6-bit colour values, with the operations the chart draws through.

#include <cstdint>
#include <cstring>

#include "display/Console.h"
#include "display/Presenter.h"
#include "display/colourValue.h"

constexpr int screenWidth = 640;
constexpr int screenHeight = 350;
constexpr int paletteSize = 16;
// A row of the screen in bytes: two pixels a byte, the left one in the high
// nibble (the order of a 4-bit PNG row). Half the memory of a byte a pixel:
// fewer pages for a fresh process to touch.
constexpr int screenRowBytes = screenWidth / 2;

// The colour number of pixel x, 0 <= x < 640, in a row of packed pixels.
inline uint8_t packedColour(const uint8_t* row, int x) {
    const uint8_t pair = row[x >> 1];
    return static_cast<uint8_t>((x & 1) != 0 ? pair & 0x0F : pair >> 4);
}

struct Screen {
    uint8_t packed[screenHeight][screenRowBytes] = {};  // colour numbers 0..15, two a byte
    uint8_t palette[paletteSize] = {};                  // 6-bit colour values
    uint8_t drawColour = 0;                             // Set/Reset register
    uint8_t enableSetReset = 0;                         // register 1
    uint8_t bitMask = 0xFF;                             // register 8
    bool graphics = false;                              // graphics mode is on
    int16_t videoMode = 3;                              // current mode: 3 = colour text
    int16_t savedVideoMode = 10;                        // 10: nothing remembered yet

    // The colour number of pixel (x, y), 0 <= x < 640, 0 <= y < 350.
    uint8_t colourAt(int x, int y) const { return packedColour(packed[y], x); }
    // Sets pixel (x, y), on the screen, to colour number colour & 15.
    void setColour(int x, int y, uint8_t colour) {
        uint8_t& pair = packed[y][x >> 1];
        pair = (x & 1) != 0 ? static_cast<uint8_t>((pair & 0xF0) | (colour & 0x0F))
                            : static_cast<uint8_t>((pair & 0x0F) | ((colour & 0x0F) << 4));
    }
};

// The pixels and palette of a screen as a presenter last showed them: a redraw
// that would show the same is skipped.
struct ShownScreen {
    uint8_t packed[screenHeight][screenRowBytes] = {};
    uint8_t palette[paletteSize] = {};

    bool differsFrom(const Screen& screen) const {
        return std::memcmp(packed, screen.packed, sizeof packed) != 0 ||
               std::memcmp(palette, screen.palette, sizeof palette) != 0;
    }
    void take(const Screen& screen) {
        std::memcpy(packed, screen.packed, sizeof packed);
        std::memcpy(palette, screen.palette, sizeof palette);
    }
};

// The display layer: the screen and where it is shown.
struct Display {
    Screen screen;
    Presenter* presenter = nullptr;
};

// The displayed colour of pixel (x, y), 0 <= x < 640, 0 <= y < 350.
Rgb pixelRgb(const Screen& screen, int x, int y);

bool graphicsPresent(Display& display);
// What the console shows when the graphics asked for cannot be used.
inline constexpr char graphicsAbsentMessage[] = "Fatal error: graphics hardware not found or not properly activated";
// false when graphics is absent: the fatal message has been written and the
// program must end with exit code 1.
bool initDisplay(Display& display, Console& console);
void enterGraphics(Display& display);
// The screen as enterGraphics leaves it (black, the palette and the registers
// as the mode starts them) while it stays shown: a map drawn again in place.
void clearGraphicsScreen(Display& display);
void leaveGraphics(Display& display, Console& console);
void setPaletteEntry(Display& display, uint8_t number, uint8_t value);
void setGraphicsRegister(Display& display, uint8_t index, uint8_t value);
void setDrawColour(Display& display, int colour);
void plotPixel(Display& display, int16_t x, int16_t y);
void setMapColours(Display& display);
void drawFrame(Display& display);
// Shows the screen as drawn so far on the presenter.
void showScreen(Display& display);
