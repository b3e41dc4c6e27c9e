#include "ephemeris/moon.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/sun.h"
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

constexpr double ageStepDegrees = 10.0;  // elongation per unit of age
constexpr int16_t highestAge = 35;

constexpr double k = 0.0174532925199433;         // degrees to radians
constexpr double twiceK = 0.0349065850398866;    // for doubled angles
constexpr double twoPi = 6.28318530717958647703;
constexpr double degreesPerTurn = 360.0;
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

void moonPosition(double& raHours, double& decDegrees, int16_t& age, double dayCount) {
    double sunLambda = 0.0;
    double sunAnomaly = 0.0;
    sunLongitude(sunLambda, sunAnomaly, dayCount);

    const double l = reduceInto360(meanLongitudeAtEpoch + meanDailyMotion * dayCount);
    const double Mm = reduceInto360(l - perigeeDailyMotion * dayCount - perigeeAtEpoch);
    const double N = reduceInto360(nodeAtEpoch - nodeDailyMotion * dayCount);

    const double Ev = evection * std::sin(k * (2.0 * (l - sunLambda) - Mm));
    const double S = std::sin(k * sunAnomaly);
    const double Ae = annualEquation * S;
    const double A3 = thirdCorrection * S;
    const double correctedAnomaly = Mm + Ev - Ae - A3;
    const double Ec = equationOfCentre * std::sin(k * correctedAnomaly);
    const double A4 = fourthCorrection * std::sin(twiceK * correctedAnomaly);
    const double correctedLongitude = l + Ev + Ec - Ae + A4;
    const double V = variation * std::sin(twiceK * (correctedLongitude - sunLambda));
    // Not reduced: within about 9 degrees outside [0, 360).
    const double trueLongitude = correctedLongitude + V;

    age = moonAgeOf(trueLongitude, sunLambda);

    const double correctedNode = N - nodeCorrection * S;
    const double fromNode = k * (trueLongitude - correctedNode);
    double lambda = k * correctedNode + polarAngle(std::cos(fromNode), cosInclination * std::sin(fromNode));
    if (lambda < 0.0) lambda = lambda + twoPi;
    if (lambda >= twoPi) lambda = lambda - twoPi;
    const double beta = arcSin(sinInclination * std::sin(fromNode));

    const double epsilon = obliquityOfDate(julianCenturies(dayCount));
    eclipticToEquatorial(lambda, beta, epsilon, raHours, decDegrees);
}
