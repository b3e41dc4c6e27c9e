#pragma once
// A night's plan for a place, from the precise model: the night that begins
// on a local date (from its noon to the next noon), its sunset, twilights and
// sunrise; the Moon's phase, rising, setting and highest; each planet
// (Mercury to Neptune) that stands more than 10 degrees up between the end of
// civil twilight and its start, with the hours it stays there and when it
// stands highest; and the constellations whose centre stands above 45 degrees
// at the middle of those hours. As text for a reader and as tab-separated
// values for scripts, times on the zone's clock.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "almanac/bodyFacts.h"
#include "almanac/constellationLookup.h"
#include "names/constellations.h"
#include "observer/Observer.h"
#include "observer/timeZone.h"

enum class TonightKind { event, moon, planet, constellation };

struct TonightRow {
    TonightKind kind = TonightKind::event;
    std::string name;                     // "sunset", "Moon", "Jupiter", "Orion"
    std::optional<double> time;           // UT, days since 1980 January 0.0: the event, rising, or start
    std::optional<double> until;          // setting, or end
    std::optional<double> best;           // when it stands highest
    double altitudeDegrees = BodyFacts::none;  // apparent, at best (a constellation: at time)
    double azimuthDegrees = BodyFacts::none;
    double magnitude = BodyFacts::none;
    double illuminatedPercent = BodyFacts::none;
    std::string constellation;            // IAU abbreviation
};

struct TonightReport {
    bool ok = false;
    std::string reason;  // when not ok
    double fromDayCount = 0.0, toDayCount = 0.0;  // the night's span, UT
    // Between the end of civil twilight and its start; none when the Sun
    // stays higher than 6 degrees below the horizon all night.
    std::optional<double> darkFrom, darkUntil;
    bool sunStaysUp = false, sunStaysDown = false;  // no sunset, or no sunrise, in the span
    std::string moonPhase;                           // "waxing gibbous"
    std::vector<TonightRow> rows;  // events in time order, the Moon, planets by start, constellations highest first
};

// Planets are listed above this apparent altitude, constellations whose centre stands above the next; degrees.
constexpr double planetAltitudeDegrees = 10.0;
constexpr double constellationAltitudeDegrees = 45.0;

// The night that begins on the local date year-month-day in zone, seen from
// observer; constellations from their centres, and the planets' and the
// Moon's constellations from boundaries when given.
TonightReport tonightReport(const Observer& observer, const Zone& zone, int year, int month, int day,
                            std::span<const Constellation> constellations, const ConstellationBoundaries* boundaries);

// The report for a reader: the place's name (may be empty) heads it.
std::string tonightText(const TonightReport& report, const Zone& zone, std::string_view placeName);
// One row a line under a header: kind, name, time, until, best_time,
// altitude_degrees, azimuth_degrees, magnitude, constellation,
// illuminated_percent; times ISO 8601 with the zone's offset, each field
// empty where it does not apply.
std::string tonightTsv(const TonightReport& report, const Zone& zone);
