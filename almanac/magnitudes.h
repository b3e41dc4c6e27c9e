#pragma once
// The visual magnitudes of the Sun, the Moon and the planets by the standard
// formulas: the planets Mercury to Neptune by Mallama and Hilton (2018), as
// the Astronomical Almanac gives them for the phase angles seen from the
// Earth; Pluto by the Almanac's V(1,0); the Moon by the classic phase law
// (0.23 + 5 log rD + 0.026 a + 4e-9 a^4); the Sun by its V at 1 au.

// What a magnitude is worked out from. Distances in au, angles in degrees.
struct MagnitudeGeometry {
    double sunDistance = 1.0;    // of the body from the Sun, r
    double earthDistance = 1.0;  // of the body from the Earth, delta
    double phaseAngle = 0.0;     // Sun - body - Earth, [0, 180]
    // Saturn: the saturnicentric latitudes of the Sun and of the Earth
    // (the rings' tilt toward each); Uranus: the same for its pole.
    double sunLatitude = 0.0;
    double earthLatitude = 0.0;
    double julianYear = 2000.0;  // Neptune, which brightened from 1980 to 2000
};

// The magnitude of the body of a body-table slot (0 the Sun, 1..8 Mercury to
// Pluto, 9 the Moon); not a number for any other slot or distances that are
// not positive.
double visualMagnitude(int slot, const MagnitudeGeometry& geometry);
