#pragma once
// The list of what a finished map shows: every body with its position and its
// pixel or why it is not on the map, the Moon's age and phase, then the named
// stars on the map, brightest first. As aligned text for a reader, or as
// tab-separated values with a header line for scripts.

#include <span>
#include <string>

#include "driver/ChartState.h"
#include "map/mapContents.h"

enum class ListFormat : uint8_t { text, tsv };

// The list of the map that state was last drawn with; the Moon's age is found
// with the model that computed the bodies.
std::string formatMapList(const ChartState& state, std::span<const NamedStar> names, ListFormat format,
                          EphemerisModel& model);

// The instant of the map: its date as typed and the time of day in UT,
// "12/22/2026 18:00 UT".
std::string mapInstantText(const ChartState& state);

// The field as a map's line shows it: the centre's right ascension in hours
// with two decimals, within 0.00 to 23.99 (24 h is 0 h: 23.999 reads 0.00),
// and the width in degrees with the digits it has (90, 12.5, 0.25); "-" when
// not a number.
std::string fieldCentreHoursText(double hours);
std::string fieldWidthText(double degrees);

// Right ascension as "05h 35m 12s" and declination as "+07° 24' 25\"",
// rounded to the second; "-" when not a number.
std::string formatRa(double hours);
std::string formatDec(double degrees);
