#pragma once
// Where the map's picture goes in a terminal: the largest 4:3 block of cells
// that fits above the last row, centred. No OS or library calls, so that the
// fitting can be checked on its own.

#include <algorithm>

#include "display/monitorShape.h"

namespace picture {

// Cell size in pixels assumed when the terminal does not tell: twice as tall as wide.
constexpr int assumedCellWidth = 8;
constexpr int assumedCellHeight = 16;
// A cell wider or taller than this many pixels is a bogus report.
constexpr int largestCellSide = 256;
// Terminal size assumed when it cannot be read, in cells.
constexpr int assumedColumns = 80;
constexpr int assumedRows = 24;
// Symbols: each cell shows 2 x 2 pooled blocks, so more than 320 x 175 cells
// would show no more of the 640 x 350 screen.
constexpr int largestSymbolColumns = 320;
constexpr int largestSymbolRows = 175;
// Images: largest picture in pixels, three times the screen's width.
constexpr long long largestImageWidth = 1920;
constexpr long long largestImageHeight = 1440;

// The terminal as reported: cells, and its text area in pixels (0 when unknown).
struct TerminalSize {
    int columns = 0;
    int rows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The picture: its top-left cell (1-based, as cursor addresses are), its size
// in cells, and the size of one cell in pixels (as reported or assumed).
struct PictureLayout {
    int column = 1;
    int row = 1;
    int columns = 1;
    int rows = 1;
    int cellWidth = assumedCellWidth;
    int cellHeight = assumedCellHeight;
};

// a / b rounded to the nearest integer; a >= 0, b > 0.
inline long long roundedQuotient(long long a, long long b) { return (2 * a + b) / (2 * b); }

// The picture for a terminal of the given size. The last row stays free, since
// an image that reaches it would move the cursor below it and scroll. images is
// true for pixel images, false for symbols.
inline PictureLayout fitPicture(const TerminalSize& terminal, bool images) {
    PictureLayout layout;
    const int columns = terminal.columns > 0 ? terminal.columns : assumedColumns;
    const int rows = terminal.rows > 0 ? terminal.rows : assumedRows;
    if (terminal.pixelWidth > 0 && terminal.pixelHeight > 0) {
        const int width = terminal.pixelWidth / columns;
        const int height = terminal.pixelHeight / rows;
        if (width >= 1 && height >= 1 && width <= largestCellSide && height <= largestCellSide) {
            layout.cellWidth = width;
            layout.cellHeight = height;
        }
    }
    const long long cellWidth = layout.cellWidth;
    const long long cellHeight = layout.cellHeight;
    long long usableColumns = columns;
    const long long freeRows = rows > 1 ? rows - 1 : 1;
    long long usableRows = freeRows;
    if (images) {
        usableColumns = std::min(usableColumns, std::max(1LL, largestImageWidth / cellWidth));
        usableRows = std::min(usableRows, std::max(1LL, largestImageHeight / cellHeight));
    } else {
        usableColumns = std::min<long long>(usableColumns, largestSymbolColumns);
        usableRows = std::min<long long>(usableRows, largestSymbolRows);
    }
    // The 4:3 rectangle in pixels, then back to whole cells.
    const long long areaWidth = usableColumns * cellWidth;
    const long long areaHeight = usableRows * cellHeight;
    const FittedSize fitted = fitFourThree(areaWidth, areaHeight);
    layout.columns = static_cast<int>(std::clamp(roundedQuotient(fitted.width, cellWidth), 1LL, usableColumns));
    layout.rows = static_cast<int>(std::clamp(roundedQuotient(fitted.height, cellHeight), 1LL, usableRows));
    layout.column = 1 + static_cast<int>((columns - layout.columns) / 2);
    layout.row = 1 + static_cast<int>((freeRows - layout.rows) / 2);
    return layout;
}

}  // namespace picture
