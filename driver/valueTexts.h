#pragma once
// The values of a map written so that the command line reads them back as the
// very same values: the field with as many decimals as that takes (and never
// fewer than the map's line has always shown), the day as --date names it and
// the time of day as --time gives it.

#include <string>

#include "driver/ChartState.h"

// value in fixed notation with the fewest decimals, at least leastDecimals,
// that parseDecimal reads back as value; where none up to 20 does (a value far
// from 1), the shortest form that does, with an exponent. "-" when not finite.
std::string exactDecimalText(double value, int leastDecimals);

// The time of day that readTimeOfDay reads back as dayFraction: "HH:MM",
// "HH:MM:SS", or with the decimals of a second that it takes (at most nine,
// the nearest when even they do not give it back). Empty when dayFraction is
// not in [0, 1).
std::string exactTimeOfDayText(double dayFraction);

// The day of date as the command line writes it, "MM/DD/YYYY" without leading
// zeros but for the year's four digits ("3/5/0800"); false when date is no day
// of the years 0001 to 9999 (the dialogue takes 2/30/2026 and 1.5/1/2026).
bool calendarDateText(const ChartDate& date, std::string& text);
