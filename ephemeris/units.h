#pragma once
// The factors between turns, degrees, hours and radians, each with the digits
// the computations have always used: a map is the same pixels only while every
// formula multiplies by the same doubles. Every file that turns one unit into
// another takes its factor from here.

namespace units {

// pi, correctly rounded (the same double as std::numbers::pi).
inline constexpr double pi = 3.14159265358979323846;
inline constexpr double halfPi = pi / 2.0;
inline constexpr double twoPi = 2.0 * pi;

// Fifteen significant digits each, so not quite pi/180 and 180/pi (1 and 3
// units in the last place off): the ephemeris and the body table use these.
inline constexpr double degreesToRadians = 0.0174532925199433;
inline constexpr double radiansToDegrees = 57.2957795130823;
// Doubled angles and half-angle formulas; both products are exact.
inline constexpr double twiceDegreesToRadians = 2.0 * degreesToRadians;
inline constexpr double twiceRadiansToDegrees = 2.0 * radiansToDegrees;  // 360 / pi

// Hours of right ascension into the body table's radians. Deliberately not
// pi/12: stars, bodies and the field centre all use it, so they agree with one
// another, and every map depends on its last digit.
inline constexpr double hoursToRadians = 0.261845;

inline constexpr double degreesPerTurn = 360.0;
inline constexpr double degreesPerHalfTurn = 180.0;
inline constexpr double degreesPerHour = 15.0;
inline constexpr double hoursPerTurn = 24.0;

// The astronomical unit (IAU 2012), in kilometres.
inline constexpr double kilometresPerAu = 149597870.7;

}  // namespace units
