#pragma once
// The almanac's events over an interval of time, from the precise model's
// geocentric apparent places: the Moon's phases, the equinoxes and solstices,
// the conjunctions in right ascension of the planets with one another and
// with the Moon when closer than 5 degrees, the planets' oppositions and
// conjunctions with the Sun (in ecliptic longitude), the greatest elongations
// of Mercury and Venus, and the Moon's perigees and apogees. The planets are
// Mercury to Neptune; Pluto, at magnitude 14, is left out.

#include <string>
#include <vector>

enum class EventKind {
    newMoon,
    firstQuarter,
    fullMoon,
    lastQuarter,
    marchEquinox,
    juneSolstice,
    septemberEquinox,
    decemberSolstice,
    conjunction,
    opposition,
    greatestElongation,
    perigee,
    apogee,
};

// "new moon", "first quarter", ..., "March equinox", ..., "apogee".
const char* eventKindName(EventKind kind);

struct AlmanacEvent {
    EventKind kind = EventKind::newMoon;
    double dayCount = 0.0;  // UT, days since 1980 January 0.0
    // The bodies, by body-table slot (0 the Sun, 9 the Moon); second -1 for one.
    int first = 9, second = -1;
    // Conjunctions: the angle between the two; greatest elongations: the
    // elongation; not a number for the rest.
    double separationDegrees = 0.0;
    bool east = false;       // greatest elongation: east of the Sun (in the evening)
    double distanceAu = 0.0;  // perigee and apogee: the Moon's distance
};

// "Moon", "Moon,Jupiter", "Sun,Venus": the bodies as the tab-separated list names them.
std::string eventBodies(const AlmanacEvent& event);

// Conjunctions closer than this are listed, degrees.
constexpr double conjunctionLimitDegrees = 5.0;
// The longest interval searched, days: ten years.
constexpr double longestEventSpanDays = 3660.0;

struct AlmanacEvents {
    bool ok = false;
    std::vector<AlmanacEvent> events;  // in time order
};

// The events within [fromDayCount, toDayCount) UT; not ok for an interval
// that is empty, reversed, not finite or longer than longestEventSpanDays.
AlmanacEvents almanacEvents(double fromDayCount, double toDayCount);
