#pragma once
// The Sun on a fixed Keplerian ellipse with elements for 1980 January 0.0.

#include "ephemeris/ecliptic.h"

// The Sun's place on the ecliptic: its longitude and its mean anomaly, both in
// degrees in [0, 360).
struct SunOrbit {
    double longitude;
    double meanAnomaly;
};

// For days since 1980 January 0.0.
SunOrbit sunOrbit(double dayCount);

// The Sun's position for days since 1980 January 0.0.
Equatorial sunPosition(double dayCount);

// The Sun's distance from the Earth in astronomical units on the same ellipse.
double sunDistanceAu(double dayCount);
