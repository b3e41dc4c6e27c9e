#pragma once
// Where a slot of the body table lands on a finished map, or why it is not on
// it, by the same arithmetic as the plotting pass; and the slot's place in the
// sky as a reader writes it.

#include <cstdint>

#include "driver/ChartState.h"

enum class MapPlace : uint8_t {
    drawn,         // its symbol is centred on (x, y)
    outsideField,  // within 90 degrees of the centre, but off the screen
    otherHalf,     // more than 90 degrees round the sky from the centre
    belowHorizon,  // below the horizon of a map seen from a place
};

struct MapPoint {
    MapPlace place = MapPlace::outsideField;
    int16_t x = 0;                // when drawn
    int16_t y = 0;
    double exactX = 0;            // when drawn: the projected position in screen pixels, before rounding
    double exactY = 0;
    double distanceDegrees = 0;   // from the field centre; not a number when unknown
};

// Where the plotting pass puts the slot with the geometry and field of state:
// the same arithmetic, so the same pixel.
MapPoint locateSlot(const ChartState& state, int16_t slot);

// The slot's right ascension in hours in [0, 24) and declination in degrees,
// as the table holds them (not-a-number stays so).
double slotRaHours(const BodyTable& bodies, int16_t slot);
double slotDecDegrees(const BodyTable& bodies, int16_t slot);

// value brought into [0, turn) by whole turns; not-a-number and infinities
// stay as they are.
double reducedIntoTurn(double value, double turn);

constexpr int bodySlotCount = firstStarSlot;
// The bodies in the order a reader expects them: Sun, Moon, Mercury .. Pluto.
constexpr int16_t bodyListOrder[bodySlotCount] = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};
