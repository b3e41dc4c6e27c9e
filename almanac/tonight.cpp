#include "almanac/tonight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "almanac/bodyFacts.h"
#include "almanac/sampledSiderealTime.h"
#include "almanac/sampledSky.h"
#include "display/moonPhase.h"
#include "names/skyNames.h"
#include "observer/civilTime.h"
#include "observer/crossings.h"
#include "observer/localTimeText.h"
#include "observer/nightEvents.h"
#include "observer/standing.h"
#include "precise/PreciseModel.h"
#include "precise/preciseSky.h"

namespace {
// The night's sky is sampled two hours apart; its searches step at most 20 minutes.
constexpr double skyStepDays = 2.0 / 24.0;
constexpr double searchStep = 20.0 / 1440.0;
constexpr double toleranceDays = 1.0 / 86400.0;
constexpr double grazeDegrees = 0.1;
constexpr double civilTwilightDegrees = -6.0;
constexpr int mercurySlot = 1, neptuneSlot = 7;

struct NightSky {
    const SampledSky& sky;
    const Observer& observer;
    const ObserverModel& model;

    SkyPosition positionOf(int slot, double t) const {
        const SampledPlace p = sky.at(slot, t);
        return {p.raHours, p.decDegrees, p.distanceAu};
    }
    Standing standing(int slot, double t) const {
        return standingOf(model, observer, positionOf(slot, t), t);
    }
    double altitude(int slot, double t) const { return standing(slot, t).altitudeDegrees; }
};

// The instant in [a, b] where f is greatest, by golden section.
template <class F>
double highestIn(F f, double a, double b) {
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double c = b - ratio * (b - a), d = a + ratio * (b - a);
    double fc = f(c), fd = f(d);
    while (b - a > toleranceDays) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - ratio * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + ratio * (b - a);
            fd = f(d);
        }
    }
    return (a + b) / 2.0;
}

// The highest instant of f over [a, b]: its largest sample, refined between
// the samples either side.
template <class F>
double highestOver(F f, double a, double b) {
    const Samples s = sampleTimes(a, b, searchStep);
    if (s.count == 0) return a;
    int top = 0;
    double topValue = -INFINITY;
    for (int i = 0; i < s.count; ++i) {
        const double v = f(s.timeOf(i));
        if (v > topValue) {
            topValue = v;
            top = i;
        }
    }
    return highestIn(f, s.timeOf(std::max(0, top - 1)), s.timeOf(std::min(s.count - 1, top + 1)));
}

// The stretches of [a, b] over which f is at or above zero.
template <class F>
std::vector<std::pair<double, double>> stretchesAbove(F f, double a, double b) {
    std::vector<std::pair<double, double>> out;
    Samples s = sampleTimes(a, b, searchStep);
    if (s.count == 0) return out;
    for (int i = 0; i < s.count; ++i) s.values[static_cast<std::size_t>(i)] = f(s.timeOf(i));
    const ValueAt at = f;  // holds a reference to f
    const Crossings found = zeroCrossings(s, at, grazeDegrees, toleranceDays);
    bool open = s.values[0] >= 0.0;
    double start = a;
    for (int i = 0; i < found.count; ++i) {
        const Crossing& c = found.at[static_cast<std::size_t>(i)];
        if (c.rising) {
            open = true;
            start = c.dayCount;
        } else if (open) {
            out.emplace_back(start, c.dayCount);
            open = false;
        }
    }
    if (open && f(b) >= 0.0) out.emplace_back(start, b);
    return out;
}

void addFacts(TonightRow& row, int slot, const SampledSky& sky, double t, const ConstellationBoundaries* boundaries) {
    const BodyFacts facts = factsOf(slot, sky.bodiesForFacts(t), boundaries);
    row.magnitude = facts.magnitude;
    row.illuminatedPercent = facts.illuminated * 100.0;
    row.constellation = facts.constellation.data();
}

void addTheMoon(TonightReport& report, const NightEvents& night, const NightSky& n,
                const ConstellationBoundaries* boundaries) {
    TonightRow row;
    row.kind = TonightKind::moon;
    row.name = bodyName(moonSlot);
    for (int i = 0; i < night.count; ++i) {
        const NightEvent& e = night.events[static_cast<std::size_t>(i)];
        if (e.kind == NightEventKind::moonrise && !row.time) row.time = e.dayCount;
        if (e.kind == NightEventKind::moonset && !row.until) row.until = e.dayCount;
    }
    double factsAt = report.fromDayCount;
    if (report.darkFrom && report.darkUntil) {
        const auto height = [&](double t) { return n.altitude(moonSlot, t); };
        const double best = highestOver(height, *report.darkFrom, *report.darkUntil);
        const Standing s = n.standing(moonSlot, best);
        if (s.altitudeDegrees > 0.0) {
            row.best = best;
            row.altitudeDegrees = s.altitudeDegrees;
            row.azimuthDegrees = s.azimuthDegrees;
        }
        factsAt = best;
    }
    addFacts(row, moonSlot, n.sky, factsAt, boundaries);
    const SampledPlace moon = n.sky.at(moonSlot, factsAt), sun = n.sky.at(sunSlot, factsAt);
    if (const auto phase = moonPhaseNamed(moon.longitudeDegrees - sun.longitudeDegrees)) report.moonPhase = moonPhaseName(*phase);
    report.rows.push_back(row);
}

void addPlanets(TonightReport& report, const NightSky& n, const ConstellationBoundaries* boundaries) {
    for (int slot = mercurySlot; slot <= neptuneSlot; ++slot) {
        const auto above = [&](double t) { return n.altitude(slot, t) - planetAltitudeDegrees; };
        for (const auto& [from, until] : stretchesAbove(above, *report.darkFrom, *report.darkUntil)) {
            TonightRow row;
            row.kind = TonightKind::planet;
            row.name = bodyName(static_cast<int16_t>(slot));
            row.time = from;
            row.until = until;
            const double best = highestOver(above, from, until);
            const Standing s = n.standing(slot, best);
            row.best = best;
            row.altitudeDegrees = s.altitudeDegrees;
            row.azimuthDegrees = s.azimuthDegrees;
            addFacts(row, slot, n.sky, best, boundaries);
            report.rows.push_back(row);
        }
    }
}

void addConstellations(TonightReport& report, const NightSky& n, std::span<const Constellation> constellations) {
    const double middle = (*report.darkFrom + *report.darkUntil) / 2.0;
    const PreciseSky sky(dayCountEpoch, middle);
    std::vector<TonightRow> high;
    for (const Constellation& c : constellations) {
        const SkyPlace place = sky.star(c.raHours, c.decDegrees);
        const Standing s = standingOf(n.model, n.observer, {place.raHours, place.decDegrees, 0.0}, middle);
        if (!(s.altitudeDegrees > constellationAltitudeDegrees)) continue;
        TonightRow row;
        row.kind = TonightKind::constellation;
        row.name = c.name;
        row.time = middle;
        row.altitudeDegrees = s.altitudeDegrees;
        row.azimuthDegrees = s.azimuthDegrees;
        row.constellation = c.abbreviation;
        high.push_back(row);
    }
    std::stable_sort(high.begin(), high.end(),
                     [](const TonightRow& a, const TonightRow& b) { return a.altitudeDegrees > b.altitudeDegrees; });
    report.rows.insert(report.rows.end(), high.begin(), high.end());
}

}  // namespace

TonightReport tonightReport(const Observer& observer, const Zone& zone, int year, int month, int day,
                            std::span<const Constellation> constellations, const ConstellationBoundaries* boundaries) {
    TonightReport report;
    const LocalSpan span = localNight(zone, year, month, day);
    if (!span.ok) {
        report.reason = span.reason;
        return report;
    }
    report.fromDayCount = dayCountOfSeconds(span.fromSeconds);
    report.toDayCount = dayCountOfSeconds(span.toSeconds);
    const SampledSky sky(report.fromDayCount, report.toDayCount, skyStepDays);
    if (!sky.ok()) {
        report.reason = "the precise model has no sky for that night";
        return report;
    }
    const SampledSiderealModel model(report.fromDayCount, report.toDayCount);
    const NightSky n{sky, observer, model};
    const auto sunAt = [&](double t) { return n.positionOf(sunSlot, t); };
    const auto moonAt = [&](double t) { return n.positionOf(moonSlot, t); };
    const NightEvents night =
        nightEvents(model, observer, sunAt, moonAt, report.fromDayCount, report.toDayCount);

    bool sunset = false, sunrise = false;
    for (int i = 0; i < night.count; ++i) {
        const NightEvent& e = night.events[static_cast<std::size_t>(i)];
        if (e.kind == NightEventKind::moonrise || e.kind == NightEventKind::moonset) continue;
        sunset = sunset || e.kind == NightEventKind::sunset;
        sunrise = sunrise || e.kind == NightEventKind::sunrise;
        if (e.kind == NightEventKind::civilDusk && !report.darkFrom) report.darkFrom = e.dayCount;
        if (e.kind == NightEventKind::civilDawn && !report.darkUntil && (!report.darkFrom || e.dayCount > *report.darkFrom))
            report.darkUntil = e.dayCount;
        TonightRow row;
        row.name = nightEventName(e.kind);
        row.time = e.dayCount;
        report.rows.push_back(row);
    }
    // Dark at either end of the span: the dark hours run from or to it.
    const auto sunHeight = [&](double t) { return standingOf(model, observer, sunAt(t), t).trueAltitudeDegrees; };
    if (!report.darkFrom && sunHeight(report.fromDayCount) < civilTwilightDegrees) report.darkFrom = report.fromDayCount;
    if (report.darkFrom && !report.darkUntil && sunHeight(report.toDayCount) < civilTwilightDegrees)
        report.darkUntil = report.toDayCount;
    if (!(report.darkFrom && report.darkUntil)) report.darkFrom.reset(), report.darkUntil.reset();
    report.sunStaysUp = !sunset && sunHeight(report.fromDayCount) > 0.0;
    report.sunStaysDown = !sunrise && !sunset && !report.sunStaysUp;

    addTheMoon(report, night, n, boundaries);
    if (report.darkFrom) {
        addPlanets(report, n, boundaries);
        addConstellations(report, n, constellations);
    }
    report.ok = true;
    return report;
}
