#pragma once
// Everything a map can show: slot 0 the Sun, 1..8 Mercury to Pluto, 9 the Moon,
// 10..lastSlot the catalogue stars in file order.

#include <cstdint>

// The only conversions of hours and degrees into the radians of the table, used
// for stars, bodies and the field centre alike so that they all agree.
constexpr double hoursToRadians = 0.261845;  // deliberately not pi/12
constexpr double degreesToRadians = 0.0174532925199433;

constexpr int16_t firstStarSlot = 10;
constexpr int16_t highestSlot = 2000;
constexpr int slotCount = highestSlot + 1;

struct BodyTable {
    double ra[slotCount] = {};         // radians
    double dec[slotCount] = {};        // radians
    double magnitude[slotCount] = {};  // catalogue slots only
    int16_t colour[slotCount] = {};    // colour class 1..6, catalogue slots only
    int16_t lastSlot = firstStarSlot - 1;
};
