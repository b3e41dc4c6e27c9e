#pragma once
// Local times as a list and a map show them.

#include <string>
#include <string_view>

#include "observer/civilTime.h"

// ISO 8601 local time with its offset, both to the nearest minute, for the UT
// instant utSeconds (whole seconds since 1970 January 1) on a clock
// offsetSeconds ahead of UT: "2027-01-03T16:05+01:00". The text names the
// instant to the minute even where the offset had seconds of its own. Empty
// for an instant outside the years 1 to 9999 or an offset of a day or more.
std::string isoLocalText(long long utSeconds, int offsetSeconds);

// "1/3/2027": month, day and year, as the map's line writes a date.
std::string mapDateText(const CivilTime& civil);

// The map's line for a place: "Berlin, 1/3/2027 21:00 CET (20:00 UT)", the UT
// date added where it is not the local one, the place left out when empty.
std::string placeLineText(std::string_view place, const ZoneTime& local, long long utSeconds);
