#include "ephemeris/planets.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/kepler.h"
#include "ephemeris/wholeTurns.h"

namespace {
// The Earth's orbit as the planets see it. These differ on purpose from the
// Sun's own values, which belong to the Sun alone.
constexpr double earthDailyMotion = 0.98560790778;         // degrees per day
constexpr double earthEpochLongitude = 98.83354;           // degrees
constexpr double earthAnomalyOffset = 3.762863;            // degrees, subtracted for the mean anomaly
constexpr double earthEccentricity = 0.016718;
constexpr double earthCentreCoefficient = 1.9157416837994197828;  // degrees: 114.5915590261646 x e
constexpr double earthHalfAngleFactor = 1.01686;           // sqrt((1 + e) / (1 - e)), five decimals
constexpr double earthRadiusNumerator = 0.9997206;         // astronomical units

constexpr double dailyMotionPerYear = 0.9856473321;  // degrees per day: 360 / 365.2422
constexpr double twiceRadiansToDegrees = 114.5915590261646;  // 360 / pi
constexpr double k = 0.0174532925199433;   // degrees to radians
constexpr double c = 57.2957795130823;     // radians to degrees
constexpr double degreesPerTurn = 360.0;
constexpr double halfTurn = 180.0;
constexpr double one = 1.0;
}  // namespace

double geocentricLongitude(double rPrime, double lPrime, double L, double R) {
    if (rPrime < one) {
        const double A = c * std::atan(rPrime * std::sin(k * (L - lPrime)) / (R - rPrime * std::cos(k * (L - lPrime))));
        return reduceInto360(halfTurn + L + A);
    }
    return reduceInto360(c * polarAngle(rPrime - R * std::cos(k * (lPrime - L)), R * std::sin(k * (lPrime - L))) +
                         lPrime);
}

void planetPosition(double& raOrAxis, double& decDegrees, double dayCount, double period, double epochLongitude,
                    double perihelionLongitude, double eccentricity, double inclination, double nodeLongitude) {
    const double e = eccentricity;
    const double i = inclination;
    const double Omega = nodeLongitude;

    const double N = reduceInto360(dailyMotionPerYear * dayCount / period);
    const double M = reduceInto360(N + epochLongitude - perihelionLongitude);
    // The first-order equation of centre, not the true anomaly below.
    const double l = reduceInto360(N + twiceRadiansToDegrees * e * std::sin(k * M) + epochLongitude);
    const double E = solveKepler(M, e);
    const double nu = twiceRadiansToDegrees * std::atan(tanOf(E / 2.0) * std::sqrt((one + e) / (one - e)));
    const double r = (one - e * e) * raOrAxis / (one + e * std::cos(k * nu));

    const double NE = reduceInto360(earthDailyMotion * dayCount);
    double ME = NE - earthAnomalyOffset;
    if (ME < 0.0) ME = ME + degreesPerTurn;
    const double L = reduceInto360(earthEpochLongitude + (earthCentreCoefficient * std::sin(k * ME) + NE));
    const double EE = solveKepler(ME, earthEccentricity);
    const double nuE = twiceRadiansToDegrees * std::atan(earthHalfAngleFactor * tanOf(EE / 2.0));
    const double R = earthRadiusNumerator / (one + earthEccentricity * std::cos(k * nuE));

    const double psi = c * arcSin(std::sin(k * i) * std::sin(k * (l - Omega)));
    // Not reduced: it lies in [Omega, Omega + 360).
    const double lPrime = c * polarAngle(std::cos(k * (l - Omega)), std::cos(k * i) * std::sin(k * (l - Omega))) + Omega;
    const double rPrime = r * std::cos(k * psi);

    const double lambda = geocentricLongitude(rPrime, lPrime, L, R);

    // When l' equals L the quotient has no value; the body is then put on the ecliptic.
    const double latitudeDenominator = R * std::sin(k * (lPrime - L));
    const double beta = latitudeDenominator == 0.0
                            ? 0.0
                            : std::atan(rPrime * tanOf(k * psi) * std::sin(k * (lambda - lPrime)) / latitudeDenominator);

    const double epsilon = obliquityOfDate(julianCenturies(dayCount));
    double raHours = 0.0;
    double declination = 0.0;
    eclipticToEquatorial(k * lambda, beta, epsilon, raHours, declination);
    raOrAxis = raHours;
    decDegrees = declination;
}
