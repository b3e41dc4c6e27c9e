#pragma once
// The Moon from a short lunar theory, with its age.

#include <cstdint>

#include "ephemeris/ecliptic.h"

struct MoonPosition {
    Equatorial position;  // geocentric
    // The elongation from the Sun in whole tens of degrees, 0 to 35 (0 when it
    // is not a number): the phase.
    int16_t age;
};

// For days since 1980 January 0.0.
MoonPosition moonPosition(double dayCount);

// The same, with the Moon's distance from the Earth's centre in astronomical
// units, from the same theory: its orbit's ellipse at the corrected anomaly.
struct MoonPlace {
    MoonPosition moon;
    double distanceAu;
};
MoonPlace moonPlace(double dayCount);

// The age from the true orbital longitude (within about 9 degrees outside
// [0, 360)) and the Sun's longitude in [0, 360): the elongation, corrected by
// one turn each way, in whole tens of degrees; 0 when it is not finite or not
// in 0..35.
int16_t moonAgeOf(double trueLongitude, double sunLongitude);
