#pragma once
// The bitmap font of the text drawn into maps (labels, captions): 8 x 14 cells,
// printable ASCII and Latin-1, text given as UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Screen;

constexpr int fontCellWidth = 8;
constexpr int fontCellHeight = 14;
// U+0020..U+007E, then U+00A0..U+00FF.
constexpr int fontGlyphCount = 95 + 96;
// Each glyph as one byte per row, the leftmost pixel in the highest bit.
extern const uint8_t fontGlyphRows[fontGlyphCount][fontCellHeight];

// The glyph of a code point; the question mark's for one the font lacks.
int fontGlyphIndex(char32_t code);
// The next code point of UTF-8 text from position at, which moves past it. A
// byte that does not start a well-formed sequence is one code point U+FFFD.
char32_t nextCodePoint(std::string_view utf8, std::size_t& at);
// Appends code point c (below 0x110000) to out in UTF-8: the inverse of nextCodePoint.
void appendUtf8(std::string& out, char32_t c);
// The number of cells text takes: one per code point.
int textCells(std::string_view utf8);
// The width of text in pixels.
inline int textWidth(std::string_view utf8) { return textCells(utf8) * fontCellWidth; }

// Calls plot(x, y) for every inked pixel of text whose first cell has its top
// left corner at (left, top). Nothing is clipped: plot gets every pixel.
template <class Plot>
void forEachTextPixel(std::string_view utf8, int left, int top, Plot&& plot) {
    std::size_t at = 0;
    for (int cellLeft = left; at < utf8.size(); cellLeft += fontCellWidth) {
        const uint8_t* rows = fontGlyphRows[fontGlyphIndex(nextCodePoint(utf8, at))];
        for (int row = 0; row < fontCellHeight; ++row)
            for (int column = 0; column < fontCellWidth; ++column)
                if (rows[row] & (0x80 >> column)) plot(cellLeft + column, top + row);
    }
}

// A rectangle of colour numbers, row after row, stride bytes apart.
struct PixelBuffer {
    uint8_t* pixels;
    int width;
    int height;
    int stride;
};

// Draws text in colour into buffer with its first cell's top left corner at
// (left, top); pixels outside the buffer are left out.
void drawText(PixelBuffer buffer, int left, int top, std::string_view utf8, uint8_t colour);
// The same into the screen's pixels (colour 0..15).
void drawText(Screen& screen, int left, int top, std::string_view utf8, uint8_t colour);
