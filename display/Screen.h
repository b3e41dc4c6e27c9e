#pragma once
// A 640 x 350, 16-colour graphics screen: colour numbers per pixel and a
// palette of 6-bit colour values, with the operations the chart draws through.

#include <cstdint>

#include "display/Console.h"
#include "display/Presenter.h"
#include "display/colourValue.h"

constexpr int screenWidth = 640;
constexpr int screenHeight = 350;
constexpr int paletteSize = 16;

struct Screen {
    uint8_t pixel[screenHeight][screenWidth] = {};  // colour numbers 0..15
    uint8_t palette[paletteSize] = {};              // 6-bit colour values
    uint8_t drawColour = 0;                         // Set/Reset register
    uint8_t enableSetReset = 0;                     // register 1
    uint8_t bitMask = 0xFF;                         // register 8
    bool graphics = false;                          // graphics mode is on
    int16_t videoMode = 3;                          // current mode: 3 = colour text
    int16_t savedVideoMode = 10;                    // 10: nothing remembered yet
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
void leaveGraphics(Display& display, Console& console);
void setPaletteEntry(Display& display, uint8_t number, uint8_t value);
void setGraphicsRegister(Display& display, uint8_t index, uint8_t value);
void setDrawColour(Display& display, int colour);
void plotPixel(Display& display, int16_t x, int16_t y);
void setMapColours(Display& display);
void drawFrame(Display& display);
// Shows the screen as drawn so far on the presenter.
void showScreen(Display& display);
