#pragma once
// Directions on the sky as unit vectors, and the IAU 1976 precession between
// the mean equators and equinoxes of two epochs, for the places that the
// almanac compares: with one another, with the Sun, and with the
// constellations' boundaries, which are drawn for the equinox B1875.

// A direction (or a position, in au) for one equator and equinox: x toward
// 0 h, z toward the north pole.
struct SkyVector {
    double x = 0.0, y = 0.0, z = 0.0;
};

// A rotation between two frames, applied as rows times column.
struct SkyRotation {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Julian Days of the epochs J2000.0 and B1875.0.
constexpr double julianDay2000 = 2451545.0;
constexpr double julianDay1875 = 2405889.258550475;
// The 1980 model's day count of the Julian Day julianDay: days since 1980 January 0.0.
constexpr double dayCountEpochJulianDay = 2444238.5;

// The unit vector toward raHours, decDegrees.
SkyVector unitVectorOf(double raHours, double decDegrees);
// The place of a vector that is not zero: right ascension in hours, [0, 24),
// and declination in degrees.
void placeOfVector(const SkyVector& v, double& raHours, double& decDegrees);

SkyVector scaled(const SkyVector& v, double factor);
SkyVector minus(const SkyVector& a, const SkyVector& b);
double dot(const SkyVector& a, const SkyVector& b);
double lengthOf(const SkyVector& v);
SkyVector rotated(const SkyRotation& r, const SkyVector& v);

// The angle between two directions (any lengths but zero), in degrees [0, 180],
// good at every angle.
double degreesBetween(const SkyVector& a, const SkyVector& b);

// The rotation that takes a vector for the mean equator and equinox of the
// Julian Day fromJulianDay to the mean equator and equinox of toJulianDay
// (Lieske's 1977 expressions, good for some centuries either side of J2000).
SkyRotation precessionBetween(double fromJulianDay, double toJulianDay);
