#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "catalogue/colourClass.h"
#include "catalogue/starLine.h"
#include "display/Screen.h"
#include "display/picture.h"
#include "map/legend.h"
#include "tests/readPng.h"

// The README's legend is what the code draws now: when a symbol, a dot or a
// colour changes, this fails until docs/legend.png is made again with
// build/tools/legend/nocta-legend docs legend.png.
TEST(Legend, PictureIsUpToDate) {
    auto display = std::make_unique<Display>();
    drawLegend(*display);
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(std::string(NOCTA_SOURCE_DIR) + "/docs/legend.png", image, error)) << error;
    // Square pixels, as a map saved with --save-scale=1: each screen row one
    // or two rows of the picture.
    ASSERT_EQ(image.width, static_cast<uint32_t>(screenWidth));
    ASSERT_EQ(image.height, static_cast<uint32_t>(squareMapHeight));
    int differing = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int r = scaledRowStart(y, 1); r < scaledRowStart(y + 1, 1); ++r)
            for (int x = 0; x < screenWidth; ++x)
                if (!(image.pixels[static_cast<std::size_t>(r) * screenWidth + x] == pixelRgb(display->screen, x, y)))
                    ++differing;
    EXPECT_EQ(differing, 0) << "docs/legend.png is out of date: run build/tools/legend/nocta-legend docs legend.png";
}

// Every kind of symbol is in it: the legend has pixels in the Sun's, the
// planets', the Moon's and each star colour.
TEST(Legend, ShowsEveryColour) {
    auto display = std::make_unique<Display>();
    drawLegend(*display);
    bool seen[16] = {};
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) seen[display->screen.colourAt(x, y)] = true;
    for (const int colour : {1, 2, 3, 4, 5, 6, 7, 9}) EXPECT_TRUE(seen[colour]) << colour;
}

// Each colour's text names what the loader does: a colour index typed in
// NOCTA.DAT at either end of the stated range gives the class of the dot
// beside it, and one a hundredth beyond gives another.
TEST(Legend, ColourRangesAreTheLoadersClasses) {
    const auto classOfTyped = [](double value) {
        char line[40];
        std::snprintf(line, sizeof line, "xxx    00000+0000  3.0 %5.2f", value);
        return colourClass(parseStarLine(line).colourIndex);
    };
    for (const LegendColour& colour : legendColours()) {
        const int16_t shown = colourClass(colour.colourIndex);
        double low = 0, high = 0;
        const std::string text = colour.text;
        if (std::sscanf(colour.text, "%lf to %lf", &low, &high) == 2) {
            EXPECT_EQ(classOfTyped(low), shown) << text;
            EXPECT_EQ(classOfTyped(high), shown) << text;
            EXPECT_NE(classOfTyped(low - 0.01), shown) << text;
            EXPECT_NE(classOfTyped(high + 0.01), shown) << text;
        } else if (text.find(" or less") != std::string::npos) {
            ASSERT_EQ(std::sscanf(colour.text, "%lf", &high), 1) << text;
            EXPECT_EQ(classOfTyped(high), shown) << text;
            EXPECT_NE(classOfTyped(high + 0.01), shown) << text;
        } else {
            ASSERT_NE(text.find(" or more"), std::string::npos) << text;
            ASSERT_EQ(std::sscanf(colour.text, "%lf", &low), 1) << text;
            EXPECT_EQ(classOfTyped(low), shown) << text;
            EXPECT_NE(classOfTyped(low - 0.01), shown) << text;
        }
    }
}
