#include "ephemeris/moon.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/sun.h"
#include "ephemeris/units.h"
#include "ephemeris/wholeTurns.h"

namespace {
// The Moon's mean orbit at the epoch 1980 January 0.0, in degrees and degrees per day.
constexpr double meanLongitudeAtEpoch = 64.975464;
constexpr double meanDailyMotion = 13.1763966;
constexpr double perigeeDailyMotion = 0.1114041;
constexpr double perigeeAtEpoch = 349.383063;
constexpr double nodeDailyMotion = 0.0529539;  // the node moves backwards
constexpr double nodeAtEpoch = 151.950429;

// Coefficients of the periodic corrections, in degrees.
constexpr double evection = 1.2739;
constexpr double annualEquation = 0.1858;
constexpr double thirdCorrection = 0.37;
constexpr double equationOfCentre = 6.2886;
constexpr double fourthCorrection = 0.214;
constexpr double variation = 0.6583;
constexpr double nodeCorrection = 0.16;

// The orbit's inclination to the ecliptic, by its cosine and sine.
constexpr double cosInclination = 0.995970321;
constexpr double sinInclination = 0.089683442;

// The orbit's semi-major axis and eccentricity, for the distance.
constexpr double semiMajorAxisAu = 384401.0 / units::kilometresPerAu;
constexpr double orbitEccentricity = 0.0549;

constexpr double ageStepDegrees = 10.0;  // elongation per unit of age
constexpr int16_t highestAge = 35;

using units::degreesPerTurn;
using units::degreesToRadians;
using units::twiceDegreesToRadians;
using units::twoPi;
}  // namespace

int16_t moonAgeOf(double trueLongitude, double sunLongitude) {
    double D = trueLongitude - sunLongitude;
    if (D < 0.0) D = D + degreesPerTurn;
    if (D >= degreesPerTurn) D = D - degreesPerTurn;
    // D can stay a little below 0; truncation toward zero then gives 0.
    const double tens = std::trunc(D / ageStepDegrees);
    if (!(tens >= 0.0 && tens <= highestAge)) return 0;
    return static_cast<int16_t>(tens);
}

MoonPosition moonPosition(double dayCount) { return moonPlace(dayCount).moon; }

MoonPlace moonPlace(double dayCount) {
    const SunOrbit sun = sunOrbit(dayCount);
    const double sunLambda = sun.longitude;

    const double l = reduceInto360(meanLongitudeAtEpoch + meanDailyMotion * dayCount);
    const double Mm = reduceInto360(l - perigeeDailyMotion * dayCount - perigeeAtEpoch);
    const double N = reduceInto360(nodeAtEpoch - nodeDailyMotion * dayCount);

    const double Ev = evection * std::sin(degreesToRadians * (2.0 * (l - sunLambda) - Mm));
    const double S = std::sin(degreesToRadians * sun.meanAnomaly);
    const double Ae = annualEquation * S;
    const double A3 = thirdCorrection * S;
    const double correctedAnomaly = Mm + Ev - Ae - A3;
    const double Ec = equationOfCentre * std::sin(degreesToRadians * correctedAnomaly);
    const double A4 = fourthCorrection * std::sin(twiceDegreesToRadians * correctedAnomaly);
    const double correctedLongitude = l + Ev + Ec - Ae + A4;
    const double V = variation * std::sin(twiceDegreesToRadians * (correctedLongitude - sunLambda));
    // Not reduced: within about 9 degrees outside [0, 360).
    const double trueLongitude = correctedLongitude + V;

    const int16_t age = moonAgeOf(trueLongitude, sunLambda);

    const double correctedNode = N - nodeCorrection * S;
    const double fromNode = degreesToRadians * (trueLongitude - correctedNode);
    double lambda = degreesToRadians * correctedNode + polarAngle(std::cos(fromNode), cosInclination * std::sin(fromNode));
    if (lambda < 0.0) lambda = lambda + twoPi;
    if (lambda >= twoPi) lambda = lambda - twoPi;
    const double beta = arcSin(sinInclination * std::sin(fromNode));

    const double epsilon = obliquityOfDate(julianCenturies(dayCount));
    const double distance = semiMajorAxisAu * (1.0 - orbitEccentricity * orbitEccentricity) /
                            (1.0 + orbitEccentricity * std::cos(degreesToRadians * (correctedAnomaly + Ec)));
    return {{eclipticToEquatorial(lambda, beta, epsilon), age}, distance};
}
