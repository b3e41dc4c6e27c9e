#include "almanac/sampledSiderealTime.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "almanac/interpolation.h"
#include "ephemeris/units.h"
#include "observer/preciseObserverModel.h"
#include "precise/PreciseModel.h"

namespace {
// Three hours apart, the cubic through four samples follows the fastest
// term of note (13.7 days, 0.2 arcseconds) to 1e-7 arcseconds.
constexpr double stepDays = 3.0 / 24.0;
constexpr int pointsEachSide = 2;
constexpr double longestStretchDays = 10.0;

double hoursOf(double radians) {
    const double hours = eraAnp(radians) * ERFA_DR2D / units::degreesPerHour;
    return hours >= units::hoursPerTurn ? 0.0 : hours;
}
}  // namespace

SampledSiderealModel::SampledSiderealModel(double fromDayCount, double toDayCount) {
    const double span = toDayCount - fromDayCount;
    if (!std::isfinite(span) || !(span >= 0.0) || span > longestStretchDays) return;
    // A sample beyond each end, so that the cubic is centred up to the ends.
    from_ = fromDayCount - stepDays;
    const int count = static_cast<int>(std::ceil(span / stepDays)) + 3;
    equation_.reserve(static_cast<std::size_t>(count));
    // As eraGst00b takes it: UT for TT, which changes the equation by nothing that shows.
    for (int i = 0; i < count; ++i) equation_.push_back(eraEe00b(dayCountEpoch, from_ + stepDays * i));
}

double SampledSiderealModel::equationOfEquinoxes(double dayCount) const {
    return interpolatedAt<pointsEachSide>((dayCount - from_) / stepDays, static_cast<int>(equation_.size()),
                                          [this](int i) { return equation_[static_cast<std::size_t>(i)]; });
}

double SampledSiderealModel::greenwichSiderealHours(double dayCount) const {
    const double equation = equationOfEquinoxes(dayCount);
    if (std::isnan(equation)) return preciseObserverModel().greenwichSiderealHours(dayCount);
    return hoursOf(eraGmst00(dayCountEpoch, dayCount, dayCountEpoch, dayCount) + equation);
}

SkyPosition SampledSiderealModel::topocentric(const SkyPosition& geocentric, const Observer& observer,
                                              double lstHours) const {
    return preciseObserverModel().topocentric(geocentric, observer, lstHours);
}

Horizontal SampledSiderealModel::horizontal(double hourAngleHours, double decDegrees, double latitudeDegrees) const {
    return preciseObserverModel().horizontal(hourAngleHours, decDegrees, latitudeDegrees);
}

double SampledSiderealModel::refraction(double trueDegrees, const Atmosphere& air) const {
    return preciseObserverModel().refraction(trueDegrees, air);
}
