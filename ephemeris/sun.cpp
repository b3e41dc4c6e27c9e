#include "ephemeris/sun.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/kepler.h"
#include "ephemeris/units.h"
#include "ephemeris/wholeTurns.h"

namespace {
// The Sun's apparent orbit at the epoch 1980 January 0.0. These are the Sun's
// own values; the planets carry the Earth's, which differ slightly.
constexpr double tropicalYearDays = 365.2422;
constexpr double anomalyOffset = 3.762863;        // degrees: perigee less mean longitude at the epoch
constexpr double eccentricity = 0.016718;
constexpr double halfAngleFactor = 1.016860112;   // sqrt((1 + e) / (1 - e))
constexpr double perigeeLongitude = 282.596403;   // degrees
constexpr double semiMajorAxisAu = 1.0;
using units::degreesPerTurn;
}  // namespace

SunOrbit sunOrbit(double dayCount) {
    const double N = reduceInto360(degreesPerTurn * dayCount / tropicalYearDays);
    double meanAnomaly = N - anomalyOffset;
    if (meanAnomaly < 0.0) meanAnomaly = meanAnomaly + degreesPerTurn;
    const double E = solveKepler(meanAnomaly, eccentricity);
    const double nu = units::twiceRadiansToDegrees * std::atan(halfAngleFactor * tanOf(E / 2.0));
    double longitude = perigeeLongitude + nu;
    if (longitude >= degreesPerTurn) longitude = longitude - degreesPerTurn;
    return {longitude, meanAnomaly};
}

Equatorial sunPosition(double dayCount) {
    const double lambda = units::degreesToRadians * sunOrbit(dayCount).longitude;
    const double epsilon = obliquityOfDate(julianCenturies(dayCount));
    return eclipticToEquatorial(lambda, 0.0, epsilon);
}

double sunDistanceAu(double dayCount) {
    const double trueAnomaly = sunOrbit(dayCount).longitude - perigeeLongitude;
    return semiMajorAxisAu * (1.0 - eccentricity * eccentricity) /
           (1.0 + eccentricity * std::cos(units::degreesToRadians * trueAnomaly));
}
