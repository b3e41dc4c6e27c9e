#pragma once
// Everything a map can show, and the one layout of its slots: slot 0 the Sun,
// 1..8 Mercury to Pluto, 9 the Moon, 10..lastSlot the catalogue stars in file
// order.

#include <cstdint>

#include "ephemeris/units.h"

constexpr int16_t sunSlot = 0;
constexpr int16_t firstPlanetSlot = 1;  // Mercury; the planets follow in the element table's order
constexpr int16_t lastPlanetSlot = 8;   // Pluto
constexpr int16_t moonSlot = 9;
constexpr int16_t firstStarSlot = 10;
constexpr int16_t highestSlot = 2000;
constexpr int slotCount = highestSlot + 1;

// Right ascension and declination enter the table through units::hoursToRadians
// and units::degreesToRadians alone, for stars, bodies and the field centre
// alike, so that they all agree.
struct BodyTable {
    double ra[slotCount] = {};         // radians
    double dec[slotCount] = {};        // radians
    double magnitude[slotCount] = {};  // catalogue slots only
    int16_t colour[slotCount] = {};    // colour class 1..6, catalogue slots only
    int16_t lastSlot = firstStarSlot - 1;
};

// a + b in 16-bit signed arithmetic, wrapping around: slot numbers, the scan's
// counts and screen positions are 16-bit quantities and wrap as such.
constexpr int16_t add16(int a, int b) { return static_cast<int16_t>(static_cast<uint16_t>(a + b)); }
