#include "ephemeris/sun.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/kepler.h"
#include "ephemeris/wholeTurns.h"

namespace {
// The Sun's apparent orbit at the epoch 1980 January 0.0. These are the Sun's
// own values; the planets carry the Earth's, which differ slightly.
constexpr double degreesPerTurn = 360.0;
constexpr double tropicalYearDays = 365.2422;
constexpr double anomalyOffset = 3.762863;        // degrees: perigee less mean longitude at the epoch
constexpr double eccentricity = 0.016718;
constexpr double halfAngleFactor = 1.016860112;   // sqrt((1 + e) / (1 - e))
constexpr double perigeeLongitude = 282.596403;   // degrees
constexpr double twiceRadiansToDegrees = 114.5915590261646;  // 360 / pi
constexpr double degreesToRadiansFactor = 0.0174532925199433;
}  // namespace

void sunLongitude(double& lambda, double& M, double dayCount) {
    const double N = reduceInto360(degreesPerTurn * dayCount / tropicalYearDays);
    double meanAnomaly = N - anomalyOffset;
    if (meanAnomaly < 0.0) meanAnomaly = meanAnomaly + degreesPerTurn;
    const double E = solveKepler(meanAnomaly, eccentricity);
    const double nu = twiceRadiansToDegrees * std::atan(halfAngleFactor * tanOf(E / 2.0));
    double longitude = perigeeLongitude + nu;
    if (longitude >= degreesPerTurn) longitude = longitude - degreesPerTurn;
    lambda = longitude;
    M = meanAnomaly;
}

void sunPosition(double& alpha, double& delta, double dayCount) {
    double longitudeDegrees = 0.0;
    double meanAnomaly = 0.0;
    sunLongitude(longitudeDegrees, meanAnomaly, dayCount);
    const double lambda = degreesToRadiansFactor * longitudeDegrees;
    const double epsilon = obliquityOfDate(julianCenturies(dayCount));
    eclipticToEquatorial(lambda, 0.0, epsilon, alpha, delta);
}
