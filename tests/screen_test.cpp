#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScriptedConsole.h"
#include "display/Screen.h"

namespace {
// Records the presenter hooks, and what the screen looked like at each.
class RecordingPresenter : public Presenter {
public:
    std::string calls;
    bool availableAnswer = true;
    bool graphicsAtOpen = false;
    bool available() override { return availableAnswer; }
    void open(const Screen& screen) override {
        calls += "open ";
        graphicsAtOpen = screen.graphics;
    }
    void refresh(const Screen&) override { calls += "refresh "; }
    void close() override { calls += "close "; }
};

int countColour(const Screen& screen, int colour) {
    int n = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) n += screen.colourAt(x, y) == colour;
    return n;
}

std::unique_ptr<Display> mapDisplay() {
    auto display = std::make_unique<Display>();
    enterGraphics(*display);
    setMapColours(*display);
    return display;
}
}  // namespace

TEST(Screen, EnterGraphicsClearsPixelsPaletteAndRegisters) {
    auto display = mapDisplay();
    Screen& s = display->screen;
    setDrawColour(*display, 5);
    plotPixel(*display, 10, 10);
    setGraphicsRegister(*display, 8, 0x0F);
    enterGraphics(*display);
    EXPECT_EQ(countColour(s, 0), screenWidth * screenHeight);
    constexpr uint8_t adapterDefaults[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                             0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s.palette[i], adapterDefaults[i]) << i;
    EXPECT_EQ(s.drawColour, 0);
    EXPECT_EQ(s.enableSetReset, 0);
    EXPECT_EQ(s.bitMask, 0xFF);
    EXPECT_TRUE(s.graphics);
}

TEST(Screen, MapColoursAndTheirDisplayedRgb) {
    struct Entry { int number; uint8_t value; Rgb shown; };
    constexpr Entry entries[] = {
        {0, 0x00, {0x00, 0x00, 0x00}}, {1, 0x39, {0x55, 0x55, 0xFF}}, {2, 0x0F, {0xAA, 0xAA, 0xFF}},
        {3, 0x3F, {0xFF, 0xFF, 0xFF}}, {4, 0x37, {0xFF, 0xFF, 0xAA}}, {5, 0x26, {0xFF, 0xAA, 0x00}},
        {6, 0x3C, {0xFF, 0x55, 0x55}}, {7, 0x12, {0x00, 0xFF, 0x00}}, {9, 0x36, {0xFF, 0xFF, 0x00}},
        {11, 0x0C, {0xAA, 0x00, 0x55}},
        // Not programmed by the map: the adapter's default stays (dark grey).
        {8, 0x38, {0x55, 0x55, 0x55}},
    };
    auto display = mapDisplay();
    for (const auto& e : entries) {
        EXPECT_EQ(display->screen.palette[e.number], e.value) << e.number;
        EXPECT_EQ(egaColourRgb(e.value), e.shown) << e.number;
    }
    EXPECT_EQ(egaColourRgb(0x14), (Rgb{0xAA, 0x55, 0x00}));  // default colour 6
    EXPECT_EQ(display->screen.enableSetReset, 0x0F);
    // Each palette entry keeps only its 6 bits; numbers above 15 change nothing.
    setPaletteEntry(*display, 12, 0xFF);
    setPaletteEntry(*display, 16, 0x01);
    EXPECT_EQ(display->screen.palette[12], 0x3F);
    setDrawColour(*display, 12);
    plotPixel(*display, 0, 0);
    EXPECT_EQ(pixelRgb(display->screen, 0, 0), (Rgb{0xFF, 0xFF, 0xFF}));
}

TEST(Screen, PlotPixelDropsOffScreenPixelsOneByOne) {
    struct Case { int16_t x, y; bool drawn; };
    constexpr Case cases[] = {
        {0, 0, true},    {639, 0, true},   {0, 349, true},     {639, 349, true}, {320, 175, true},
        {640, 0, false}, {-1, 0, false},   {0, 350, false},    {0, -1, false},   {-32768, 32767, false},
        {32767, 0, false},
    };
    for (const auto& c : cases) {
        auto display = mapDisplay();
        setDrawColour(*display, 4);
        plotPixel(*display, c.x, c.y);
        EXPECT_EQ(countColour(display->screen, 4), c.drawn ? 1 : 0) << c.x << "," << c.y;
        if (c.drawn) {
            EXPECT_EQ(display->screen.colourAt(c.x, c.y), 4);
        }
    }
}

TEST(Screen, LaterColourReplacesEarlierAndNeighboursStay) {
    auto display = mapDisplay();
    // Pixels sharing one byte of video memory must not disturb each other.
    for (int16_t x = 8; x < 16; ++x) {
        setDrawColour(*display, x - 7);
        plotPixel(*display, x, 3);
    }
    setDrawColour(*display, 9);
    plotPixel(*display, 12, 3);
    const uint8_t expected[8] = {1, 2, 3, 4, 9, 6, 7, 8};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(display->screen.colourAt(8 + i, 3), expected[i]) << i;
    EXPECT_EQ(countColour(display->screen, 0), screenWidth * screenHeight - 8);
}

TEST(Screen, FrameIsTheOutermostPixelsInColour11) {
    auto display = mapDisplay();
    drawFrame(*display);
    const Screen& s = display->screen;
    EXPECT_EQ(countColour(s, 11), 1976);
    for (int x = 0; x < screenWidth; ++x) {
        EXPECT_EQ(s.colourAt(x, 0), 11);
        EXPECT_EQ(s.colourAt(x, 349), 11);
        EXPECT_EQ(s.colourAt(x, 1), (x == 0 || x == 639) ? 11 : 0);
    }
    for (int y = 0; y < screenHeight; ++y) {
        EXPECT_EQ(s.colourAt(0, y), 11);
        EXPECT_EQ(s.colourAt(639, y), 11);
        EXPECT_EQ(s.colourAt(1, y), (y == 0 || y == 349) ? 11 : 0);
    }
    EXPECT_EQ(s.bitMask, 0x01);
    EXPECT_EQ(s.drawColour, 11);
    EXPECT_EQ(pixelRgb(s, 0, 0), (Rgb{0xAA, 0x00, 0x55}));
    // Stars drawn later replace frame pixels.
    setDrawColour(*display, 3);
    plotPixel(*display, 639, 200);
    EXPECT_EQ(s.colourAt(639, 200), 3);
    EXPECT_EQ(countColour(s, 11), 1975);
}

// Two pixels share a byte, the left one in the high nibble, as a 4-bit PNG row
// has them: setting either half leaves the other, at both edges of the
// screen, and a number above 15 keeps its low four bits.
TEST(Screen, PackedPixelsKeepTheirNeighbours) {
    struct Case { int x, y; uint8_t colour; int byte; uint8_t packed; };
    constexpr Case cases[] = {
        {0, 0, 0x3, 0, 0x30},        {1, 0, 0xC, 0, 0x3C},      {0, 0, 0x0, 0, 0x0C},
        {639, 0, 0x1, 319, 0x01},    {638, 349, 0xF, 319, 0xF0}, {639, 349, 0x1A, 319, 0xFA},
        {1, 349, 0x7, 0, 0x07},      {638, 0, 0x9, 319, 0x91},
    };
    auto screen = std::make_unique<Screen>();
    for (const auto& c : cases) {
        screen->setColour(c.x, c.y, c.colour);
        EXPECT_EQ(screen->packed[c.y][c.byte], c.packed) << c.x << "," << c.y;
        EXPECT_EQ(screen->colourAt(c.x, c.y), c.colour & 0x0F) << c.x << "," << c.y;
    }
    EXPECT_EQ(screen->colourAt(0, 0), 0);
    EXPECT_EQ(screen->colourAt(1, 0), 0xC);
    EXPECT_EQ(screen->colourAt(638, 0), 0x9);
    EXPECT_EQ(screen->colourAt(639, 0), 0x1);
    EXPECT_EQ(screen->colourAt(0, 349), 0);
    EXPECT_EQ(screen->colourAt(1, 349), 0x7);
    EXPECT_EQ(screen->colourAt(638, 349), 0xF);
    EXPECT_EQ(screen->colourAt(639, 349), 0xA);
    EXPECT_EQ(countColour(*screen, 0), screenWidth * screenHeight - 6);
}

// With Enable Set/Reset on some planes only, a written pixel takes those planes
// from the drawing colour and the others from its own plane 0, whichever half
// of its byte it is in; the pixels beside it keep their colours.
TEST(Screen, PartialSetResetReadsEachPixelsOwnPlaneZero) {
    constexpr uint8_t before[8] = {0x1, 0x2, 0x3, 0xF, 0x0, 0xE, 0x9, 0x8};
    constexpr int written[] = {0, 2, 3, 7};
    // Planes 0 and 2 from colour 6 (0100), planes 1 and 3 from plane 0 (1010 or 0000).
    constexpr uint8_t after[8] = {0xE, 0x2, 0xE, 0xE, 0x0, 0xE, 0x9, 0x4};
    for (const int left : {0, 632}) {
        for (const int16_t y : {int16_t{0}, int16_t{349}}) {
            auto display = mapDisplay();
            for (int i = 0; i < 8; ++i) display->screen.setColour(left + i, y, before[i]);
            setGraphicsRegister(*display, 1, 0x05);
            setDrawColour(*display, 6);
            for (const int i : written) plotPixel(*display, static_cast<int16_t>(left + i), y);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(display->screen.colourAt(left + i, y), after[i]) << left + i << "," << y;
        }
    }
}

TEST(Screen, SavedVideoModeRule) {
    struct Case { int16_t currentMode, savedBefore, savedAfter; };
    constexpr Case cases[] = {
        {3, 10, 3},  // from colour text: remembered
        {0, 3, 0},   // any colour text mode replaces the remembered one
        {7, 10, 7},  // nothing remembered yet: whatever is current
        {7, 3, 3},   // a monochrome mode is not remembered over a colour one
    };
    for (const auto& c : cases) {
        Display display;
        ScriptedConsole console;
        display.screen.videoMode = c.currentMode;
        display.screen.savedVideoMode = c.savedBefore;
        enterGraphics(display);
        EXPECT_EQ(display.screen.savedVideoMode, c.savedAfter) << c.currentMode << " " << c.savedBefore;
        EXPECT_EQ(display.screen.videoMode, 0x10);
        leaveGraphics(display, console);
        EXPECT_EQ(display.screen.videoMode, c.savedAfter);
        EXPECT_FALSE(display.screen.graphics);
        EXPECT_EQ(console.transcript, "<clear>");
    }
}

TEST(Screen, PresenterSeesEachStep) {
    RecordingPresenter presenter;
    ScriptedConsole console;
    auto display = std::make_unique<Display>();
    display->presenter = &presenter;
    ASSERT_TRUE(initDisplay(*display, console));
    EXPECT_EQ(console.transcript, "");
    enterGraphics(*display);
    EXPECT_TRUE(presenter.graphicsAtOpen);
    showScreen(*display);
    leaveGraphics(*display, console);
    EXPECT_EQ(presenter.calls, "open refresh close ");
    EXPECT_EQ(console.transcript, "<clear>");

    // No presenter at all: the screen still works.
    Display bare;
    enterGraphics(bare);
    showScreen(bare);
    leaveGraphics(bare, console);
}

TEST(Screen, InitDisplayReportsMissingGraphics) {
    RecordingPresenter presenter;
    presenter.availableAnswer = false;
    ScriptedConsole console;
    auto display = std::make_unique<Display>();
    display->presenter = &presenter;
    EXPECT_FALSE(graphicsPresent(*display));
    EXPECT_FALSE(initDisplay(*display, console));
    EXPECT_EQ(console.transcript, "<clear>Fatal error: graphics hardware not found or not properly activated\n");
}
