#pragma once
// The screen shrunk (or enlarged) to a picture of any size, each picture pixel
// taking the brightest screen pixel it covers, so that a one-pixel star is not
// averaged away. No OS or library calls.

#include <cstddef>
#include <cstdint>

#include "display/Screen.h"
#include "display/colourValue.h"

namespace picture {

// Perceived brightness weights of red, green and blue (sum 8).
constexpr unsigned redWeight = 2;
constexpr unsigned greenWeight = 5;
constexpr unsigned blueWeight = 1;
constexpr std::size_t bytesPerPixel = 4;  // red, green, blue, alpha
constexpr uint8_t opaque = 0xFF;

// The colour number of each box when the screen is divided into width x
// height boxes: that of the box's brightest pixel, as the palette shows it.
// visit(boxRow, boxColumn, number) is called for every box, row by row. All
// sizes >= 1.
template <typename Visit>
inline void forEachBrightest(const Screen& screen, int width, int height, Visit visit) {
    unsigned brightness[paletteSize];
    for (int number = 0; number < paletteSize; ++number) {
        const Rgb colour = egaColourRgb(screen.palette[number]);
        brightness[number] = redWeight * colour.red + greenWeight * colour.green + blueWeight * colour.blue;
    }
    for (int boxRow = 0; boxRow < height; ++boxRow) {
        const int y0 = static_cast<int>(static_cast<long long>(boxRow) * screenHeight / height);
        int y1 = static_cast<int>(static_cast<long long>(boxRow + 1) * screenHeight / height);
        if (y1 <= y0) y1 = y0 + 1;
        for (int boxColumn = 0; boxColumn < width; ++boxColumn) {
            const int x0 = static_cast<int>(static_cast<long long>(boxColumn) * screenWidth / width);
            int x1 = static_cast<int>(static_cast<long long>(boxColumn + 1) * screenWidth / width);
            if (x1 <= x0) x1 = x0 + 1;
            int brightest = screen.colourAt(x0, y0);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const int number = screen.colourAt(x, y);
                    if (brightness[number] > brightness[brightest]) brightest = number;
                }
            }
            visit(boxRow, boxColumn, brightest);
        }
    }
}

// Fills numbers (width by height bytes, row by row) with each box's colour number.
inline void poolBrightestNumbers(const Screen& screen, int width, int height, uint8_t* numbers) {
    forEachBrightest(screen, width, height, [&](int boxRow, int boxColumn, int number) {
        numbers[static_cast<std::size_t>(boxRow) * static_cast<std::size_t>(width) + boxColumn] =
            static_cast<uint8_t>(number);
    });
}

// Fills rgba (width * blockWidth by height * blockHeight pixels, 4 bytes each,
// row by row) from screen: the screen is divided into width x height boxes,
// and each box, drawn as a block of blockWidth x blockHeight pixels, takes the
// colour of its brightest pixel. All sizes >= 1.
inline void poolBrightest(const Screen& screen, int width, int height, int blockWidth, int blockHeight,
                          uint8_t* rgba) {
    Rgb colour[paletteSize];
    for (int number = 0; number < paletteSize; ++number) colour[number] = egaColourRgb(screen.palette[number]);
    const std::size_t stride = static_cast<std::size_t>(width) * blockWidth * bytesPerPixel;
    forEachBrightest(screen, width, height, [&](int boxRow, int boxColumn, int brightest) {
        for (int dy = 0; dy < blockHeight; ++dy) {
            uint8_t* out = rgba + (static_cast<std::size_t>(boxRow) * blockHeight + dy) * stride +
                           static_cast<std::size_t>(boxColumn) * blockWidth * bytesPerPixel;
            for (int dx = 0; dx < blockWidth; ++dx, out += bytesPerPixel) {
                out[0] = colour[brightest].red;
                out[1] = colour[brightest].green;
                out[2] = colour[brightest].blue;
                out[3] = opaque;
            }
        }
    });
}

}  // namespace picture
