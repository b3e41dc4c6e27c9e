#include "ephemeris/ecliptic.h"

#include <cmath>

#include "ephemeris/angles.h"

namespace {
constexpr double centuryOffsetDays = 29218.5;  // from 1900 January 0.5 to the epoch
constexpr double daysPerJulianCentury = 36525.0;
constexpr double obliquityAt1900 = 23.452294;  // degrees
constexpr double obliquityRateT = 46.845;      // arcseconds per century
constexpr double obliquityRateT2 = 0.0059;     // arcseconds per century squared
constexpr double obliquityRateT3 = 0.00181;    // arcseconds per century cubed
constexpr double arcsecondsPerDegree = 3600.0;
constexpr double degreesToRadiansFactor = 0.0174532925199433;
constexpr double radiansToDegrees = 57.2957795130823;
constexpr double degreesPerHour = 15.0;
constexpr double hoursPerDay = 24.0;
}  // namespace

double julianCenturies(double dayCount) { return (dayCount + centuryOffsetDays) / daysPerJulianCentury; }

double obliquityOfDate(double T) {
    return degreesToRadiansFactor *
           (obliquityAt1900 -
            ((obliquityRateT * T + obliquityRateT2 * (T * T)) - obliquityRateT3 * (T * T * T)) / arcsecondsPerDegree);
}

void eclipticToEquatorial(double lambda, double beta, double epsilon, double& raHours, double& decDegrees) {
    const double y = std::cos(epsilon) * std::sin(lambda) - std::sin(epsilon) * tanOf(beta);
    double alpha = radiansToDegrees * polarAngle(std::cos(lambda), y) / degreesPerHour;
    // polarAngle lies in [0, 2pi] after rounding, so one correction is enough.
    if (alpha < 0.0) alpha = alpha + hoursPerDay;
    if (alpha >= hoursPerDay) alpha = alpha - hoursPerDay;
    raHours = alpha;
    decDegrees = radiansToDegrees *
                 arcSin(std::sin(lambda) * (std::sin(epsilon) * std::cos(beta)) + std::cos(epsilon) * std::sin(beta));
}
