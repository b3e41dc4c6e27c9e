#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "display/font.h"

namespace {
// The cells text becomes, as glyph indices.
std::vector<int> glyphsOf(std::string_view text) {
    std::vector<int> glyphs;
    for (std::size_t at = 0; at < text.size();) glyphs.push_back(fontGlyphIndex(nextCodePoint(text, at)));
    return glyphs;
}
const int question = fontGlyphIndex(U'?');
}  // namespace

// UTF-8 into cells: one per code point, anything the font lacks or that is not
// well formed a question mark, never a read past the end.
TEST(Font, Utf8Cells) {
    struct Case {
        const char* text;
        std::vector<int> glyphs;
    };
    const Case cases[] = {
        {"Az", {fontGlyphIndex(U'A'), fontGlyphIndex(U'z')}},
        {"\xC3\xA9", {fontGlyphIndex(U'\u00E9')}},              // é, two bytes
        {"\xC2\xB0", {fontGlyphIndex(U'\u00B0')}},              // the degree sign
        {"\xE2\x80\xB2", {question}},                           // prime: not in the font
        {"\xF0\x9F\x8C\x9F", {question}},                       // four bytes, not in the font
        {"\xC0\x80", {question, question}},                     // overlong NUL
        {"\xED\xA0\x80", {question, question, question}},       // a surrogate
        {"\xC3", {question}},                                   // cut short at the end
        {"\xE2\x80", {question, question}},                     // cut short
        {"\x80x", {question, fontGlyphIndex(U'x')}},            // a stray continuation byte
        {"\xF4\x90\x80\x80", {question, question, question, question}},  // beyond U+10FFFF
        {"\x7F\t", {question, question}},                       // control characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glyphsOf(c.text), c.glyphs) << c.text;
        EXPECT_EQ(textCells(c.text), static_cast<int>(c.glyphs.size())) << c.text;
        EXPECT_EQ(textWidth(c.text), fontCellWidth * static_cast<int>(c.glyphs.size()));
    }
    EXPECT_NE(fontGlyphIndex(U'\u00E9'), question);
    EXPECT_NE(fontGlyphIndex(U'\u00E9'), fontGlyphIndex(U'e'));
}

// Every printable character has a glyph of its own, the space is blank and the
// letters ink inside their cell with a blank column between cells.
TEST(Font, Glyphs) {
    std::set<std::vector<uint8_t>> shapes;
    for (char32_t c = 0x21; c <= 0x7E; ++c) {
        const uint8_t* rows = fontGlyphRows[fontGlyphIndex(c)];
        std::vector<uint8_t> shape(rows, rows + fontCellHeight);
        EXPECT_TRUE(shapes.insert(shape).second) << "two characters look alike: " << static_cast<char>(c);
        uint8_t columns = 0;
        for (int r = 0; r < fontCellHeight; ++r) columns |= rows[r];
        EXPECT_NE(columns, 0) << static_cast<char>(c);
        EXPECT_EQ(columns & 0x01, 0) << static_cast<char>(c);
    }
    for (const uint8_t row : fontGlyphRows[fontGlyphIndex(U' ')]) EXPECT_EQ(row, 0);
}

// Drawing writes exactly the inked pixels, in the colour, and nothing outside
// the buffer, whatever the position.
TEST(Font, DrawTextClips) {
    constexpr int width = 20;
    constexpr int height = 10;
    constexpr int stride = 24;
    constexpr uint8_t guard = 0xEE;
    for (const int left : {-100, -9, -3, 0, 5, 15, 19, 20, 1000})
        for (const int top : {-20, -7, 0, 3, 9, 10}) {
            std::vector<uint8_t> memory((height + 2) * stride, guard);
            uint8_t* pixels = memory.data() + stride;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) pixels[y * stride + x] = 0;
            drawText(PixelBuffer{pixels, width, height, stride}, left, top, "Wg\xC3\xA9", 5);
            std::set<std::pair<int, int>> expected;
            forEachTextPixel("Wg\xC3\xA9", left, top, [&](int x, int y) {
                if (x >= 0 && y >= 0 && x < width && y < height) expected.insert({x, y});
            });
            for (int y = -1; y <= height; ++y)
                for (int x = 0; x < stride; ++x) {
                    const uint8_t value = memory[(y + 1) * stride + x];
                    if (y < 0 || y >= height || x >= width) {
                        EXPECT_EQ(value, guard) << x << "," << y;
                    } else {
                        EXPECT_EQ(value, expected.count({x, y}) ? 5 : 0) << left << " " << top << ": " << x << "," << y;
                    }
                }
        }
}

TEST(Font, DrawTextOnTheScreen) {
    auto screen = std::make_unique<Screen>();
    drawText(*screen, 630, 340, "OK", 0x1B);  // the colour keeps its low four bits
    int lit = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (screen->colourAt(x, y) != 0) {
                EXPECT_EQ(screen->colourAt(x, y), 0x0B);
                EXPECT_GE(x, 630);
                EXPECT_GE(y, 340);
                ++lit;
            }
    EXPECT_GT(lit, 10);
}

// The committed table is what the tool makes from the console font, when that
// font is installed.
TEST(Font, TableIsReproducible) {
    const char* source = "/usr/share/consolefonts/Lat15-Terminus14.psf.gz";
    if (std::FILE* f = std::fopen(source, "rb")) {
        std::fclose(f);
    } else {
        GTEST_SKIP() << source << " is not installed (Debian package console-setup-linux)";
    }
    const std::string made = std::string(NOCTA_BUILD_DIR) + "/fontData-remade.cpp";
    const std::string command = std::string("python3 ") + NOCTA_SOURCE_DIR + "/tools/make-font/make-font.py " +
                                source + " " + made;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto contents = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(contents(made), contents(std::string(NOCTA_SOURCE_DIR) + "/display/fontData.cpp"));
    std::remove(made.c_str());
}
