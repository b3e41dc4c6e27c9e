#include "almanac/bodyFacts.h"

#include <cmath>
#include <cstring>

#include "almanac/magnitudes.h"
#include "ephemeris/units.h"

namespace {
// Equatorial radii, km (IAU 2015; the Sun's nominal radius), slot by slot.
constexpr double radiiKilometres[bodySlotTotal] = {695700.0, 2440.53, 6051.8, 3396.19, 71492.0,
                                                   60268.0,  25559.0, 24764.0, 1188.3, 1737.4};
constexpr int saturnSlot = 5, uranusSlot = 6;
// The poles of Saturn and Uranus for J2000 (IAU), hours and degrees.
constexpr double saturnPoleRa = 40.589 / 15.0, saturnPoleDec = 83.537;
constexpr double uranusPoleRa = 257.311 / 15.0, uranusPoleDec = -15.175;
// The ecliptic's pole for J2000: the obliquity in degrees.
constexpr double obliquity2000 = 23.4392911;
constexpr double arcsecondsPerDegree = 3600.0;
constexpr double daysPerJulianYear = 365.25;
constexpr double julianYear2000 = 2000.0;
constexpr double quarterTurnDegrees = 90.0;

SkyVector cross(const SkyVector& a, const SkyVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The planetocentric latitude in degrees of the Sun or the Earth seen from a
// planet with that pole, given the vector from the Sun or the Earth to the planet.
double latitudeSeen(const SkyVector& pole, const SkyVector& towardPlanet) {
    return degreesBetween(pole, towardPlanet) - quarterTurnDegrees;
}
}  // namespace

double bodyRadiusKilometres(int slot) {
    return slot >= 0 && slot < bodySlotTotal ? radiiKilometres[slot] : 0.0;
}

BodyFacts factsOf(int slot, const BodiesForFacts& bodies, const ConstellationBoundaries* boundaries) {
    BodyFacts facts;
    if (!bodies.known || slot < 0 || slot >= bodySlotTotal) return facts;
    const SkyVector& p = bodies.geocentric[slot];
    const SkyVector& s = bodies.geocentric[sunSlot];
    const double delta = lengthOf(p);
    if (!(delta > 0.0) || !std::isfinite(delta)) return facts;
    facts.distanceAu = delta;
    const double radiusAu = radiiKilometres[slot] / units::kilometresPerAu;
    if (radiusAu < delta)
        facts.diameterArcsec = 2.0 * std::asin(radiusAu / delta) * units::radiansToDegrees * arcsecondsPerDegree;

    MagnitudeGeometry geometry;
    geometry.earthDistance = delta;
    geometry.julianYear = julianYear2000 + (bodies.julianDay - julianDay2000) / daysPerJulianYear;
    if (slot != sunSlot) {
        const SkyVector fromSun = minus(p, s);
        geometry.sunDistance = lengthOf(fromSun);
        facts.elongationDegrees = degreesBetween(p, s);
        const double toRadians = units::degreesToRadians;
        const SkyVector eclipticPole{0.0, -std::sin(obliquity2000 * toRadians), std::cos(obliquity2000 * toRadians)};
        facts.eastOfSun = dot(cross(s, p), eclipticPole) > 0.0;
        geometry.phaseAngle = degreesBetween(fromSun, p);
        facts.phaseAngleDegrees = geometry.phaseAngle;
        facts.illuminated = (1.0 + std::cos(geometry.phaseAngle * toRadians)) / 2.0;
        if (slot == saturnSlot || slot == uranusSlot) {
            const SkyVector pole = slot == saturnSlot ? unitVectorOf(saturnPoleRa, saturnPoleDec)
                                                      : unitVectorOf(uranusPoleRa, uranusPoleDec);
            geometry.sunLatitude = latitudeSeen(pole, fromSun);
            geometry.earthLatitude = latitudeSeen(pole, p);
        }
    }
    facts.magnitude = visualMagnitude(slot, geometry);
    if (boundaries != nullptr) {
        double ra = 0.0, dec = 0.0;
        placeOfVector(p, ra, dec);
        const std::string_view name = constellationAt(*boundaries, ra, dec);
        if (name.size() < facts.constellation.size()) std::memcpy(facts.constellation.data(), name.data(), name.size());
    }
    return facts;
}
