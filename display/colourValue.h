#pragma once
// What a palette entry's 6-bit colour value looks like on the monitor: the one
// mapping from colour values to red, green and blue, shared by the screen, the
// PNG files, the window module and the terminal-picture module. Header-only and
// constexpr, since the modules link nothing of the program.

#include <cstdint>

// A colour as shown on the monitor, 8 bits per channel.
struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    bool operator==(const Rgb&) const = default;
};

// Bits 2..0 of the value are the primary red, green and blue, bits 5..3 the
// secondary ones; bits above 5 are ignored. Each channel is
// 0x55 x (2 x primary bit + secondary bit): 0x00, 0x55, 0xAA or 0xFF.
constexpr Rgb egaColourRgb(uint8_t value) {
    constexpr int channelStep = 0x55;
    const auto channel = [value](int primaryBit, int secondaryBit) {
        return static_cast<uint8_t>(channelStep * (2 * ((value >> primaryBit) & 1) + ((value >> secondaryBit) & 1)));
    };
    return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

// The colour as one 0x00RRGGBB word.
constexpr uint32_t packedRgb(Rgb colour) {
    return uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | uint32_t{colour.blue};
}

static_assert(egaColourRgb(0x3F) == Rgb{0xFF, 0xFF, 0xFF} && egaColourRgb(0x14) == Rgb{0xAA, 0x55, 0x00} &&
              packedRgb(egaColourRgb(0x0C)) == 0xAA0055);
