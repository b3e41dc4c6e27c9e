#pragma once
// The Milky Way's levels as pixels: the even-odd fill of a level's edges,
// row by row, and its pixels below a horizon taken away again.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "display/Screen.h"
#include "driver/projection.h"
#include "map/skyLines.h"

namespace milkyWayFill {

// Each row's toggles: a pixel is inside when an odd number of the edges cross
// the row left of its middle.
constexpr int wordsPerRow = screenWidth / 64 + 1;

// The even-odd fill of one level: the rows' toggles.
struct Toggles {
    uint64_t rows[screenHeight][wordsPerRow] = {};

    void clear() {
        for (auto& row : rows)
            for (uint64_t& word : row) word = 0;
    }
    // A straight edge from a to b, in screen pixels: each row whose middle it
    // crosses (the lower end's row in, the upper's out) toggles the first
    // pixel whose middle lies right of it.
    void edge(ScreenPoint a, ScreenPoint b) {
        if (!(a.y != b.y)) return;  // level, or not a number
        if (a.y > b.y) std::swap(a, b);
        const double firstRow = std::ceil(a.y - 0.5);
        const double endRow = std::ceil(b.y - 0.5);
        const int first = static_cast<int>(std::max(firstRow, 0.0));
        const int end = static_cast<int>(std::min(endRow, static_cast<double>(screenHeight)));
        const double slope = (b.x - a.x) / (b.y - a.y);
        for (int row = first; row < end; ++row) {
            const double x = a.x + (row + 0.5 - a.y) * slope;
            const double column = std::floor(x + 0.5);
            if (!(column < screenWidth)) continue;  // right of the screen, or not a number
            const int at = column < 0 ? 0 : static_cast<int>(column);
            rows[row][at >> 6] ^= uint64_t{1} << (at & 63);
        }
    }
    // Whether pixel (x, y) is inside, by the toggles alone.
    bool inside(int x, int y) const {
        int parity = 0;
        for (int word = 0; word <= x >> 6; ++word) {
            uint64_t bits = rows[y][word];
            if (word == x >> 6) bits &= (x & 63) == 63 ? ~uint64_t{0} : (uint64_t{2} << (x & 63)) - 1;
            parity ^= std::popcount(bits) & 1;
        }
        return parity != 0;
    }
};

// Fills the pixels that the toggles (turned inside out when flipped) put
// inside with colour, where the screen shows the sky or a fainter level.
void fill(Screen& screen, const Toggles& toggles, bool flipped, uint8_t colour);

// The Milky Way's pixels below the horizon of geometry made the sky's again.
void clearBelowHorizon(Screen& screen, const MapGeometry& geometry);

}  // namespace milkyWayFill
