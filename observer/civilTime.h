#pragma once
// Calendar dates and clock times (proleptic Gregorian), and the whole seconds
// of the instants they name: counted from 1970 January 1, 0h, on the clock
// that the time is read on, UT or a zone's.

#include <optional>
#include <string>

struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A local clock's reading, from the zone database.
struct ZoneTime {
    CivilTime civil;
    int offsetSeconds = 0;     // ahead of UT
    std::string abbreviation;  // "CET", "+0545"; "UT" for UT itself
};

// Whole seconds of civil; civil must be a real date and time of day.
long long secondsOfCivil(const CivilTime& civil);

// The date and time of whole seconds, which must lie within the years 1 to 9999.
CivilTime civilOfSeconds(long long seconds);

// Whether civil names a date that exists, with hours 0..23, minutes and
// seconds 0..59, in the years 1 to 9999.
bool isValidCivil(const CivilTime& civil);

// Whether whole seconds lie within the years 1 to 9999.
bool isWithinDates(long long seconds);

// The UT instant dayCount (days since 1980 January 0.0) to the nearest whole
// second; none when it is not finite or lies outside the years 1 to 9999.
std::optional<long long> wholeSecondsOf(double dayCount);

// The UT instant of whole seconds in days since 1980 January 0.0.
double dayCountOfSeconds(long long seconds);

// "2027-03-28".
std::string isoDateText(const CivilTime& civil);
// "21:00", or "21:00:30" when the seconds are not zero.
std::string clockText(const CivilTime& civil);
