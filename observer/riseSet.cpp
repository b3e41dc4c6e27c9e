/*
 * Finds rise, transit and set by sampling the interval and refining the sign changes.
 * riseTransitSet fills two rows at the same times, the height above the rising altitude and the
 * geocentric hour angle; zeroCrossings works on the first and refinedZero on the second. Both call
 * back for values between the samples, so each callback must compute the same quantity as its row.
 * Events at or after toDayCount are dropped.
 */
#include "observer/riseSet.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/units.h"
#include "observer/crossings.h"
#include "observer/parallax.h"
#include "observer/siderealTime.h"
#include "observer/standing.h"

namespace {
constexpr double moonRadiusKilometres = 1737.4;  // mean
constexpr double hoursPerHalfTurn = units::hoursPerTurn / 2.0;
}  // namespace

const char* riseSetNoteName(RiseSetNote note) {
    switch (note) {
        case RiseSetNote::circumpolar: return "circumpolar";
        case RiseSetNote::neverRises: return "never rises";
        case RiseSetNote::none: break;
    }
    return "";
}

double risingAltitudeDegrees(BodyKind kind, double topocentricDistanceAu) {
    switch (kind) {
        case BodyKind::sun: return sunRisingAltitudeDegrees;
        case BodyKind::moon: {
            // At 384400 km the semidiameter is arcsin(1737.4 / 384400) = 0.259 degrees, so the
            // Moon rises at -(0.567 + 0.259) = -0.826. Parallax is not added, because the altitude
            // compared with this is already topocentric.
            const double distance = topocentricDistanceAu > 0.0 ? topocentricDistanceAu : meanMoonDistanceAu;
            const double semidiameter = arcSin(moonRadiusKilometres / (distance * kilometresPerAu));
            return -(horizonRefractionDegrees + semidiameter * units::radiansToDegrees);
        }
        case BodyKind::starOrPlanet: break;
    }
    return -horizonRefractionDegrees;
}

double heightAboveRising(const ObserverModel& model, const Observer& observer, PositionAt path, BodyKind kind,
                         double dayCount) {
    const Standing s = standingOf(model, observer, path(dayCount), dayCount);
    return s.trueAltitudeDegrees - risingAltitudeDegrees(kind, s.topocentric.distanceAu);
}

RiseTransitSet riseTransitSet(const ObserverModel& model, const Observer& observer, PositionAt path, BodyKind kind,
                              double fromDayCount, double toDayCount) {
    RiseTransitSet result;
    Samples height = sampleTimes(fromDayCount, toDayCount, searchStepDays);
    if (height.count == 0) return result;
    // Copied for its times; the values are overwritten below.
    Samples hourAngle = height;
    // At the transit the parallax moves a body only in declination, so the
    // geocentric hour angle serves.
    auto hourAngleAt = [&](double t) {
        return hourAngleHours(localSiderealHoursAt(model, observer, t), path(t).raHours);
    };
    for (int i = 0; i < height.count; ++i) {
        const double t = height.timeOf(i);
        const SkyPosition place = path(t);
        const double lst = localSiderealHoursAt(model, observer, t);
        const Standing s = standingOf(model, observer, place, t);
        // Must stay the same expression as heightAboveRising, which refines the crossings found in
        // this row.
        height.values[static_cast<std::size_t>(i)] =
            s.trueAltitudeDegrees - risingAltitudeDegrees(kind, s.topocentric.distanceAu);
        hourAngle.values[static_cast<std::size_t>(i)] = hourAngleHours(lst, place.raHours);
    }

    auto heightAt = [&](double t) { return heightAboveRising(model, observer, path, kind, t); };
    const Crossings crossings = zeroCrossings(height, heightAt, grazeMarginDegrees, searchToleranceDays);
    for (int i = 0; i < crossings.count; ++i) {
        const Crossing& c = crossings.at[static_cast<std::size_t>(i)];
        if (!(c.dayCount < toDayCount)) continue;  // the last sample closes an interval open at its end
        std::optional<double>& event = c.rising ? result.rise : result.set;
        // Keeps the first of each kind, which is the earliest as long as the crossings are listed
        // in time order.
        if (!event) event = c.dayCount;
    }
    // Mixed signs without an event, as when the one crossing falls at toDayCount, leave the note
    // at none. So does a height that is not a number, which fails both tests.
    if (!result.rise && !result.set) {
        bool above = true, belowAll = true;
        for (int i = 0; i < height.count; ++i) {
            const double v = height.values[static_cast<std::size_t>(i)];
            above = above && v >= 0.0;
            belowAll = belowAll && v < 0.0;
        }
        if (above) result.note = RiseSetNote::circumpolar;
        if (belowAll) result.note = RiseSetNote::neverRises;
    }

    // The hour angle grows through zero at the upper transit and jumps from
    // +12 to -12 hours at the lower one.
    for (int j = 0; j + 1 < hourAngle.count && !result.transit; ++j) {
        const double fa = hourAngle.values[static_cast<std::size_t>(j)];
        const double fb = hourAngle.values[static_cast<std::size_t>(j + 1)];
        // Samples an hour apart differ by about one hour: -0.4 to 0.6 is an upper transit. The
        // lower one, 11.6 to -11.4, fails on the sign of fa, and a step up of 12 hours or more is
        // a wrap, not a passage through zero.
        if (!(fa < 0.0 && fb >= 0.0 && fb - fa < hoursPerHalfTurn)) continue;
        const double t = refinedZero(hourAngleAt, hourAngle.timeOf(j), fa, hourAngle.timeOf(j + 1), fb,
                                     searchToleranceDays);
        if (t < toDayCount) result.transit = t;
    }
    return result;
}
