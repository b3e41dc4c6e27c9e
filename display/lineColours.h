#pragma once
// The colour numbers of the lines drawn under the stars (the grid, the
// constellation figures, the ecliptic), none of them used by the default map,
// and their colour values: dim, so that the stars stand out. Text drawn over
// the map writes over them as over the sky's black.

#include <cstdint>

constexpr uint8_t gridColour = 8;
constexpr uint8_t figureColour = 10;
constexpr uint8_t eclipticColour = 12;
constexpr uint8_t gridColourValue = 0x18;      // dark cyan
constexpr uint8_t figureColourValue = 0x11;    // dim blue
constexpr uint8_t eclipticColourValue = 0x30;  // dim olive
// A place's horizon, and its cardinal points' letters.
constexpr uint8_t horizonColour = 13;
constexpr uint8_t horizonMarkColour = 14;
constexpr uint8_t horizonColourValue = 0x02;      // green
constexpr uint8_t horizonMarkColourValue = 0x3A;  // light green

// True for the sky's black and the lines' colours: what text may cover.
constexpr bool isSkyColour(uint8_t colour) {
    return colour == 0 || colour == gridColour || colour == figureColour || colour == eclipticColour;
}
