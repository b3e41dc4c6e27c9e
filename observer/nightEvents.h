#pragma once
// The night's events at a place, between local noon and the next local noon:
// sunset, the ends of civil, nautical and astronomical twilight, their starts
// again, sunrise, moonrise and moonset, in time order.

#include <array>

#include "observer/Observer.h"
#include "observer/ObserverModel.h"
#include "observer/PositionAt.h"

enum class NightEventKind {
    sunset,
    civilDusk,
    nauticalDusk,
    astronomicalDusk,
    astronomicalDawn,
    nauticalDawn,
    civilDawn,
    sunrise,
    moonrise,
    moonset,
};

// "sunset", "civil dusk", ..., "moonset".
const char* nightEventName(NightEventKind kind);

struct NightEvent {
    NightEventKind kind = NightEventKind::sunset;
    double dayCount = 0.0;  // UT, days since 1980 January 0.0
};

struct NightEvents {
    static constexpr int most = 32;
    std::array<NightEvent, most> events{};
    int count = 0;
};

// The events within [fromDayCount, toDayCount) UT seen from observer under
// model, the Sun's and the Moon's geocentric places of date from sun and moon.
NightEvents nightEvents(const ObserverModel& model, const Observer& observer, PositionAt sun, PositionAt moon,
                        double fromDayCount, double toDayCount);
