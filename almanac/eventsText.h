#pragma once
// The almanac's events as a page for a reader and as tab-separated values for
// scripts, on a zone's clock (UT when the run names no place or zone).

#include <span>
#include <string>

#include "almanac/events.h"
#include "observer/civilTime.h"
#include "observer/timeZone.h"

// A line naming the dates (first and last, the days asked for) and the zone,
// then one line an event in time order: the local date and time to the
// minute with the zone's abbreviation, the event's name, and its bodies with
// the separation, the elongation or the Moon's distance where it has one.
std::string eventsText(std::span<const AlmanacEvent> events, const Zone& zone, const CivilTime& first,
                       const CivilTime& last);

// One row an event under a header: kind (always "event"), name, bodies
// ("Moon,Jupiter"), time (ISO 8601 with the zone's offset, to the minute) and
// separation_degrees (conjunctions and greatest elongations; else empty).
std::string eventsTsv(std::span<const AlmanacEvent> events, const Zone& zone);
