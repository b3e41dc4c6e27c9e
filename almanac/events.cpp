#include "almanac/events.h"

#include <algorithm>
#include <cmath>

#include "almanac/sampledSky.h"
#include "catalogue/BodyTable.h"
#include "ephemeris/units.h"
#include "names/skyNames.h"
#include "observer/crossings.h"

namespace {
// A day between samples; every event of the list is at least days apart from
// the next of its kind.
constexpr double sampleStepDays = 1.0;
constexpr double toleranceDays = 0.1 / 86400.0;
// The step of the slope of a quantity for its turning points, days.
constexpr double slopeStepDays = 0.01;
constexpr int mercurySlot = 1, venusSlot = 2, marsSlot = 3, neptuneSlot = 7;
constexpr double halfTurn = 180.0, quarterTurn = 90.0, turn = 360.0;
// A quantity reduced by whole turns that jumps by more than this between two
// samples went round, not through zero.
constexpr double largestStepFraction = 0.25;

double aroundZero(double value, double period) {
    double v = std::fmod(value, period);
    if (v < -period / 2.0) v += period;
    if (v >= period / 2.0) v -= period;
    return v;
}

struct Search {
    const SampledSky& sky;
    double from, to;
    std::vector<AlmanacEvent>& found;

    // Calls each(t) at every instant in [from, to) where f, reduced into half
    // a period either side of zero, passes zero (rising, falling or both).
    template <class F, class Each>
    void zeros(F f, double period, bool rising, bool falling, Each each) const {
        const auto g = [&](double t) { return aroundZero(f(t), period); };
        const ValueAt reduced = g;  // holds a reference to g
        double ta = sky.timeOf(0), fa = g(ta);
        for (int i = 1; i < sky.count(); ++i) {
            const double tb = sky.timeOf(i), fb = g(tb);
            const bool up = fa < 0.0 && fb >= 0.0, down = fa >= 0.0 && fb < 0.0;
            if (((up && rising) || (down && falling)) && std::fabs(fb - fa) < largestStepFraction * period) {
                const double t = refinedZero(reduced, ta, fa, tb, fb, toleranceDays);
                if (t >= from && t < to) each(t);
            }
            ta = tb;
            fa = fb;
        }
    }

    // Calls each(t, maximum) at every turning point of f in [from, to).
    template <class F, class Each>
    void turningPoints(F f, Each each) const {
        const auto slope = [&](double t) { return f(t + slopeStepDays) - f(t - slopeStepDays); };
        const ValueAt slopeAt = slope;  // holds a reference to slope
        // The first and last samples lie a step outside the interval: room for the slope.
        double ta = sky.timeOf(1), sa = slope(ta);
        for (int i = 2; i + 1 < sky.count(); ++i) {
            const double tb = sky.timeOf(i), sb = slope(tb);
            if ((sa < 0.0) != (sb < 0.0)) {
                const double t = refinedZero(slopeAt, ta, sa, tb, sb, toleranceDays);
                if (t >= from && t < to) each(t, sa >= 0.0);
            }
            ta = tb;
            sa = sb;
        }
    }

    void add(EventKind kind, double t, int first, int second = -1, double separation = std::nan("")) const {
        AlmanacEvent event;
        event.kind = kind;
        event.dayCount = t;
        event.first = first;
        event.second = second;
        event.separationDegrees = separation;
        found.push_back(event);
    }
};

void phasesAndSeasons(const Search& s) {
    constexpr EventKind phases[] = {EventKind::newMoon, EventKind::firstQuarter, EventKind::fullMoon,
                                    EventKind::lastQuarter};
    constexpr EventKind seasons[] = {EventKind::marchEquinox, EventKind::juneSolstice, EventKind::septemberEquinox,
                                     EventKind::decemberSolstice};
    for (int k = 0; k < 4; ++k) {
        const double target = quarterTurn * k;
        s.zeros([&](double t) { return s.sky.longitudeDegrees(moonSlot, t) - s.sky.longitudeDegrees(sunSlot, t) - target; },
                turn, true, false, [&](double t) { s.add(phases[k], t, moonSlot); });
        s.zeros([&](double t) { return s.sky.longitudeDegrees(sunSlot, t) - target; }, turn, true, false,
                [&](double t) { s.add(seasons[k], t, sunSlot); });
    }
}

void conjunctions(const Search& s) {
    // The Moon with each planet, then the planets with one another.
    const auto pair = [&](int a, int b) {
        s.zeros([&](double t) { return s.sky.raHours(a, t) - s.sky.raHours(b, t); }, units::hoursPerTurn, true, true,
                [&](double t) {
                    const double separation = s.sky.separationDegrees(a, b, t);
                    if (separation < conjunctionLimitDegrees) s.add(EventKind::conjunction, t, a, b, separation);
                });
    };
    for (int planet = mercurySlot; planet <= neptuneSlot; ++planet) pair(moonSlot, planet);
    for (int a = mercurySlot; a <= neptuneSlot; ++a)
        for (int b = a + 1; b <= neptuneSlot; ++b) pair(a, b);
}

void withTheSun(const Search& s) {
    for (int planet = mercurySlot; planet <= neptuneSlot; ++planet) {
        const auto fromSun = [&](double t) { return s.sky.longitudeDegrees(planet, t) - s.sky.longitudeDegrees(sunSlot, t); };
        s.zeros(fromSun, turn, true, true, [&](double t) {
            s.add(EventKind::conjunction, t, sunSlot, planet, s.sky.separationDegrees(sunSlot, planet, t));
        });
        if (planet >= marsSlot)
            s.zeros([&](double t) { return fromSun(t) - halfTurn; }, turn, true, true,
                    [&](double t) { s.add(EventKind::opposition, t, planet); });
        if (planet <= venusSlot)
            s.turningPoints([&](double t) { return s.sky.separationDegrees(sunSlot, planet, t); },
                            [&](double t, bool maximum) {
                                if (!maximum) return;
                                s.add(EventKind::greatestElongation, t, planet, -1,
                                      s.sky.separationDegrees(sunSlot, planet, t));
                                s.found.back().east = aroundZero(fromSun(t), turn) > 0.0;
                            });
    }
}

void perigeesAndApogees(const Search& s) {
    s.turningPoints([&](double t) { return s.sky.distanceAu(moonSlot, t); }, [&](double t, bool maximum) {
        s.add(maximum ? EventKind::apogee : EventKind::perigee, t, moonSlot);
        s.found.back().distanceAu = s.sky.distanceAu(moonSlot, t);
    });
}
}  // namespace

const char* eventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::newMoon: return "new moon";
        case EventKind::firstQuarter: return "first quarter";
        case EventKind::fullMoon: return "full moon";
        case EventKind::lastQuarter: return "last quarter";
        case EventKind::marchEquinox: return "March equinox";
        case EventKind::juneSolstice: return "June solstice";
        case EventKind::septemberEquinox: return "September equinox";
        case EventKind::decemberSolstice: return "December solstice";
        case EventKind::conjunction: return "conjunction";
        case EventKind::opposition: return "opposition";
        case EventKind::greatestElongation: return "greatest elongation";
        case EventKind::perigee: return "perigee";
        case EventKind::apogee: return "apogee";
    }
    return "";
}

std::string eventBodies(const AlmanacEvent& event) {
    std::string text = bodyName(static_cast<int16_t>(event.first));
    if (event.second >= 0) text += "," + std::string(bodyName(static_cast<int16_t>(event.second)));
    return text;
}

AlmanacEvents almanacEvents(double fromDayCount, double toDayCount) {
    AlmanacEvents result;
    const double span = toDayCount - fromDayCount;
    if (!std::isfinite(span) || !(span > 0.0) || span > longestEventSpanDays) return result;
    const SampledSky sky(fromDayCount, toDayCount, sampleStepDays);
    if (!sky.ok()) return result;
    const Search search{sky, fromDayCount, toDayCount, result.events};
    phasesAndSeasons(search);
    conjunctions(search);
    withTheSun(search);
    perigeesAndApogees(search);
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const AlmanacEvent& a, const AlmanacEvent& b) { return a.dayCount < b.dayCount; });
    result.ok = true;
    return result;
}
