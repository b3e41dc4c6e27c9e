#include "ephemeris/ecliptic.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/units.h"

namespace {
constexpr double centuryOffsetDays = 29218.5;  // from 1900 January 0.5 to the epoch
constexpr double daysPerJulianCentury = 36525.0;
constexpr double obliquityAt1900 = 23.452294;  // degrees
constexpr double obliquityRateT = 46.845;      // arcseconds per century
constexpr double obliquityRateT2 = 0.0059;     // arcseconds per century squared
constexpr double obliquityRateT3 = 0.00181;    // arcseconds per century cubed
constexpr double arcsecondsPerDegree = 3600.0;
using units::degreesPerHour;
using units::degreesToRadians;
using units::hoursPerTurn;
using units::radiansToDegrees;
}  // namespace

double julianCenturies(double dayCount) { return (dayCount + centuryOffsetDays) / daysPerJulianCentury; }

double obliquityOfDate(double T) {
    return degreesToRadians *
           (obliquityAt1900 -
            ((obliquityRateT * T + obliquityRateT2 * (T * T)) - obliquityRateT3 * (T * T * T)) / arcsecondsPerDegree);
}

Equatorial eclipticToEquatorial(double lambda, double beta, double epsilon) {
    const double y = std::cos(epsilon) * std::sin(lambda) - std::sin(epsilon) * tanOf(beta);
    double alpha = radiansToDegrees * polarAngle(std::cos(lambda), y) / degreesPerHour;
    // polarAngle lies in [0, 2pi] after rounding, so one correction is enough.
    if (alpha < 0.0) alpha = alpha + hoursPerTurn;
    if (alpha >= hoursPerTurn) alpha = alpha - hoursPerTurn;
    const double delta = radiansToDegrees *
                         arcSin(std::sin(lambda) * (std::sin(epsilon) * std::cos(beta)) + std::cos(epsilon) * std::sin(beta));
    return {alpha, delta};
}
