#pragma once
// What an observer wants to know of the Sun, the Moon and each planet at an
// instant: magnitude, how much of its disc is lit, apparent diameter,
// distance, elongation from the Sun, and the constellation it stands in;
// worked out from the bodies' geocentric places as either model gives them.

#include <array>
#include <limits>

#include "almanac/constellationLookup.h"
#include "catalogue/BodyTable.h"
#include "ephemeris/skyVector.h"
#include "model/EphemerisModel.h"

struct BodyFacts {
    static constexpr double none = std::numeric_limits<double>::quiet_NaN();
    double magnitude = none;
    double illuminated = none;        // fraction of the disc lit, 0 to 1; none for the Sun
    double phaseAngleDegrees = none;  // Sun - body - Earth
    double diameterArcsec = none;     // the equator's, for the planets (Saturn's globe, not its rings)
    double distanceAu = none;         // from the Earth's centre
    double elongationDegrees = none;  // from the Sun, [0, 180]; none for the Sun
    bool eastOfSun = false;           // in ecliptic longitude: an evening body
    std::array<char, 4> constellation{};  // IAU abbreviation; empty when unknown
};

// The facts of the body in slot (0..9) from bodies; the constellation from
// boundaries when given. Nothing known for a slot out of range or bodies not known.
BodyFacts factsOf(int slot, const BodiesForFacts& bodies, const ConstellationBoundaries* boundaries);

// The equatorial radius of the body in a slot, km; 0 for none.
double bodyRadiusKilometres(int slot);
