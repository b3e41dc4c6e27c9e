#pragma once
// The date answer, the Julian Day and the day count of every body routine.

#include <string_view>

// The bodies are computed for this fraction of the date's day, 18h, unless a
// time is asked for.
constexpr double defaultDayFraction = 0.75;

// Splits an answer of at most 10 characters at "/" into month, day and year,
// updating each field that was split off, and the year always; years below 100
// get 1900 added. An invalid field reads as 0. Returns false when a field was
// invalid, so that the date is not what was typed.
bool parseDateEntry(std::string_view text, double& month, double& day, double& year);

// The Julian Day at 0h of the date (Gregorian rules for every date).
double julianDay(double year, double month, double day);

// Days from 1980 January 0.0 to 18h of the date.
double dayCountFor(double year, double month, double day);
// Days from 1980 January 0.0 to the given fraction of the date's day (0.75 is 18h).
double dayCountAt(double year, double month, double day, double dayFraction);
