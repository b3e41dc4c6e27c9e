// The zone functions of observer/timeZone.h for UT alone, in the program
// linked statically, which cannot link the zone database's library: a run that
// names a zone is handed to the program linked dynamically before it gets
// here (platform/modules/moduleLoader.h), so that a zone asked for here is
// one that program could not take.
#include "observer/timeZone.h"

namespace {
constexpr long long secondsPerDay = 86400;
constexpr int noonHour = 12;

const char* const outsideDates = "not a date and time from the year 1 to 9999";
const char* const noDatabase = "the time-zone database is read by nocta-display, which could not be started";

LocalSpan spanFrom(const CivilTime& first) {
    LocalSpan span;
    CivilTime next = first;
    if (isValidCivil(first)) {
        next = civilOfSeconds(secondsOfCivil({first.year, first.month, first.day, 0, 0, 0}) + secondsPerDay);
        next.hour = first.hour;
    }
    if (!isValidCivil(first) || !isValidCivil(next)) {
        span.reason = outsideDates;
        return span;
    }
    span.fromSeconds = secondsOfCivil(first);
    span.toSeconds = secondsOfCivil(next);
    span.ok = true;
    return span;
}
}  // namespace

ZoneFound findZone(std::string_view) {
    ZoneFound found;
    found.reason = noDatabase;
    return found;
}

ZoneTimeFound zoneTimeAt(const Zone& zone, long long utSeconds) {
    ZoneTimeFound found;
    if (!isWithinDates(utSeconds)) found.reason = outsideDates;
    else if (zone.rules != nullptr) found.reason = noDatabase;
    else found = {true, {civilOfSeconds(utSeconds), 0, "UT"}, ""};
    return found;
}

LocalInstant utOfLocal(const Zone& zone, const CivilTime& local) {
    LocalInstant instant;
    if (!isValidCivil(local)) {
        instant.reason = outsideDates;
    } else if (zone.rules != nullptr) {
        instant.reason = noDatabase;
    } else {
        instant.utSeconds = secondsOfCivil(local);
        instant.ok = true;
    }
    return instant;
}

LocalSpan localDate(const Zone& zone, int year, int month, int day) {
    if (zone.rules != nullptr) return {false, 0, 0, noDatabase};
    return spanFrom({year, month, day, 0, 0, 0});
}

LocalSpan localNight(const Zone& zone, int year, int month, int day) {
    if (zone.rules != nullptr) return {false, 0, 0, noDatabase};
    return spanFrom({year, month, day, noonHour, 0, 0});
}
