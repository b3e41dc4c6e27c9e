#pragma once
// The numbers a map's readers write, written one way for all of them: the
// list, the pointer's text, the window's title and the caption.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "driver/ChartState.h"

// The values as the C format writes them, whole however long; empty when the
// format cannot be written.
template <typename... Values>
std::string printed(const char* format, Values... values) {
    char text[160];
    const int length = std::snprintf(text, sizeof text, format, values...);
    if (length < 0) return {};
    const auto size = static_cast<std::size_t>(length);
    if (size < sizeof text) return std::string(text, size);
    std::string whole(size, '\0');
    std::snprintf(whole.data(), size + 1, format, values...);
    return whole;
}

// A value with a fixed number of decimals; "-" when it is not finite.
std::string decimalText(double value, int decimals);

// Right ascension as "05h 35m 12s" and declination as "+07° 24' 25\"",
// rounded to the second; "-" when not a number.
std::string formatRa(double hours);
std::string formatDec(double degrees);

// The instant of the map: its date as typed and the time of day in UT,
// "12/22/2026 18:00 UT"; or the state's local instant when it has one.
std::string mapInstantText(const ChartState& state);

// The field as a map's line shows it: the centre's right ascension in hours
// with two decimals, within 0.00 to 23.99 (24 h is 0 h: 23.999 reads 0.00),
// and the width in degrees with the digits it has (90, 12.5, 0.25); "-" when
// not a number.
std::string fieldCentreHoursText(double hours);
std::string fieldWidthText(double degrees);
// The centre's declination with one decimal and its sign, "+10.0°"; "-" when
// not finite.
std::string fieldCentreDecText(double degrees);

// The map's own line, "12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide",
// with ", " and positionsNote after the width when the note is not empty.
std::string mapFieldLine(const ChartState& state, std::string_view positionsNote);
