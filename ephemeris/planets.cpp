#include "ephemeris/planets.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/kepler.h"
#include "ephemeris/units.h"
#include "ephemeris/wholeTurns.h"

namespace {
// The Earth's orbit as the planets see it. These differ on purpose from the
// Sun's own values, which belong to the Sun alone.
constexpr double earthDailyMotion = 0.98560790778;         // degrees per day
constexpr double earthEpochLongitude = 98.83354;           // degrees
constexpr double earthAnomalyOffset = 3.762863;            // degrees, subtracted for the mean anomaly
constexpr double earthEccentricity = 0.016718;
constexpr double earthCentreCoefficient = 1.9157416837994197828;  // degrees: 360 / pi x e
constexpr double earthHalfAngleFactor = 1.01686;           // sqrt((1 + e) / (1 - e)), five decimals
constexpr double earthRadiusNumerator = 0.9997206;         // astronomical units

constexpr double dailyMotionPerYear = 0.9856473321;  // degrees per day: 360 / 365.2422
using units::degreesPerHalfTurn;
using units::degreesPerTurn;
using units::degreesToRadians;
using units::radiansToDegrees;
using units::twiceRadiansToDegrees;
}  // namespace

double geocentricLongitude(double rPrime, double lPrime, double L, double R) {
    if (rPrime < 1.0) {
        const double A = radiansToDegrees * std::atan(rPrime * std::sin(degreesToRadians * (L - lPrime)) /
                                                      (R - rPrime * std::cos(degreesToRadians * (L - lPrime))));
        return reduceInto360(degreesPerHalfTurn + L + A);
    }
    return reduceInto360(radiansToDegrees * polarAngle(rPrime - R * std::cos(degreesToRadians * (lPrime - L)),
                                                       R * std::sin(degreesToRadians * (lPrime - L))) +
                         lPrime);
}

PlanetDate planetDateFor(double dayCount) {
    const double NE = reduceInto360(earthDailyMotion * dayCount);
    double ME = NE - earthAnomalyOffset;
    if (ME < 0.0) ME = ME + degreesPerTurn;
    const double L = reduceInto360(earthEpochLongitude + (earthCentreCoefficient * std::sin(degreesToRadians * ME) + NE));
    const double EE = solveKepler(ME, earthEccentricity);
    const double nuE = twiceRadiansToDegrees * std::atan(earthHalfAngleFactor * tanOf(EE / 2.0));
    const double R = earthRadiusNumerator / (1.0 + earthEccentricity * std::cos(degreesToRadians * nuE));
    return {dayCount, L, R, obliquityOfDate(julianCenturies(dayCount))};
}

Equatorial planetPosition(const PlanetElements& elements, const PlanetDate& date) {
    return planetPlace(elements, date).position;
}

PlanetPlace planetPlace(const PlanetElements& elements, const PlanetDate& date) {
    const double e = elements.eccentricity;
    const double i = elements.inclination;
    const double Omega = elements.nodeLongitude;
    const double L = date.earthLongitude;
    const double R = date.earthRadius;

    const double N = reduceInto360(dailyMotionPerYear * date.dayCount / elements.period);
    const double M = reduceInto360(N + elements.epochLongitude - elements.perihelionLongitude);
    // The first-order equation of centre, not the true anomaly below.
    const double l = reduceInto360(N + twiceRadiansToDegrees * e * std::sin(degreesToRadians * M) + elements.epochLongitude);
    const double E = solveKepler(M, e);
    const double nu = twiceRadiansToDegrees * std::atan(tanOf(E / 2.0) * std::sqrt((1.0 + e) / (1.0 - e)));
    const double r = (1.0 - e * e) * elements.semiMajorAxis / (1.0 + e * std::cos(degreesToRadians * nu));

    const double psi = radiansToDegrees * arcSin(std::sin(degreesToRadians * i) * std::sin(degreesToRadians * (l - Omega)));
    // Not reduced: it lies in [Omega, Omega + 360).
    const double lPrime = radiansToDegrees * polarAngle(std::cos(degreesToRadians * (l - Omega)),
                                                        std::cos(degreesToRadians * i) * std::sin(degreesToRadians * (l - Omega))) +
                          Omega;
    const double rPrime = r * std::cos(degreesToRadians * psi);

    const double lambda = geocentricLongitude(rPrime, lPrime, L, R);

    // When l' equals L the quotient has no value; the body is then put on the ecliptic.
    const double latitudeDenominator = R * std::sin(degreesToRadians * (lPrime - L));
    const double beta = latitudeDenominator == 0.0
                            ? 0.0
                            : std::atan(rPrime * tanOf(degreesToRadians * psi) * std::sin(degreesToRadians * (lambda - lPrime)) /
                                        latitudeDenominator);

    // The planet at (r', l', r sin psi) and the Earth at (R, L, 0), heliocentric ecliptic.
    const double earthDistance =
        std::sqrt(std::max(0.0, r * r + R * R - 2.0 * rPrime * R * std::cos(degreesToRadians * (lPrime - L))));
    return {eclipticToEquatorial(degreesToRadians * lambda, beta, date.obliquity), r, earthDistance};
}
