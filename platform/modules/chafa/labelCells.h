#pragma once
// Where a map's labels go as text in a picture of symbols: each name in
// characters in the cells beside its object's cell, on the side the map put
// it, clear of every labelled object's cell and of the names written before it
// (with a cell between two names). A name that finds no such cells is left to
// its pixels. No OS or library calls, so that the tests can use it directly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/Presenter.h"
#include "display/Screen.h"
#include "display/colourValue.h"
#include "platform/modules/chafa/asciiText.h"

namespace picture {

// One name written in the picture: the label it is (its index in those given),
// its first cell (0-based within the picture) and its text as written.
struct LabelCells {
    std::size_t label = 0;
    int column = 0;
    int row = 0;
    int length = 0;  // cells
    std::string text;
};

// Cells that UTF-8 text takes, one a character.
inline int characterCount(std::string_view text) {
    int count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The cell (0-based) holding screen pixel position at, of cells across size
// pixels; clamped to the picture.
inline int cellOf(int at, int cells, int size) {
    const long long cell = static_cast<long long>(at) * cells / size;
    return static_cast<int>(std::clamp<long long>(cell, 0, cells - 1));
}

// The names of labels (count of them) placed in a picture of columns x rows
// cells, in the order given (the most important first); utf8 false writes
// them in ASCII.
inline std::vector<LabelCells> placeLabelCells(const TextLabel* labels, std::size_t count, int columns, int rows,
                                               bool utf8) {
    std::vector<LabelCells> placed;
    if (labels == nullptr || columns <= 0 || rows <= 0) return placed;
    enum : uint8_t { freeCell = 0, objectCell = 1, textCell = 2 };
    std::vector<uint8_t> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), freeCell);
    const auto at = [&](int column, int row) -> uint8_t& {
        return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
    };
    for (std::size_t i = 0; i < count; ++i) {
        at(cellOf(labels[i].x, columns, screenWidth), cellOf(labels[i].y, rows, screenHeight)) = objectCell;
    }
    // Free cells for length characters from (column, row), and no name
    // touching them on that row.
    const auto fits = [&](int column, int row, int length) {
        if (row < 0 || row >= rows || column < 0 || column + length > columns) return false;
        for (int c = column; c < column + length; ++c) {
            if (at(c, row) != freeCell) return false;
        }
        if (column > 0 && at(column - 1, row) == textCell) return false;
        if (column + length < columns && at(column + length, row) == textCell) return false;
        return true;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const TextLabel& label = labels[i];
        if (label.text == nullptr) continue;
        std::string text = utf8 ? std::string(label.text) : asciiText(label.text);
        const int length = characterCount(text);
        if (length == 0 || length > columns) continue;
        const int symbolColumn = cellOf(label.x, columns, screenWidth);
        const int symbolRow = cellOf(label.y, rows, screenHeight);
        int row = cellOf((label.top + label.bottom) / 2, rows, screenHeight);
        int column = 0;
        if (label.left > label.x) {
            column = std::max(cellOf(label.left, columns, screenWidth), symbolColumn + 1);
        } else if (label.right < label.x) {
            column = std::min(cellOf(label.right, columns, screenWidth), symbolColumn - 1) - length + 1;
        } else {
            column = cellOf((label.left + label.right) / 2, columns, screenWidth) - length / 2;
            if (row == symbolRow) row += (label.top + label.bottom) / 2 < label.y ? -1 : 1;
        }
        column = std::clamp(column, 0, columns - length);
        row = std::clamp(row, 0, rows - 1);
        // Where the map put it, else right or left of the object's cell.
        const int tries[3][2] = {{column, row}, {symbolColumn + 1, symbolRow}, {symbolColumn - length, symbolRow}};
        for (const auto& spot : tries) {
            if (!fits(spot[0], spot[1], length)) continue;
            for (int c = spot[0]; c < spot[0] + length; ++c) at(c, spot[1]) = textCell;
            placed.push_back({i, spot[0], spot[1], length, std::move(text)});
            break;
        }
    }
    return placed;
}

// Puts back into shown the pixels of before (the screen before its labels)
// inside the boxes of the labels written in cells, so that their pixels do not
// smudge the cells round the text.
inline void restoreUnderLabels(Screen& shown, const Screen& before, const TextLabel* labels,
                               std::span<const LabelCells> cells) {
    for (const LabelCells& written : cells) {
        const TextLabel& label = labels[written.label];
        const int left = std::max(label.left, 0), right = std::min(label.right, screenWidth - 1);
        const int top = std::max(label.top, 0), bottom = std::min(label.bottom, screenHeight - 1);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) shown.setColour(x, y, before.colourAt(x, y));
        }
    }
}

// The colour of the 256-colour palette's 6 x 6 x 6 cube nearest rgb.
inline int cubeIndex(Rgb rgb) {
    const auto level = [](int value) {
        static constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
        int best = 0;
        for (int i = 1; i < 6; ++i) {
            if (std::abs(levels[i] - value) < std::abs(levels[best] - value)) best = i;
        }
        return best;
    };
    return 16 + 36 * level(rgb.red) + 6 * level(rgb.green) + level(rgb.blue);
}

// The index (0..count-1) of the terminal's basic colours (as xterm shows
// them) nearest rgb; count is 8 or 16.
inline int basicIndex(Rgb rgb, int count) {
    static constexpr Rgb basic[16] = {{0, 0, 0},       {205, 0, 0},     {0, 205, 0},   {205, 205, 0},
                                      {0, 0, 238},     {205, 0, 205},   {0, 205, 205}, {229, 229, 229},
                                      {127, 127, 127}, {255, 0, 0},     {0, 255, 0},   {255, 255, 0},
                                      {92, 92, 255},   {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < count && i < 16; ++i) {
        const long dr = rgb.red - basic[i].red, dg = rgb.green - basic[i].green, db = rgb.blue - basic[i].blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace picture
