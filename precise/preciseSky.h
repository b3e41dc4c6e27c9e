#pragma once
// Apparent geocentric places for the true equator and equinox of date, from
// the IAU's standard routines (ERFA): the bodies, the Moon's age, and stars
// brought from J2000.

#include <cstdint>

#include "precise/starMotions.h"

struct SkyPlace {
    double raHours = 0.0;  // true hours, [0, 24)
    double decDegrees = 0.0;
};

class PreciseSky {
public:
    // The sky at the instant jdUt1 + jdUt2, a Julian Day in UT in two parts.
    // When that is not finite, every place is not a number and the age is 0.
    PreciseSky(double jdUt1, double jdUt2);

    bool finite() const { return finite_; }
    // Slot order of the body table: 0 the Sun, 1..8 Mercury to Pluto, 9 the Moon.
    SkyPlace body(int slot) const { return bodies_[slot]; }
    // The same body's astrometric place for J2000 (the GCRS: light time, but
    // neither aberration nor the turn to the equinox of date), as catalogues
    // and the constellations' boundaries give places, and its geometric
    // distance from the Earth's centre in au.
    SkyPlace astrometric(int slot) const { return astrometric_[slot]; }
    double distanceAu(int slot) const { return distances_[slot]; }
    // The Moon's elongation east of the Sun in whole tens of degrees, 0..35.
    int16_t moonAge() const { return moonAge_; }
    // A star at a mean place for J2000 (no proper motion, no parallax), at
    // its apparent place of date.
    SkyPlace star(double raHours2000, double decDegrees2000) const;
    // The same star moved first by its own motion from J2000 to the instant
    // (space motion, with parallax and radial velocity; no annual parallax).
    SkyPlace star(double raHours2000, double decDegrees2000, const StarMotion& motion) const;

private:
    static constexpr int bodyCount = 10;
    bool finite_ = false;
    double tt1_ = 0.0, tt2_ = 0.0;  // the instant in TT, as a Julian Day in two parts
    double toDate_[3][3] = {};     // bias, precession and nutation
    double earthVelocity_[3] = {};  // barycentric, in units of the speed of light
    double sunDistance_ = 1.0;     // au
    double inverseLorentz_ = 1.0;  // sqrt(1 - v^2)
    SkyPlace bodies_[bodyCount];
    SkyPlace astrometric_[bodyCount];
    double distances_[bodyCount] = {};
    int16_t moonAge_ = 0;
};
