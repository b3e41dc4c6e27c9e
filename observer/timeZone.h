#pragma once
// Local civil time in a zone of the system's time-zone database
// (/usr/share/zoneinfo), through Howard Hinnant's date/tz library: finding a
// zone by its IANA name, and turning local clock times into UT instants and
// back, with the changes to and from daylight saving. Instants are whole
// seconds from 1970 January 1, 0h UT. Nothing here throws.

#include <memory>
#include <string>
#include <string_view>

#include "observer/civilTime.h"

namespace date {
class time_zone;
}
namespace Posix {
class time_zone;
}

// A zone of the database, or UT itself (the zone of a run that names none).
struct Zone {
    std::string name = "UT";
    const date::time_zone* rules = nullptr;  // none for UT
    // The zone file's rule for the times after its last listed change (the
    // library reads only the list, which ends in 2037).
    std::shared_ptr<const Posix::time_zone> beyond;
};

struct ZoneFound {
    bool ok = false;
    Zone zone;
    std::string reason;  // when not ok: "unknown time zone 'Europe/Berln'; did you mean Europe/Berlin?"
};

// The zone of that name, "Europe/Berlin", "UTC" (letters in any case when
// the name is otherwise exact). Reads the database on first use.
ZoneFound findZone(std::string_view name);

struct ZoneTimeFound {
    bool ok = false;
    ZoneTime time;
    std::string reason;
};

// The zone's clock at the UT instant utSeconds.
ZoneTimeFound zoneTimeAt(const Zone& zone, long long utSeconds);

struct LocalInstant {
    bool ok = false;
    long long utSeconds = 0;
    // The clock read local twice (the clocks went back); the first is taken,
    // and note says so.
    bool repeated = false;
    std::string note;
    // When not ok: "2027-03-28 02:30 does not exist in Europe/Berlin: clocks
    // went from 02:00 CET to 03:00 CEST".
    std::string reason;
};

// The UT instant at which the zone's clock reads local.
LocalInstant utOfLocal(const Zone& zone, const CivilTime& local);

struct LocalSpan {
    bool ok = false;
    long long fromSeconds = 0;  // UT, the first instant of the span
    long long toSeconds = 0;    // UT, the first instant after it
    std::string reason;
};

// The local date year-month-day, from its first instant (midnight, or the
// change that skips it) to the next date's.
LocalSpan localDate(const Zone& zone, int year, int month, int day);

// From noon of the local date to noon of the next: the span of its night.
LocalSpan localNight(const Zone& zone, int year, int month, int day);
