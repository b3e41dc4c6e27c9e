#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/bodyGlyphs.h"

namespace {
using PixelSet = std::set<std::pair<int, int>>;

// A symbol drawn as a picture: seven columns (dx -3..3), five rows (dy -2..2).
struct Picture {
    const char* rows[5];
};

PixelSet fromPicture(const Picture& picture, int x, int y) {
    PixelSet pixels;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            if (picture.rows[r][c] == '#') pixels.insert({x + c - 3, y + r - 2});
    return pixels;
}

// Every pixel that differs from the cleared screen, with the colour they share.
PixelSet drawnPixels(const Screen& screen, int& colour) {
    PixelSet pixels;
    colour = -1;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (screen.colourAt(x, y) != 0) {
                pixels.insert({x, y});
                if (colour == -1) colour = screen.colourAt(x, y);
                else if (colour != screen.colourAt(x, y)) colour = -2;
            }
    return pixels;
}

std::unique_ptr<Display> mapDisplay() {
    auto display = std::make_unique<Display>();
    enterGraphics(*display);
    setMapColours(*display);
    return display;
}

struct BodyCase { int16_t slot; int colour; int count; Picture picture; };
const BodyCase bodyCases[] = {
    {0, 9, 13, {{"..###..", ".#...#.", ".#.#.#.", ".#...#.", "..###.."}}},
    {1, 7, 13, {{"...#...", "..###..", ".#####.", "..###..", "...#..."}}},
    {2, 7, 9, {{".......", ".#####.", "..###..", "...#...", "......."}}},
    {3, 7, 9, {{".......", "...#...", "..###..", ".#####.", "......."}}},
    {4, 7, 15, {{"..###..", ".#...#.", ".#####.", ".#...#.", "..###.."}}},
    {5, 7, 13, {{".......", "..###..", "#######", "..###..", "......."}}},
    {6, 7, 11, {{"..##.#.", "..##.#.", "..##.#.", "...##..", "......."}}},
    {7, 7, 11, {{".......", "..##...", ".#.##..", ".#.##..", ".#.##.."}}},
    {8, 7, 9, {{".......", "...##..", "..####.", "..#.#..", "..#...."}}},
};

struct MoonCase { int16_t firstAge, lastAge; int count; Picture picture; };
const MoonCase moonCases[] = {
    {0, 2, 4, {{"...#...", ".......", ".#...#.", ".......", "...#..."}}},
    {34, 35, 4, {{"...#...", ".......", ".#...#.", ".......", "...#..."}}},
    {3, 6, 5, {{"....#..", ".....#.", ".....#.", ".....#.", "....#.."}}},
    {7, 11, 13, {{"...##..", "...###.", "...###.", "...###.", "...##.."}}},
    {12, 15, 16, {{"...##..", "..####.", "..####.", "..####.", "...##.."}}},
    {16, 20, 21, {{"..###..", ".#####.", ".#####.", ".#####.", "..###.."}}},
    {21, 25, 16, {{"..##...", ".####..", ".####..", ".####..", "..##..."}}},
    {26, 29, 13, {{"..##...", ".###...", ".###...", ".###...", "..##..."}}},
    {30, 33, 5, {{"..#....", ".#.....", ".#.....", ".#.....", "..#...."}}},
};
}  // namespace

TEST(BodyGlyphs, EverySlotDrawsItsSymbolInItsColour) {
    for (const auto& c : bodyCases) {
        auto display = mapDisplay();
        drawBodyGlyph(*display, 100, 50, c.slot);
        int colour = 0;
        const PixelSet drawn = drawnPixels(display->screen, colour);
        EXPECT_EQ(drawn, fromPicture(c.picture, 100, 50)) << "slot " << c.slot;
        EXPECT_EQ(static_cast<int>(drawn.size()), c.count) << "slot " << c.slot;
        EXPECT_EQ(colour, c.colour) << "slot " << c.slot;
        EXPECT_EQ(display->screen.drawColour, c.colour);
    }
}

TEST(BodyGlyphs, EveryMoonAgeDrawsItsPhaseInWhite) {
    for (const auto& c : moonCases) {
        for (int16_t age = c.firstAge; age <= c.lastAge; ++age) {
            auto display = mapDisplay();
            drawMoonGlyph(*display, 300, 200, age);
            int colour = 0;
            const PixelSet drawn = drawnPixels(display->screen, colour);
            EXPECT_EQ(drawn, fromPicture(c.picture, 300, 200)) << "age " << age;
            EXPECT_EQ(static_cast<int>(drawn.size()), c.count) << "age " << age;
            EXPECT_EQ(colour, 3) << "age " << age;
        }
    }
}

TEST(BodyGlyphs, FullMoonIsTheUnionOfBothHalves) {
    int colour = 0;
    auto full = mapDisplay(), both = mapDisplay();
    drawMoonGlyph(*full, 50, 50, 18);
    drawMoonGlyph(*both, 50, 50, 9);
    drawMoonGlyph(*both, 50, 50, 27);
    EXPECT_EQ(drawnPixels(full->screen, colour), drawnPixels(both->screen, colour));
}

TEST(BodyGlyphs, SymbolsAtTheEdgesAreDrawnInPart) {
    auto sun = mapDisplay();
    drawBodyGlyph(*sun, 0, 0, 0);
    int colour = 0;
    EXPECT_EQ(drawnPixels(sun->screen, colour), (PixelSet{{0, 0}, {2, 0}, {2, 1}, {0, 2}, {1, 2}}));

    auto moon = mapDisplay();
    drawMoonGlyph(*moon, 639, 349, 18);
    EXPECT_EQ(drawnPixels(moon->screen, colour), (PixelSet{{637, 348}, {637, 349}, {638, 347}, {638, 348},
                                                           {638, 349}, {639, 347}, {639, 348}, {639, 349}}));

    // Positions at the ends of the 16-bit range wrap far off the screen.
    auto far = mapDisplay();
    drawBodyGlyph(*far, 32767, -32768, 5);
    drawMoonGlyph(*far, -32768, 32767, 18);
    EXPECT_TRUE(drawnPixels(far->screen, colour).empty());
}

TEST(BodyGlyphs, OtherSlotsAndAgesDrawNothingButSelectTheColour) {
    struct Case { bool moon; int16_t value; int colour; };
    constexpr Case cases[] = {
        {false, 9, 7}, {false, -1, 7}, {false, 10, 7}, {false, -32768, 7}, {false, 32767, 7},
        {true, 36, 3}, {true, -1, 3},  {true, 32767, 3}, {true, -32768, 3},
    };
    for (const auto& c : cases) {
        auto display = mapDisplay();
        setDrawColour(*display, 1);
        if (c.moon) drawMoonGlyph(*display, 320, 175, c.value);
        else drawBodyGlyph(*display, 320, 175, c.value);
        int colour = 0;
        EXPECT_TRUE(drawnPixels(display->screen, colour).empty()) << c.value;
        EXPECT_EQ(display->screen.drawColour, c.colour) << c.value;
    }
}
