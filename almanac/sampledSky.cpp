#include "almanac/sampledSky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "almanac/interpolation.h"
#include "ephemeris/units.h"
#include "precise/PreciseModel.h"
#include "precise/deltaT.h"
#include "precise/preciseSky.h"

namespace {
// Samples on each side of the interval, for the six-point polynomial.
constexpr int margin = 3;
constexpr int pointsEachSide = 3;

// value moved by whole turns to lie within half a turn of previous.
double unwrapped(double value, double previous, double turn) {
    return value - turn * std::round((value - previous) / turn);
}

// Ecliptic longitude for the true equinox and ecliptic of date, degrees,
// from a true place of date and the true obliquity.
double longitudeOf(double raHours, double decDegrees, double obliquity) {
    const double ra = raHours * units::degreesPerHour * ERFA_DD2R, dec = decDegrees * ERFA_DD2R;
    const double y = std::sin(ra) * std::cos(dec) * std::cos(obliquity) + std::sin(dec) * std::sin(obliquity);
    const double x = std::cos(ra) * std::cos(dec);
    return eraAnp(std::atan2(y, x)) * ERFA_DR2D;
}
}  // namespace

SampledSky::SampledSky(double fromDayCount, double toDayCount, double stepDays) {
    const double steps = std::ceil((toDayCount - fromDayCount) / stepDays);
    if (!std::isfinite(steps) || !(stepDays > 0.0) || !(steps >= 0.0) || steps > mostSamples) return;
    const int count = static_cast<int>(steps) + 1 + 2 * margin;
    step_ = stepDays;
    from_ = fromDayCount - margin * stepDays;
    values_.assign(static_cast<std::size_t>(count) * bodySlotTotal * seriesCount, 0.0);
    for (int i = 0; i < count; ++i) {
        const double t = from_ + step_ * i;
        const PreciseSky sky(dayCountEpoch, t);
        if (!sky.finite()) {
            values_.clear();
            return;
        }
        const double tt = t + deltaTSeconds(dayCountEpoch, t) / ERFA_DAYSEC;
        double dpsi = 0.0, deps = 0.0;
        eraNut00b(dayCountEpoch, tt, &dpsi, &deps);
        const double obliquity = eraObl06(dayCountEpoch, tt) + deps;
        for (int slot = 0; slot < bodySlotTotal; ++slot) {
            const SkyPlace place = sky.body(slot);
            const SkyPlace astrometric = sky.astrometric(slot);
            const double distance = sky.distanceAu(slot);
            double* v = &values_[(static_cast<std::size_t>(i) * bodySlotTotal + static_cast<std::size_t>(slot)) * seriesCount];
            v[raSeries] = place.raHours;
            v[decSeries] = place.decDegrees;
            v[longitudeSeries] = longitudeOf(place.raHours, place.decDegrees, obliquity);
            v[distanceSeries] = distance;
            const SkyVector p = scaled(unitVectorOf(astrometric.raHours, astrometric.decDegrees), distance);
            v[xSeries] = p.x;
            v[ySeries] = p.y;
            v[zSeries] = p.z;
            if (i > 0) {
                const double* before = v - bodySlotTotal * seriesCount;
                v[raSeries] = unwrapped(v[raSeries], before[raSeries], units::hoursPerTurn);
                v[longitudeSeries] = unwrapped(v[longitudeSeries], before[longitudeSeries], units::degreesPerTurn);
            }
        }
    }
    count_ = count;
}

double SampledSky::value(int slot, Series series, double dayCount) const {
    if (slot < 0 || slot >= bodySlotTotal) return std::nan("");
    // The six samples around the instant.
    return interpolatedAt<pointsEachSide>((dayCount - from_) / step_, count_,
                                          [&](int i) { return sample(i, slot, series); });
}

SampledPlace SampledSky::at(int slot, double dayCount) const {
    SampledPlace place;
    place.raHours = std::fmod(raHours(slot, dayCount), units::hoursPerTurn);
    if (place.raHours < 0.0) place.raHours += units::hoursPerTurn;
    place.decDegrees = decDegrees(slot, dayCount);
    place.longitudeDegrees = std::fmod(longitudeDegrees(slot, dayCount), units::degreesPerTurn);
    if (place.longitudeDegrees < 0.0) place.longitudeDegrees += units::degreesPerTurn;
    place.distanceAu = distanceAu(slot, dayCount);
    return place;
}

double SampledSky::separationDegrees(int slotA, int slotB, double dayCount) const {
    return degreesBetween(unitVectorOf(raHours(slotA, dayCount), decDegrees(slotA, dayCount)),
                          unitVectorOf(raHours(slotB, dayCount), decDegrees(slotB, dayCount)));
}

BodiesForFacts SampledSky::bodiesForFacts(double dayCount) const {
    BodiesForFacts bodies;
    bodies.julianDay = dayCountEpoch + dayCount;
    for (int slot = 0; slot < bodySlotTotal; ++slot)
        bodies.geocentric[slot] = {value(slot, xSeries, dayCount), value(slot, ySeries, dayCount),
                                   value(slot, zSeries, dayCount)};
    bodies.known = std::isfinite(bodies.geocentric[moonSlot].x);
    return bodies;
}
