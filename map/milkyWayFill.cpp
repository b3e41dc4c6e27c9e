#include "map/milkyWayFill.h"

#include <array>
#include <cstring>

#include "display/lineColours.h"
#include "driver/unproject.h"

namespace milkyWayFill {
namespace {
// Each byte of eight pixels' bits (the lowest the leftmost) spread to the
// nibbles of four bytes of a packed row, read as a little-endian word: all
// four bits of a pixel's nibble set where its bit is.
constexpr auto nibbleMasks = [] {
    std::array<uint32_t, 256> masks{};
    for (uint32_t bits = 0; bits < 256; ++bits)
        for (uint32_t i = 0; i < 8; ++i)
            if ((bits >> i) & 1) masks[bits] |= uint32_t{0xF} << (8 * (i >> 1) + ((i & 1) != 0 ? 0 : 4));
    return masks;
}();
constexpr uint64_t everyNibble = 0x1111111111111111u;

// All four bits set in each nibble of word that equals value.
uint64_t nibblesEqual(uint64_t word, uint8_t value) {
    uint64_t z = word ^ (everyNibble * value);
    z |= z >> 1;
    z |= z >> 2;
    return (~z & everyNibble) * 0xF;
}
}  // namespace

// Fills the pixels that the toggles (turned inside out when flipped) put
// inside with colour, where the screen shows the sky or a fainter level:
// sixteen pixels, eight bytes of a row, at a time.
void fill(Screen& screen, const Toggles& toggles, bool flipped, uint8_t colour) {
    static_assert(screenWidth % 64 == 0, "whole words of pixels a row");
    static_assert(std::endian::native == std::endian::little, "a row's bytes read as a little-endian word");
    const uint64_t painted = everyNibble * (colour & 0x0F);
    for (int y = 0; y < screenHeight; ++y) {
        uint64_t carry = flipped ? ~uint64_t{0} : 0;
        for (int word = 0; word < screenWidth / 64; ++word) {
            uint64_t p = toggles.rows[y][word];
            // Each bit the parity of the toggles up to it.
            p ^= p << 1;
            p ^= p << 2;
            p ^= p << 4;
            p ^= p << 8;
            p ^= p << 16;
            p ^= p << 32;
            p ^= carry;
            carry = (p >> 63) != 0 ? ~uint64_t{0} : 0;
            for (int group = 0; group < 4; ++group) {
                const auto bits = static_cast<uint32_t>((p >> (16 * group)) & 0xFFFF);
                if (bits == 0) continue;
                uint8_t* const bytes = &screen.packed[y][word * 32 + group * 8];
                uint64_t pixels;
                std::memcpy(&pixels, bytes, sizeof pixels);
                const uint64_t inside = nibbleMasks[bits & 0xFF] | (uint64_t{nibbleMasks[bits >> 8]} << 32);
                const uint64_t open = nibblesEqual(pixels, 0) | nibblesEqual(pixels, milkyWayFaintColour) |
                                      nibblesEqual(pixels, milkyWayBrightColour);
                const uint64_t take = inside & open;
                pixels = (pixels & ~take) | (painted & take);
                std::memcpy(bytes, &pixels, sizeof pixels);
            }
        }
    }
}

// The Milky Way's pixels below the horizon of geometry made the sky's again.
void clearBelowHorizon(Screen& screen, const MapGeometry& geometry) {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (!isMilkyWayColour(screen.colourAt(x, y))) continue;
            double ra = 0.0, dec = 0.0;
            if (!unproject(geometry, x + 0.5, y + 0.5, ra, dec) || !(sinAltitudeOf(geometry, ra, dec) >= geometry.sinHorizon))
                screen.setColour(x, y, 0);
        }
    }
}

}  // namespace milkyWayFill
