#include "ephemeris/skyVector.h"

#include <cmath>

#include "ephemeris/units.h"

namespace {
constexpr double daysPerJulianCentury = 36525.0;
constexpr double arcsecondsPerDegree = 3600.0;
constexpr double radiansPerArcsecond = units::pi / (units::degreesPerHalfTurn * arcsecondsPerDegree);
constexpr double radiansPerDegree = units::pi / units::degreesPerHalfTurn;
constexpr double radiansPerHour = units::pi / 12.0;
}  // namespace

SkyVector unitVectorOf(double raHours, double decDegrees) {
    const double ra = raHours * radiansPerHour;
    const double dec = decDegrees * radiansPerDegree;
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

void placeOfVector(const SkyVector& v, double& raHours, double& decDegrees) {
    double ra = std::atan2(v.y, v.x) / radiansPerHour;
    if (ra < 0.0) ra += units::hoursPerTurn;
    if (ra >= units::hoursPerTurn) ra -= units::hoursPerTurn;
    raHours = ra;
    decDegrees = std::atan2(v.z, std::hypot(v.x, v.y)) / radiansPerDegree;
}

SkyVector scaled(const SkyVector& v, double factor) { return {v.x * factor, v.y * factor, v.z * factor}; }
SkyVector minus(const SkyVector& a, const SkyVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const SkyVector& a, const SkyVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double lengthOf(const SkyVector& v) { return std::sqrt(dot(v, v)); }

SkyVector rotated(const SkyRotation& r, const SkyVector& v) {
    return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z, r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
            r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

double degreesBetween(const SkyVector& a, const SkyVector& b) {
    // The arctangent of |a x b| and a.b keeps its digits near 0 and 180 degrees.
    const SkyVector cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(lengthOf(cross), dot(a, b)) / radiansPerDegree;
}

SkyRotation precessionBetween(double fromJulianDay, double toJulianDay) {
    const double T = (fromJulianDay - julianDay2000) / daysPerJulianCentury;
    const double t = (toJulianDay - fromJulianDay) / daysPerJulianCentury;
    const double zeta = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (0.30188 - 0.000344 * T) * t * t +
                         0.017998 * t * t * t) * radiansPerArcsecond;
    const double z = ((2306.2181 + 1.39656 * T - 0.000139 * T * T) * t + (1.09468 + 0.000066 * T) * t * t +
                      0.018203 * t * t * t) * radiansPerArcsecond;
    const double theta = ((2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t * t -
                          0.041833 * t * t * t) * radiansPerArcsecond;
    const double cz = std::cos(zeta), sz = std::sin(zeta);
    const double cZ = std::cos(z), sZ = std::sin(z);
    const double ct = std::cos(theta), st = std::sin(theta);
    SkyRotation r;
    r.m[0][0] = cZ * ct * cz - sZ * sz;
    r.m[0][1] = -cZ * ct * sz - sZ * cz;
    r.m[0][2] = -cZ * st;
    r.m[1][0] = sZ * ct * cz + cZ * sz;
    r.m[1][1] = -sZ * ct * sz + cZ * cz;
    r.m[1][2] = -sZ * st;
    r.m[2][0] = st * cz;
    r.m[2][1] = -st * sz;
    r.m[2][2] = ct;
    return r;
}
