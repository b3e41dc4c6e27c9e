#include "observer/nightEvents.h"

#include "observer/crossings.h"
#include "observer/riseSet.h"
#include "observer/standing.h"

namespace {
// The Sun's centre at each: the horizon for its upper limb, then the ends of
// civil, nautical and astronomical twilight; degrees.
struct SunLevel {
    double altitudeDegrees;
    NightEventKind falling, rising;
};
constexpr SunLevel sunLevels[] = {
    {sunRisingAltitudeDegrees, NightEventKind::sunset, NightEventKind::sunrise},
    {-6.0, NightEventKind::civilDusk, NightEventKind::civilDawn},
    {-12.0, NightEventKind::nauticalDusk, NightEventKind::nauticalDawn},
    {-18.0, NightEventKind::astronomicalDusk, NightEventKind::astronomicalDawn},
};

constexpr const char* eventNames[] = {
    "sunset",     "civil dusk",   "nautical dusk", "astronomical dusk", "astronomical dawn",
    "nautical dawn", "civil dawn", "sunrise",       "moonrise",          "moonset",
};

void add(NightEvents& night, NightEventKind kind, double dayCount) {
    if (night.count >= NightEvents::most) return;
    // Into time order as it comes; there are a dozen at most.
    int i = night.count++;
    while (i > 0 && night.events[static_cast<std::size_t>(i - 1)].dayCount > dayCount) {
        night.events[static_cast<std::size_t>(i)] = night.events[static_cast<std::size_t>(i - 1)];
        --i;
    }
    night.events[static_cast<std::size_t>(i)] = {kind, dayCount};
}

void addCrossings(NightEvents& night, const Crossings& found, double toDayCount, NightEventKind falling,
                  NightEventKind rising) {
    for (int i = 0; i < found.count; ++i) {
        const Crossing& c = found.at[static_cast<std::size_t>(i)];
        if (c.dayCount < toDayCount) add(night, c.rising ? rising : falling, c.dayCount);
    }
}
}  // namespace

const char* nightEventName(NightEventKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < std::size(eventNames) ? eventNames[i] : "";
}

NightEvents nightEvents(const ObserverModel& model, const Observer& observer, PositionAt sun, PositionAt moon,
                        double fromDayCount, double toDayCount) {
    NightEvents night;
    Samples sunAltitude = sampleTimes(fromDayCount, toDayCount, searchStepDays);
    Samples moonHeight = sunAltitude;
    for (int i = 0; i < sunAltitude.count; ++i) {
        const double t = sunAltitude.timeOf(i);
        sunAltitude.values[static_cast<std::size_t>(i)] = standingOf(model, observer, sun(t), t).trueAltitudeDegrees;
        moonHeight.values[static_cast<std::size_t>(i)] = heightAboveRising(model, observer, moon, BodyKind::moon, t);
    }

    for (const SunLevel& level : sunLevels) {
        const double altitude = level.altitudeDegrees;
        Samples height = sunAltitude;
        for (int i = 0; i < height.count; ++i) height.values[static_cast<std::size_t>(i)] -= altitude;
        auto heightAt = [&](double t) { return standingOf(model, observer, sun(t), t).trueAltitudeDegrees - altitude; };
        addCrossings(night, zeroCrossings(height, heightAt, grazeMarginDegrees, searchToleranceDays), toDayCount,
                     level.falling, level.rising);
    }

    auto moonAt = [&](double t) { return heightAboveRising(model, observer, moon, BodyKind::moon, t); };
    addCrossings(night, zeroCrossings(moonHeight, moonAt, grazeMarginDegrees, searchToleranceDays), toDayCount,
                 NightEventKind::moonset, NightEventKind::moonrise);
    return night;
}
