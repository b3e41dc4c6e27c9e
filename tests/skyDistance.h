#pragma once
// The angle between two places on the sky, for the ephemeris tests: right
// ascension in true hours (15 degrees each), declination in degrees.

#include <cmath>

// Degrees apart on the sphere (the haversine form, exact for small angles).
inline double degreesApart(double ra1Hours, double dec1, double ra2Hours, double dec2) {
    constexpr double toRadians = 3.14159265358979323846 / 180.0;
    const double a1 = ra1Hours * 15.0 * toRadians;
    const double a2 = ra2Hours * 15.0 * toRadians;
    const double d1 = dec1 * toRadians;
    const double d2 = dec2 * toRadians;
    const double x = std::sin((d2 - d1) / 2);
    const double y = std::sin((a2 - a1) / 2);
    return 2 * std::asin(std::sqrt(x * x + std::cos(d1) * std::cos(d2) * y * y)) / toRadians;
}
