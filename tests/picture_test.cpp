// The saved pictures of a screen: square pixels in whole blocks with the rows
// shared out evenly and no new colour; the caption strip below the map with
// the map's own text; black on white for paper.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "display/font.h"
#include "display/picture.h"
#include "map/mapLabels.h"
#include "map/savedForms.h"
#include "tests/mapFixture.h"

namespace {
// A screen of every colour number in a random pattern, the map's palette.
std::unique_ptr<Screen> randomScreen(unsigned seed) {
    auto display = std::make_unique<Display>();
    enterGraphics(*display);
    setMapColours(*display);
    std::mt19937 random(seed);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) display->screen.setColour(x, y, static_cast<uint8_t>(random() % 16));
    return std::make_unique<Screen>(display->screen);
}

uint8_t at(const Picture& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)];
}

// The text of one caption line read back from the strip: each 8-pixel cell
// matched against the font's glyphs, blank cells as spaces.
std::string readLine(const Picture& picture, int stripTop, int line, int unit) {
    std::string text;
    const int top = stripTop + (captionPadding + line * (fontCellHeight + captionLineGap)) * unit;
    for (int cell = 0; cell < screenWidth / fontCellWidth; ++cell) {
        uint8_t rows[fontCellHeight] = {};
        for (int r = 0; r < fontCellHeight; ++r)
            for (int c = 0; c < fontCellWidth; ++c)
                if (at(picture, (cell * fontCellWidth + c) * unit, top + r * unit) == captionTextColour)
                    rows[r] |= static_cast<uint8_t>(0x80 >> c);
        int found = -1;
        for (int g = 0; g < fontGlyphCount && found < 0; ++g)
            if (std::equal(rows, rows + fontCellHeight, fontGlyphRows[g])) found = g;
        if (found < 0) return text + "<unreadable>";
        const char32_t code = found < 95 ? U' ' + found : U'\u00A0' + (found - 95);
        if (code < 0x80) text += static_cast<char>(code);
        else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}
}  // namespace

TEST(Picture, SquarePixelsAreWholeBlocksOfTheScreen) {
    const auto screen = randomScreen(1);
    for (int n = 1; n <= largestPictureScale; ++n) {
        PictureForm form;
        form.scale = n;
        const Picture picture = makePicture(*screen, form);
        ASSERT_EQ(picture.width, 640 * n);
        ASSERT_EQ(picture.height, 480 * n);
        EXPECT_FALSE(picture.screenShape);
        // Row shares: each the whole number below or above 480n/350, in all 480n.
        const int low = 480 * n / 350;
        int total = 0;
        for (int y = 0; y < screenHeight; ++y) {
            const int share = scaledRowStart(y + 1, n) - scaledRowStart(y, n);
            EXPECT_TRUE(share == low || share == low + 1) << n << ": row " << y << " takes " << share;
            total += share;
        }
        EXPECT_EQ(total, 480 * n);
        // Every pixel of each block is its screen pixel.
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                for (int r = scaledRowStart(y, n); r < scaledRowStart(y + 1, n); ++r)
                    for (int c = x * n; c < (x + 1) * n; ++c)
                        ASSERT_EQ(at(picture, c, r), screen->colourAt(x, y)) << n << ": " << x << ", " << y;
        // No new colours: the screen's palette, entry for entry.
        for (int i = 0; i < paletteSize; ++i) EXPECT_EQ(picture.palette[i], egaColourRgb(screen->palette[i]));
    }
    // Without a scale, the screen's own pixels and shape.
    const Picture exact = makePicture(*screen, PictureForm{});
    EXPECT_EQ(exact.width, 640);
    EXPECT_EQ(exact.height, 350);
    EXPECT_TRUE(exact.screenShape);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) ASSERT_EQ(at(exact, x, y), screen->colourAt(x, y));
}

TEST(Picture, TheCaptionIsAStripBelowTheMapWithTheMapsText) {
    MapFixture fixture(12, 22, 2026, 5.5, 0, 60);
    const auto display = drawnMap(fixture);
    for (const bool precise : {false, true}) {
        const std::vector<std::string> lines = captionLines(*fixture.state, precise, "9.8.7");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string("12/22/2026 18:00 UT  centre 5.50 h +0.0°  60° wide\t") +
                                (precise ? "precise" : "1980") + " model  NOCTA 9.8.7");
        for (const int n : {0, 1, 3}) {
            PictureForm form;
            form.scale = n;
            form.caption = lines;
            const Picture picture = makePicture(display->screen, form);
            const int unit = n == 0 ? 1 : n;
            const int mapHeight = n == 0 ? 350 : 480 * n;
            ASSERT_EQ(picture.width, 640 * unit);
            ASSERT_EQ(picture.height, mapHeight + captionStripHeight(1) * unit);
            // The map above is the map alone.
            PictureForm bare;
            bare.scale = n;
            const Picture map = makePicture(display->screen, bare);
            ASSERT_TRUE(std::equal(map.pixels.begin(), map.pixels.end(), picture.pixels.begin()));
            // The strip: the sky's black and the text, which reads back as given.
            const std::string read = readLine(picture, mapHeight, 0, unit);
            const std::string left = lines[0].substr(0, lines[0].find('\t'));
            const std::string right = lines[0].substr(lines[0].find('\t') + 1);
            EXPECT_EQ(read.substr(0, left.size() + 1), " " + left) << read;
            EXPECT_EQ(read.substr(read.size() - right.size()), right) << read;
            EXPECT_EQ(picture.palette[captionTextColour], (Rgb{0xFF, 0xFF, 0xFF}));
        }
    }
    // A caption too long for one line takes two.
    fixture.state->field.widthDegrees = 123456789;
    fixture.state->field.centreDecDegrees = -1234567.5;
    const auto two = captionLines(*fixture.state, true, "1.1.0-long-version-name");
    ASSERT_EQ(two.size(), 2u);
    for (const auto& line : two) EXPECT_LE(textCells(line), 78);
}

TEST(Picture, PaperIsWhiteWithDarkStarsAndBlackLabels) {
    MapFixture fixture(12, 22, 2026, 5.5, 0, 60);
    const auto display = drawnMap(fixture);
    const Screen& screen = display->screen;
    PictureForm form;
    form.print = true;
    const Picture paper = makePicture(screen, form);
    std::set<uint8_t> used;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const Rgb colour = paper.palette[at(paper, x, y)];
            if (screen.colourAt(x, y) == 0) {
                ASSERT_EQ(colour, (Rgb{0xFF, 0xFF, 0xFF})) << x << ", " << y;
            }
            ASSERT_NE(colour, (Rgb{0, 0, 0})) << x << ", " << y;
            used.insert(screen.colourAt(x, y));
        }
    EXPECT_GT(used.size(), 4u);
    // The stars' classes stay apart, each dark on the paper.
    std::set<uint32_t> classes;
    for (int c = 1; c <= 6; ++c) {
        const Rgb colour = printPalette[c];
        classes.insert(packedRgb(colour));
        EXPECT_LT(colour.red + colour.green + colour.blue, 3 * 0xAA) << c;
    }
    EXPECT_EQ(classes.size(), 6u);
    // Labels: black, where the labels were drawn and nowhere else.
    auto labelled = std::make_unique<Screen>(screen);
    drawMapLabels(*fixture.state, fixture.names, 3.0, *labelled);
    form.beforeLabels = &screen;
    const Picture named = makePicture(*labelled, form);
    int black = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const bool isLabel = labelled->colourAt(x, y) != screen.colourAt(x, y);
            EXPECT_EQ(named.palette[at(named, x, y)] == (Rgb{0, 0, 0}), isLabel) << x << ", " << y;
            black += isLabel;
        }
    EXPECT_GT(black, 100);
}
