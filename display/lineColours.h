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
// A place's horizon, and its cardinal points' letters: the planets' green,
// which the map's palette gives already (every other number is taken).
constexpr uint8_t horizonColour = 7;
constexpr uint8_t horizonMarkColour = 7;

// The constellation boundaries, dotted, in the frame's colour number (and so
// its crimson): the lines' three colours are taken, and a dotted line is not
// mistaken for the frame.
constexpr uint8_t boundaryColour = 11;

// The Milky Way's two shades (--milky-way), filled under everything else.
constexpr uint8_t milkyWayFaintColour = 13;
constexpr uint8_t milkyWayBrightColour = 14;
constexpr uint8_t milkyWayFaintColourValue = 0x08;   // deep blue
constexpr uint8_t milkyWayBrightColourValue = 0x01;  // dark blue

constexpr bool isMilkyWayColour(uint8_t colour) {
    return colour == milkyWayFaintColour || colour == milkyWayBrightColour;
}

// True for the sky's black, the Milky Way and the lines' colours: what text
// may cover.
constexpr bool isSkyColour(uint8_t colour) {
    return colour == 0 || colour == gridColour || colour == figureColour || colour == eclipticColour ||
           isMilkyWayColour(colour);
}
