#pragma once
// The time of a request once a place or a zone is given: "now", a local
// clock time ("21:00", "21:00:30"), or a UT one marked so ("21:00Z",
// "21:00 UT", "21:00UTC").

#include <string>
#include <string_view>

enum class TimeKind { now, universal, local };

struct ObserverTime {
    bool ok = false;
    TimeKind kind = TimeKind::local;
    int secondsOfDay = 0;  // 0..86399; 0 for now
    std::string reason;    // when not ok: why, in a few words
};

// Reads text; a clock time as the time of day is read without a place
// (request/readValues.h), letters in any case.
ObserverTime readObserverTime(std::string_view text);
