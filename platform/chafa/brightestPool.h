#pragma once
// The screen shrunk (or enlarged) to a picture of any size, each picture pixel
// taking the brightest screen pixel it covers, so that a one-pixel star is not
// averaged away. No OS or library calls.

#include <cstddef>
#include <cstdint>

#include "display/Screen.h"

namespace picture {

// A colour value's channel levels step by this much, 0..0xFF in three steps.
constexpr unsigned channelStep = 0x55;
// Perceived brightness weights of red, green and blue (sum 8).
constexpr unsigned redWeight = 2;
constexpr unsigned greenWeight = 5;
constexpr unsigned blueWeight = 1;
constexpr std::size_t bytesPerPixel = 4;  // red, green, blue, alpha
constexpr uint8_t opaque = 0xFF;

// Displayed red, green and blue of a 6-bit colour value: bits 5..0 are
// secondary red, green, blue, then primary red, green, blue.
inline void colourValueRgb(uint8_t value, uint8_t rgb[3]) {
    for (int channel = 0; channel < 3; ++channel) {
        const unsigned primary = (value >> (2 - channel)) & 1u;
        const unsigned secondary = (value >> (5 - channel)) & 1u;
        rgb[channel] = static_cast<uint8_t>(channelStep * (2 * primary + secondary));
    }
}

// Fills rgba (width * blockWidth by height * blockHeight pixels, 4 bytes each,
// row by row) from screen: the screen is divided into width x height boxes,
// and each box, drawn as a block of blockWidth x blockHeight pixels, takes the
// colour of its brightest pixel. All sizes >= 1.
inline void poolBrightest(const Screen& screen, int width, int height, int blockWidth, int blockHeight,
                          uint8_t* rgba) {
    uint8_t colour[paletteSize][3];
    unsigned brightness[paletteSize];
    for (int number = 0; number < paletteSize; ++number) {
        colourValueRgb(screen.palette[number], colour[number]);
        brightness[number] = redWeight * colour[number][0] + greenWeight * colour[number][1] +
                             blueWeight * colour[number][2];
    }
    const std::size_t stride = static_cast<std::size_t>(width) * blockWidth * bytesPerPixel;
    for (int boxRow = 0; boxRow < height; ++boxRow) {
        const int y0 = static_cast<int>(static_cast<long long>(boxRow) * screenHeight / height);
        int y1 = static_cast<int>(static_cast<long long>(boxRow + 1) * screenHeight / height);
        if (y1 <= y0) y1 = y0 + 1;
        for (int boxColumn = 0; boxColumn < width; ++boxColumn) {
            const int x0 = static_cast<int>(static_cast<long long>(boxColumn) * screenWidth / width);
            int x1 = static_cast<int>(static_cast<long long>(boxColumn + 1) * screenWidth / width);
            if (x1 <= x0) x1 = x0 + 1;
            int brightest = screen.pixel[y0][x0] & (paletteSize - 1);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const int number = screen.pixel[y][x] & (paletteSize - 1);
                    if (brightness[number] > brightness[brightest]) brightest = number;
                }
            }
            for (int dy = 0; dy < blockHeight; ++dy) {
                uint8_t* out = rgba + (static_cast<std::size_t>(boxRow) * blockHeight + dy) * stride +
                               static_cast<std::size_t>(boxColumn) * blockWidth * bytesPerPixel;
                for (int dx = 0; dx < blockWidth; ++dx, out += bytesPerPixel) {
                    out[0] = colour[brightest][0];
                    out[1] = colour[brightest][1];
                    out[2] = colour[brightest][2];
                    out[3] = opaque;
                }
            }
        }
    }
}

}  // namespace picture
