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
    for (const auto& row : screen.pixel)
        for (uint8_t p : row) n += p == colour;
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
            EXPECT_EQ(display->screen.pixel[c.y][c.x], 4);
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
    for (int i = 0; i < 8; ++i) EXPECT_EQ(display->screen.pixel[3][8 + i], expected[i]) << i;
    EXPECT_EQ(countColour(display->screen, 0), screenWidth * screenHeight - 8);
}

TEST(Screen, FrameIsTheOutermostPixelsInColour11) {
    auto display = mapDisplay();
    drawFrame(*display);
    const Screen& s = display->screen;
    EXPECT_EQ(countColour(s, 11), 1976);
    for (int x = 0; x < screenWidth; ++x) {
        EXPECT_EQ(s.pixel[0][x], 11);
        EXPECT_EQ(s.pixel[349][x], 11);
        EXPECT_EQ(s.pixel[1][x], (x == 0 || x == 639) ? 11 : 0);
    }
    for (int y = 0; y < screenHeight; ++y) {
        EXPECT_EQ(s.pixel[y][0], 11);
        EXPECT_EQ(s.pixel[y][639], 11);
        EXPECT_EQ(s.pixel[y][1], (y == 0 || y == 349) ? 11 : 0);
    }
    EXPECT_EQ(s.bitMask, 0x01);
    EXPECT_EQ(s.drawColour, 11);
    EXPECT_EQ(pixelRgb(s, 0, 0), (Rgb{0xAA, 0x00, 0x55}));
    // Stars drawn later replace frame pixels.
    setDrawColour(*display, 3);
    plotPixel(*display, 639, 200);
    EXPECT_EQ(s.pixel[200][639], 3);
    EXPECT_EQ(countColour(s, 11), 1975);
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
