#include "observer/siderealTime.h"

#include <cmath>

#include "ephemeris/units.h"
#include "ephemeris/wholeTurns.h"

namespace {
// The IAU 1982 expression for GMST (Meeus, Astronomical Algorithms, 12.4), in
// degrees, from days and Julian centuries since J2000.0 (UT).
constexpr double gmstAtJ2000 = 280.46061837;
constexpr double gmstTurnPerDay = 360.0;  // apart from the excess, so that whole days drop out exactly
constexpr double gmstExcessPerDay = 0.98564736629;
constexpr double gmstPerCenturySquared = 0.000387933;
constexpr double gmstCenturiesCubedDivisor = 38710000.0;
constexpr double j2000FromDayCountEpoch = 7306.5;  // days from 1980 January 0.0 to J2000.0
constexpr double daysPerJulianCentury = 36525.0;

using units::degreesPerHour;
using units::hoursPerTurn;

double hoursOfDegrees(double degrees) {
    const double h = reduceInto360(degrees) / degreesPerHour;
    return h >= hoursPerTurn ? 0.0 : h;  // the division can round up to a whole turn
}

double hoursInto24(double hours) { return hoursOfDegrees(hours * degreesPerHour); }
}  // namespace

double greenwichMeanSiderealHours(double dayCount) {
    const double d = dayCount - j2000FromDayCountEpoch;
    const double t = d / daysPerJulianCentury;
    // Each whole day turns the sky one whole turn plus the excess.
    const double fraction = d - std::floor(d);
    const double degrees = gmstAtJ2000 + gmstTurnPerDay * fraction + gmstExcessPerDay * d +
                           gmstPerCenturySquared * t * t - t * t * t / gmstCenturiesCubedDivisor;
    return hoursOfDegrees(degrees);
}

double localSiderealHours(double greenwichHours, double longitudeDegrees) {
    return hoursInto24(greenwichHours + longitudeDegrees / degreesPerHour);
}

double hourAngleHours(double lstHours, double raHours) {
    double h = hoursInto24(lstHours - raHours);
    if (h >= hoursPerTurn / 2.0) h = h - hoursPerTurn;
    return h;
}
