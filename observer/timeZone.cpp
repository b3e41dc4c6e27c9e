#include "observer/timeZone.h"

#include <date/tz.h>
// ptz.h names hh_mm_ss with both date and std::chrono in use, which C++20
// makes ambiguous; this declaration is found first.
namespace Posix {
using date::hh_mm_ss;
}
#include <date/ptz.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "names/closestNames.h"
#include "observer/tzifFooter.h"

namespace {
// Where Debian's tzdata puts the compiled zones, as the library finds them.
constexpr const char* zoneDirectory = "/usr/share/zoneinfo/";
constexpr std::size_t largestZoneFile = 1 << 16;  // bytes; the largest is under 4 KB
constexpr long long secondsPerDay = 86400;
constexpr int noonHour = 12;
// The library marks the last change's rule as lasting to the year 32767; any
// rule past the last year that a date may name is that one.
constexpr int lastYear = 9999;

using SysSeconds = date::sys_seconds;
using LocalSeconds = date::local_seconds;
using std::chrono::seconds;

const SysSeconds endOfDates{date::sys_days{date::year{lastYear} / 12 / 31}};

std::string readZoneFile(const std::string& name) {
    std::string contents;
    const std::string path = zoneDirectory + name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return contents;
    contents.resize(largestZoneFile);
    const std::size_t read = std::fread(contents.data(), 1, contents.size(), file);
    std::fclose(file);
    contents.resize(read < largestZoneFile ? read : 0);
    return contents;
}

std::shared_ptr<const Posix::time_zone> ruleBeyond(const std::string& name) {
    const std::string contents = readZoneFile(name);
    const std::string_view footer = tzifFooter(contents);
    if (footer.empty()) return nullptr;
    try {
        return std::make_shared<const Posix::time_zone>(footer);
    } catch (...) {
        return nullptr;  // a rule the library cannot read: the last listed change holds
    }
}

// Printable for a message: other bytes as "?".
std::string shown(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c < ' ' || c > '~') c = '?';
    }
    return s;
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerCase(a[i]) != lowerCase(b[i])) return false;
    }
    return true;
}

date::sys_info infoAt(const Zone& zone, SysSeconds at) {
    date::sys_info info = zone.rules->get_info(at);
    if (zone.beyond && info.end > endOfDates) info = zone.beyond->get_info(at);
    return info;
}

date::local_info infoAt(const Zone& zone, LocalSeconds at) {
    date::local_info info = zone.rules->get_info(at);
    if (zone.beyond && info.result == date::local_info::unique && info.first.end > endOfDates) {
        info = zone.beyond->get_info(at);
    }
    return info;
}

ZoneTime universalTime(long long utSeconds) { return {civilOfSeconds(utSeconds), 0, "UT"}; }

// "02:00 CET": the clock of info at the UT instant of a change.
std::string clockAtChange(SysSeconds change, const date::sys_info& info) {
    const CivilTime c = civilOfSeconds((change.time_since_epoch() + info.offset).count());
    return clockText(c) + " " + info.abbrev;
}

const char* const outsideDates = "not a date and time from the year 1 to 9999";
const char* const unreadable = "the time-zone database cannot be read";
}  // namespace

ZoneFound findZone(std::string_view name) {
    ZoneFound found;
    try {
        const date::tzdb& db = date::get_tzdb();
        // Looked up in the list, never opened by the given name, so that no
        // name reaches a file outside the database.
        const auto at = std::lower_bound(db.zones.begin(), db.zones.end(), name,
                                         [](const date::time_zone& z, std::string_view n) { return z.name() < n; });
        const date::time_zone* zone = at != db.zones.end() && at->name() == name ? &*at : nullptr;
        for (auto z = db.zones.begin(); !zone && z != db.zones.end(); ++z) {
            if (sameIgnoringCase(z->name(), name)) zone = &*z;
        }
        if (!zone) {
            std::vector<std::string> names;
            names.reserve(db.zones.size());
            for (const date::time_zone& z : db.zones) names.push_back(z.name());
            found.reason = "unknown time zone '" + shown(name) + "'";
            const std::vector<std::string> near = closestNames(name, names);
            if (!near.empty()) found.reason += "; did you mean " + joinedAlternatives(near) + "?";
            return found;
        }
        found.zone.name = zone->name();
        found.zone.rules = zone;
        found.zone.beyond = ruleBeyond(found.zone.name);
        zone->get_info(SysSeconds{});  // reads the zone's file now, where a failure can be told
        found.ok = true;
    } catch (...) {
        found = ZoneFound{};
        found.reason = unreadable;
    }
    return found;
}

ZoneTimeFound zoneTimeAt(const Zone& zone, long long utSeconds) {
    ZoneTimeFound found;
    if (!isWithinDates(utSeconds)) {
        found.reason = outsideDates;
        return found;
    }
    if (!zone.rules) {
        found.time = universalTime(utSeconds);
        found.ok = true;
        return found;
    }
    try {
        const date::sys_info info = infoAt(zone, SysSeconds{seconds{utSeconds}});
        const long long offset = info.offset.count();
        found.time = {civilOfSeconds(utSeconds + offset), static_cast<int>(offset), info.abbrev};
        found.ok = true;
    } catch (...) {
        found = ZoneTimeFound{};
        found.reason = unreadable;
    }
    return found;
}

LocalInstant utOfLocal(const Zone& zone, const CivilTime& local) {
    LocalInstant instant;
    if (!isValidCivil(local)) {
        instant.reason = outsideDates;
        return instant;
    }
    const long long localSeconds = secondsOfCivil(local);
    if (!zone.rules) {
        instant.utSeconds = localSeconds;
        instant.ok = true;
        return instant;
    }
    try {
        const date::local_info info = infoAt(zone, LocalSeconds{seconds{localSeconds}});
        const std::string when = isoDateText(local) + " " + clockText(local);
        switch (info.result) {
            case date::local_info::unique:
                instant.utSeconds = localSeconds - info.first.offset.count();
                instant.ok = true;
                break;
            case date::local_info::nonexistent:
                instant.reason = when + " does not exist in " + zone.name + ": clocks went from " +
                                 clockAtChange(info.first.end, info.first) + " to " +
                                 clockAtChange(info.first.end, info.second);
                break;
            case date::local_info::ambiguous:
                instant.utSeconds = localSeconds - info.first.offset.count();
                instant.ok = true;
                instant.repeated = true;
                instant.note = when + " occurs twice in " + zone.name + " (clocks went back from " +
                               clockAtChange(info.first.end, info.first) + " to " +
                               clockAtChange(info.first.end, info.second) + "); the first, in " + info.first.abbrev +
                               ", is taken";
                break;
        }
    } catch (...) {
        instant = LocalInstant{};
        instant.reason = unreadable;
    }
    return instant;
}

namespace {
// The first instant at which the zone's clock reads local or later: the one
// it names, the first of two, or the change that skips it. False when the
// database fails.
bool firstInstantFrom(const Zone& zone, const CivilTime& local, long long& utSeconds) {
    const long long localSeconds = secondsOfCivil(local);
    if (!zone.rules) {
        utSeconds = localSeconds;
        return true;
    }
    try {
        const date::local_info info = infoAt(zone, LocalSeconds{seconds{localSeconds}});
        utSeconds = info.result == date::local_info::nonexistent ? info.first.end.time_since_epoch().count()
                                                                  : localSeconds - info.first.offset.count();
        return true;
    } catch (...) {
        return false;
    }
}

// From the local clock time first of one date to the same time of the next.
LocalSpan spanFrom(const Zone& zone, const CivilTime& first) {
    LocalSpan span;
    if (!isValidCivil(first)) {
        span.reason = outsideDates;
        return span;
    }
    CivilTime next = civilOfSeconds(secondsOfCivil({first.year, first.month, first.day, 0, 0, 0}) + secondsPerDay);
    next.hour = first.hour;
    if (!isValidCivil(next)) {
        span.reason = outsideDates;
    } else if (!firstInstantFrom(zone, first, span.fromSeconds) || !firstInstantFrom(zone, next, span.toSeconds)) {
        span.reason = unreadable;
    } else {
        span.ok = true;
    }
    return span;
}
}  // namespace

LocalSpan localDate(const Zone& zone, int year, int month, int day) { return spanFrom(zone, {year, month, day, 0, 0, 0}); }

LocalSpan localNight(const Zone& zone, int year, int month, int day) {
    return spanFrom(zone, {year, month, day, noonHour, 0, 0});
}
