#pragma once
// The instant a request names once a place or a zone is given: its date and
// time read on the zone's clock, a time marked UT read on UT, or now.

#include <string>

#include "observer/readObserverTime.h"
#include "observer/timeZone.h"

struct ObserverInstant {
    bool ok = false;
    long long utSeconds = 0;  // whole seconds from 1970 January 1, 0h UT
    std::string note;         // a local time that occurs twice: which was taken
    std::string reason;       // when not ok: why
};

// The instant of time on the date year-month-day: on zone's clock for a
// local time, on UT for a UT one, and nowUtSeconds (the present, which the
// caller reads) for now, whatever the date.
ObserverInstant observerInstant(const Zone& zone, int year, int month, int day, const ObserverTime& time,
                                long long nowUtSeconds);
