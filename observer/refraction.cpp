#include "observer/refraction.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/units.h"

namespace {
// Saemundsson (Sky and Telescope 72, 1986): R = 1.02' / tan(h + 10.3 / (h + 5.11)),
// and Bennett (Journal of Navigation 35, 1982): R = 1' / tan(h + 7.31 / (h + 4.4)),
// with altitudes in degrees, for 1010 hPa and 10 degrees Celsius.
constexpr double saemundssonArcminutes = 1.02;
constexpr double saemundssonShift = 10.3;
constexpr double saemundssonPole = 5.11;
constexpr double bennettArcminutes = 1.0;
constexpr double bennettShift = 7.31;
constexpr double bennettPole = 4.4;
constexpr double formulaPressure = 1010.0;      // hectopascals
constexpr double formulaTemperature = 283.0;    // kelvin
constexpr double celsiusZero = 273.0;           // kelvin, to the formulas' precision
constexpr double lowestAltitude = -1.0;         // degrees: held there below
constexpr double highestAltitude = 90.0;
constexpr double arcminutesPerDegree = 60.0;

// The formulas' factor for other air: density relative to theirs.
double airFactor(const Atmosphere& air) {
    const double kelvin = celsiusZero + air.temperatureCelsius;
    const double factor = (air.pressureHectopascals / formulaPressure) * (formulaTemperature / kelvin);
    return std::isfinite(factor) && kelvin > 0.0 && factor > 0.0 ? factor : 0.0;
}

double formula(double degrees, double arcminutes, double shift, double pole, const Atmosphere& air) {
    if (std::isnan(degrees)) return degrees;
    const double h = std::clamp(degrees, lowestAltitude, highestAltitude);
    const double r = arcminutes / tanOf((h + shift / (h + pole)) * units::degreesToRadians);
    // A hair below zero at the zenith, where the air lifts nothing.
    return std::max(0.0, r) * airFactor(air) / arcminutesPerDegree;
}
}  // namespace

double refractionOfTrueAltitude(double trueDegrees, const Atmosphere& air) {
    return formula(trueDegrees, saemundssonArcminutes, saemundssonShift, saemundssonPole, air);
}

double refractionOfApparentAltitude(double apparentDegrees, const Atmosphere& air) {
    return formula(apparentDegrees, bennettArcminutes, bennettShift, bennettPole, air);
}
