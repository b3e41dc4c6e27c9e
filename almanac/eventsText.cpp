#include "almanac/eventsText.h"

#include <cmath>
#include <cstdio>

#include "catalogue/BodyTable.h"
#include "ephemeris/units.h"
#include "names/skyNames.h"
#include "observer/localTimeText.h"

namespace {
constexpr double secondsPerDay = 86400.0;
// The widths of the text's columns, in characters: "2027-03-04 09:13 CEST", the event's name.
constexpr std::size_t whenWidth = 23;
constexpr std::size_t nameWidth = 21;

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string decimal(double value, int decimals) {
    if (!std::isfinite(value)) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// "2027-03-04 09:13 CET": the zone's clock at dayCount, to the nearest minute;
// empty for an instant the zone cannot give.
std::string localWhen(const Zone& zone, double dayCount) {
    const auto seconds = wholeSecondsOf(dayCount + 30.0 / secondsPerDay);
    if (!seconds) return "";
    const ZoneTimeFound local = zoneTimeAt(zone, *seconds);
    if (!local.ok) return "";
    const CivilTime& c = local.time.civil;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d ", c.year, c.month, c.day, c.hour, c.minute);
    return text + local.time.abbreviation;
}

std::string isoWhen(const Zone& zone, double dayCount) {
    const auto seconds = wholeSecondsOf(dayCount);
    if (!seconds) return "";
    const ZoneTimeFound local = zoneTimeAt(zone, *seconds);
    return local.ok ? isoLocalText(*seconds, local.time.offsetSeconds) : "";
}

std::string name(int slot) { return bodyName(static_cast<int16_t>(slot)); }

// What follows the event's name in the text: "Moon, Jupiter, 1.9° apart".
std::string details(const AlmanacEvent& e) {
    switch (e.kind) {
    case EventKind::conjunction:
        if (e.first == sunSlot) return name(e.second) + " with the Sun, " + decimal(e.separationDegrees, 1) + "° apart";
        return name(e.first) + ", " + name(e.second) + ", " + decimal(e.separationDegrees, 1) + "° apart";
    case EventKind::opposition: return name(e.first);
    case EventKind::greatestElongation:
        return name(e.first) + ", " + decimal(e.separationDegrees, 1) + "° " + (e.east ? "east" : "west") +
               " of the Sun";
    case EventKind::perigee:
    case EventKind::apogee: return "the Moon " + decimal(e.distanceAu * units::kilometresPerAu, 0) + " km away";
    default: return "";
    }
}
}  // namespace

std::string eventsText(std::span<const AlmanacEvent> events, const Zone& zone, const CivilTime& first,
                       const CivilTime& last) {
    std::string out = "Events from " + isoDateText(first) + " to " + isoDateText(last) + " (times " + zone.name + "):\n";
    if (events.empty()) return out + "None.\n";
    for (const AlmanacEvent& e : events) {
        std::string line = padded(localWhen(zone, e.dayCount), whenWidth) + padded(eventKindName(e.kind), nameWidth) +
                           details(e);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::string eventsTsv(std::span<const AlmanacEvent> events, const Zone& zone) {
    std::string out = "kind\tname\tbodies\ttime\tseparation_degrees\n";
    for (const AlmanacEvent& e : events) {
        const bool separated = e.kind == EventKind::conjunction || e.kind == EventKind::greatestElongation;
        out += std::string("event\t") + eventKindName(e.kind) + "\t" + eventBodies(e) + "\t" + isoWhen(zone, e.dayCount) +
               "\t" + (separated ? decimal(e.separationDegrees, 2) : "") + "\n";
    }
    return out;
}
