// The screen as an EGA adapter in mode 10h would show it: the same pixels in
// the same colours, with the Graphics Controller's write path modelled so that
// every drawing operation has the adapter's visible result.
#include "display/Screen.h"

namespace {
// Video modes, as the video BIOS numbers them.
constexpr int16_t highestColourTextMode = 3;  // modes 0..3 are colour text
constexpr int16_t noModeRemembered = 10;      // savedVideoMode before the first map
constexpr int16_t graphicsMode = 0x10;        // 640 x 350, 16 colours

// Video memory layout: one bit per pixel in each of four planes.
constexpr int bytesPerRow = screenWidth / 8;
constexpr int pixelsPerByte = 8;
constexpr uint8_t leftmostPixelBit = 0x80;
constexpr uint8_t rightmostPixelBit = 0x01;
constexpr int pairsPerByte = pixelsPerByte / 2;  // packed screen bytes under one video memory byte
constexpr unsigned bothNibbles = 0x11;           // a colour number times this fills both halves of a byte
constexpr unsigned planeZeroBits = 0x11;         // plane 0 of each pixel in a packed byte
// The nibbles of a packed byte that two Bit Mask bits (left pixel high) select.
constexpr unsigned pairMask[4] = {0x00, 0x0F, 0xF0, 0xFF};
constexpr uint8_t allPlanes = 0x0F;
constexpr uint8_t colourValueBits = 0x3F;  // a palette entry holds 6 bits

// Graphics Controller registers the system uses.
constexpr uint8_t setResetRegister = 0;
constexpr uint8_t enableSetResetRegister = 1;
constexpr uint8_t bitMaskRegister = 8;
constexpr uint8_t allPixels = 0xFF;

// The adapter's palette after the switch to mode 10h.
constexpr uint8_t defaultPalette[paletteSize] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

struct PaletteSetting {
    uint8_t number;
    uint8_t value;
};

// The map's colours: stars by colour class 1..6, planets 7, Sun 9, frame 11.
constexpr PaletteSetting mapPalette[] = {{1, 0x39}, {2, 0x0F}, {3, 0x3F}, {4, 0x37}, {5, 0x26},
                                         {6, 0x3C}, {7, 0x12}, {9, 0x36}, {11, 0x0C}};

constexpr uint8_t frameColour = 11;
constexpr int lastRow = screenHeight - 1;

// Reads and writes back byte offset of video memory under the current
// registers: each pixel the Bit Mask selects takes, plane by plane, the
// Set/Reset bit where Enable Set/Reset is on and the value read back (plane 0)
// elsewhere. offset must lie on the screen. The eight pixels are four packed
// bytes, each worked on as two nibbles at once.
void writeBackByte(Screen& screen, int offset) {
    uint8_t* pairs = screen.packed[offset / bytesPerRow] + (offset % bytesPerRow) * pairsPerByte;
    const unsigned fixedPlanes = (screen.drawColour & screen.enableSetReset) * bothNibbles;
    const unsigned dataPlanes = (~screen.enableSetReset & allPlanes) * bothNibbles;
    for (int i = 0; i < pairsPerByte; ++i) {
        const unsigned selected = pairMask[(screen.bitMask >> (pixelsPerByte - 2 - 2 * i)) & 3];
        if (selected == 0) continue;
        const unsigned old = pairs[i];
        const unsigned planeZero = (old & planeZeroBits) * allPlanes;  // a nibble of ones where plane 0 is set
        const unsigned written = fixedPlanes | (dataPlanes & planeZero);
        pairs[i] = static_cast<uint8_t>((old & ~selected) | (written & selected));
    }
}
}  // namespace

Rgb pixelRgb(const Screen& screen, int x, int y) {
    return egaColourRgb(screen.palette[screen.colourAt(x, y)]);
}

bool graphicsPresent(Display& display) { return display.presenter == nullptr || display.presenter->available(); }

bool initDisplay(Display& display, Console& console) {
    if (graphicsPresent(display)) return true;
    console.clearScreen();
    console.writeText(graphicsAbsentMessage);
    console.endLine();
    return false;
}

void enterGraphics(Display& display) {
    Screen& screen = display.screen;
    if (screen.videoMode <= highestColourTextMode || screen.savedVideoMode == noModeRemembered)
        screen.savedVideoMode = screen.videoMode;
    screen.videoMode = graphicsMode;
    screen.graphics = true;
    clearGraphicsScreen(display);
    if (display.presenter != nullptr) display.presenter->open(screen);
}

void clearGraphicsScreen(Display& display) {
    Screen& screen = display.screen;
    for (auto& row : screen.packed)
        for (auto& p : row) p = 0;
    for (int i = 0; i < paletteSize; ++i) screen.palette[i] = defaultPalette[i];
    screen.drawColour = 0;
    screen.enableSetReset = 0;
    screen.bitMask = allPixels;
}

void leaveGraphics(Display& display, Console& console) {
    display.screen.videoMode = display.screen.savedVideoMode;
    display.screen.graphics = false;
    if (display.presenter != nullptr) display.presenter->close();
    console.clearScreen();
}

void setPaletteEntry(Display& display, uint8_t number, uint8_t value) {
    // Numbers above 15 name the adapter's other attribute registers; the map
    // never uses them.
    if (number >= paletteSize) return;
    display.screen.palette[number] = value & colourValueBits;
}

void setGraphicsRegister(Display& display, uint8_t index, uint8_t value) {
    Screen& screen = display.screen;
    switch (index) {
    case setResetRegister: screen.drawColour = value & allPlanes; break;
    case enableSetResetRegister: screen.enableSetReset = value & allPlanes; break;
    case bitMaskRegister: screen.bitMask = value; break;
    default: break;  // registers the system does not use
    }
}

void setDrawColour(Display& display, int colour) {
    setGraphicsRegister(display, setResetRegister, static_cast<uint8_t>(colour & allPlanes));
}

void plotPixel(Display& display, int16_t x, int16_t y) {
    if (y < 0 || y >= screenHeight || x < 0 || x >= screenWidth) return;
    setGraphicsRegister(display, bitMaskRegister, static_cast<uint8_t>(leftmostPixelBit >> (x % pixelsPerByte)));
    writeBackByte(display.screen, y * bytesPerRow + x / pixelsPerByte);
}

void setMapColours(Display& display) {
    for (const auto& setting : mapPalette) setPaletteEntry(display, setting.number, setting.value);
    setGraphicsRegister(display, enableSetResetRegister, allPlanes);
}

void drawFrame(Display& display) {
    setDrawColour(display, frameColour);
    setGraphicsRegister(display, bitMaskRegister, allPixels);
    for (int b = 0; b < bytesPerRow; ++b) {
        writeBackByte(display.screen, b);
        writeBackByte(display.screen, b + lastRow * bytesPerRow);
    }
    for (int r = 1; r <= lastRow; ++r) {
        setGraphicsRegister(display, bitMaskRegister, leftmostPixelBit);
        writeBackByte(display.screen, r * bytesPerRow);
        setGraphicsRegister(display, bitMaskRegister, rightmostPixelBit);
        writeBackByte(display.screen, r * bytesPerRow + bytesPerRow - 1);
    }
}

void showScreen(Display& display) {
    if (display.presenter != nullptr) display.presenter->refresh(display.screen);
}
