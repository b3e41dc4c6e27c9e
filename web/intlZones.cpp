// The zone functions of observer/timeZone.h in the web page, which has no zone
// database of its own: the browser's Intl time-zone support gives a zone's
// offset from UT and its short name at an instant, and the rest (the instant a
// local clock reads, the changes that skip or repeat an hour) is worked out
// from those as the program works it out from the database. Zone names are
// the browser's canonical IANA names; the short names are its English ones
// ("GMT+1" where the database says "CET").
#include <emscripten.h>

#include <string>
#include <vector>

#include "names/closestNames.h"
#include "observer/timeZone.h"

namespace {
// The browser's formatter of each zone, kept: making one takes far longer
// than using it.
EM_JS(int, pageZoneName, (const char* name, char* canonical, int size), {
    const zone = UTF8ToString(name);
    try {
        const format = new Intl.DateTimeFormat('en-US', { timeZone: zone });
        stringToUTF8(format.resolvedOptions().timeZone, canonical, size);
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_JS(int, pageZoneNames, (char* names, int size), {
    const all = typeof Intl.supportedValuesOf === 'function' ? Intl.supportedValuesOf('timeZone') : [];
    const text = all.join('\n');
    if (lengthBytesUTF8(text) + 1 > size) return 0;
    stringToUTF8(text, names, size);
    return 1;
});
// The zone's clock at the instant, in seconds ahead of UT, and its short name.
EM_JS(double, pageZoneOffset, (const char* name, double utMilliseconds), {
    const zone = UTF8ToString(name);
    if (!globalThis.noctaZoneFormats) globalThis.noctaZoneFormats = new Map();
    let format = globalThis.noctaZoneFormats.get(zone);
    if (format === undefined) {
        format = new Intl.DateTimeFormat('en-US', { timeZone: zone, hourCycle: 'h23', era: 'short', year: 'numeric',
                                                    month: 'numeric', day: 'numeric', hour: 'numeric',
                                                    minute: 'numeric', second: 'numeric' });
        globalThis.noctaZoneFormats.set(zone, format);
    }
    const parts = {};
    for (const part of format.formatToParts(new Date(utMilliseconds))) parts[part.type] = part.value;
    const year = parts.era === 'BC' || parts.era === 'B' ? 1 - Number(parts.year) : Number(parts.year);
    const local = new Date(0);
    local.setUTCFullYear(year, Number(parts.month) - 1, Number(parts.day));
    local.setUTCHours(Number(parts.hour), Number(parts.minute), Number(parts.second), 0);
    return Math.round((local.getTime() - Math.floor(utMilliseconds / 1000) * 1000) / 1000);
});
EM_JS(void, pageZoneAbbreviation, (const char* name, double utMilliseconds, char* abbreviation, int size), {
    const zone = UTF8ToString(name);
    if (!globalThis.noctaZoneNameFormats) globalThis.noctaZoneNameFormats = new Map();
    let format = globalThis.noctaZoneNameFormats.get(zone);
    if (format === undefined) {
        format = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'short' });
        globalThis.noctaZoneNameFormats.set(zone, format);
    }
    const part = format.formatToParts(new Date(utMilliseconds)).find((p) => p.type === 'timeZoneName');
    stringToUTF8(part === undefined ? zone : part.value, abbreviation, size);
});

constexpr long long secondsPerDay = 86400;
constexpr int noonHour = 12;
constexpr double millisecondsPerSecond = 1000.0;
constexpr int largestZoneList = 1 << 16;  // bytes; every IANA name joined takes under 10 KB
const char* const outsideDates = "not a date and time from the year 1 to 9999";

bool isUniversal(const Zone& zone) { return zone.name == "UT"; }

int offsetAt(const Zone& zone, long long utSeconds) {
    if (isUniversal(zone)) return 0;
    const double offset = pageZoneOffset(zone.name.c_str(), static_cast<double>(utSeconds) * millisecondsPerSecond);
    // A clock a day or more off UT is none the browser keeps: taken as UT.
    if (!(offset > -static_cast<double>(secondsPerDay) && offset < static_cast<double>(secondsPerDay))) return 0;
    return static_cast<int>(offset);
}

std::string abbreviationAt(const Zone& zone, long long utSeconds) {
    if (isUniversal(zone)) return "UT";
    char text[64] = "";
    pageZoneAbbreviation(zone.name.c_str(), static_cast<double>(utSeconds) * millisecondsPerSecond, text, sizeof text);
    return text;
}

// Printable for a message: other bytes as "?".
std::string shown(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c < ' ' || c > '~') c = '?';
    }
    return s;
}

// How the clock reads local: the instants of the clock's offsets a day
// before and after that read it, and the change between them.
struct Reading {
    int before = 0, after = 0;    // the offsets, seconds
    bool beforeReads = false;     // localSeconds - before reads local
    bool afterReads = false;
    long long change = 0;         // when the offsets differ: the first instant of the later one
};

Reading readingOf(const Zone& zone, long long localSeconds) {
    Reading r;
    r.before = offsetAt(zone, localSeconds - secondsPerDay);
    r.after = offsetAt(zone, localSeconds + secondsPerDay);
    r.beforeReads = offsetAt(zone, localSeconds - r.before) == r.before;
    r.afterReads = offsetAt(zone, localSeconds - r.after) == r.after;
    if (r.before != r.after) {
        // The change lies within the day either side: halved down to the second.
        long long low = localSeconds - secondsPerDay, high = localSeconds + secondsPerDay;
        while (high - low > 1) {
            const long long middle = low + (high - low) / 2;
            (offsetAt(zone, middle) == r.before ? low : high) = middle;
        }
        r.change = high;
    }
    return r;
}

// "02:00 CET": the clock at the change with an offset and the name before or after it.
std::string clockAtChange(const Zone& zone, long long change, int offset, bool after) {
    return clockText(civilOfSeconds(change + offset)) + " " + abbreviationAt(zone, after ? change : change - 1);
}

// The first instant at which the clock reads local or later.
long long firstInstantFrom(const Zone& zone, long long localSeconds) {
    const Reading r = readingOf(zone, localSeconds);
    if (r.beforeReads) return localSeconds - r.before;
    if (r.afterReads) return localSeconds - r.after;
    return r.change;
}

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
        return span;
    }
    span.fromSeconds = firstInstantFrom(zone, secondsOfCivil(first));
    span.toSeconds = firstInstantFrom(zone, secondsOfCivil(next));
    span.ok = true;
    return span;
}
}  // namespace

ZoneFound findZone(std::string_view name) {
    ZoneFound found;
    char canonical[128] = "";
    const std::string asked(name);
    // A name the browser takes, as the browser spells it; nothing it opens.
    if (asked.find('\0') == std::string::npos && pageZoneName(asked.c_str(), canonical, sizeof canonical) != 0) {
        found.ok = true;
        found.zone.name = canonical;
        return found;
    }
    found.reason = "unknown time zone '" + shown(name) + "'";
    std::vector<char> list(largestZoneList);
    if (pageZoneNames(list.data(), static_cast<int>(list.size())) != 0) {
        std::vector<std::string> names;
        std::string all(list.data());
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = all.find('\n', start);
            names.push_back(all.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        const std::vector<std::string> near = closestNames(name, names);
        if (!near.empty()) found.reason += "; did you mean " + joinedAlternatives(near) + "?";
    }
    return found;
}

ZoneTimeFound zoneTimeAt(const Zone& zone, long long utSeconds) {
    ZoneTimeFound found;
    if (!isWithinDates(utSeconds)) {
        found.reason = outsideDates;
        return found;
    }
    const int offset = offsetAt(zone, utSeconds);
    found.time = {civilOfSeconds(utSeconds + offset), offset, abbreviationAt(zone, utSeconds)};
    found.ok = true;
    return found;
}

LocalInstant utOfLocal(const Zone& zone, const CivilTime& local) {
    LocalInstant instant;
    if (!isValidCivil(local)) {
        instant.reason = outsideDates;
        return instant;
    }
    const long long localSeconds = secondsOfCivil(local);
    if (isUniversal(zone)) {
        instant.ok = true;
        instant.utSeconds = localSeconds;
        return instant;
    }
    const Reading r = readingOf(zone, localSeconds);
    const std::string when = isoDateText(local) + " " + clockText(local);
    if (!r.beforeReads && !r.afterReads) {
        instant.reason = when + " does not exist in " + zone.name + ": clocks went from " +
                         clockAtChange(zone, r.change, r.before, false) + " to " +
                         clockAtChange(zone, r.change, r.after, true);
        return instant;
    }
    instant.ok = true;
    instant.utSeconds = r.beforeReads ? localSeconds - r.before : localSeconds - r.after;
    if (r.beforeReads && r.afterReads && r.before != r.after) {
        instant.repeated = true;
        instant.note = when + " occurs twice in " + zone.name + " (clocks went back from " +
                       clockAtChange(zone, r.change, r.before, false) + " to " +
                       clockAtChange(zone, r.change, r.after, true) + "); the first, in " +
                       abbreviationAt(zone, instant.utSeconds) + ", is taken";
    }
    return instant;
}

LocalSpan localDate(const Zone& zone, int year, int month, int day) { return spanFrom(zone, {year, month, day, 0, 0, 0}); }

LocalSpan localNight(const Zone& zone, int year, int month, int day) {
    return spanFrom(zone, {year, month, day, noonHour, 0, 0});
}
