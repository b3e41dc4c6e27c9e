#pragma once
// The list of what a finished map shows: every body with its position and its
// pixel or why it is not on the map, the Moon's age and phase, then the named
// stars on the map, brightest first. As aligned text for a reader, or as
// tab-separated values with a header line for scripts.

#include <span>
#include <string>

#include "driver/ChartState.h"
#include "driver/mapContents.h"

enum class ListFormat : uint8_t { text, tsv };

// The list of the map that state was last drawn with; the Moon's age is found
// with the model that computed the bodies.
std::string formatMapList(const ChartState& state, std::span<const NamedStar> names, ListFormat format,
                          EphemerisModel& model);

// The instant of the map: its date as typed and the time of day in UT,
// "12/22/2026 18:00 UT".
std::string mapInstantText(const ChartState& state);

// Right ascension as "05h 35m 12s" and declination as "+07° 24' 25\"",
// rounded to the second; "-" when not a number.
std::string formatRa(double hours);
std::string formatDec(double degrees);
