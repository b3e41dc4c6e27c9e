#pragma once
// The parallax of a near body: its place seen from a point on the Earth's
// surface rather than from the Earth's centre. Up to a degree for the Moon,
// 9 arcseconds for the Sun.

#include "observer/Observer.h"

// The observer's distance from the Earth's axis and from the equator's plane,
// in equatorial radii of the Earth (rho cos phi' and rho sin phi').
struct GeocentricPlace {
    double fromAxis = 0.0;
    double fromEquator = 0.0;
};
GeocentricPlace geocentricPlaceOf(const Observer& observer);

// The place of geocentric seen from observer at local sidereal time lstHours,
// with its distance from the observer. A place without a distance (a star),
// or inside the Earth, comes back as it is.
SkyPosition parallaxCorrected(const SkyPosition& geocentric, const Observer& observer, double lstHours);

// The astronomical unit, and the Earth's equatorial radius (WGS84), in kilometres.
constexpr double kilometresPerAu = 149597870.7;
constexpr double earthEquatorialRadiusKilometres = 6378.137;
constexpr double earthRadiiPerAu = kilometresPerAu / earthEquatorialRadiusKilometres;

// The Moon's mean distance, for a model that gives none, in astronomical units.
constexpr double meanMoonDistanceAu = 384400.0 / kilometresPerAu;
