#pragma once
// The values of a chart request as people write them: right ascension and
// declination in decimal or sexagesimal form, a field width, a calendar date and
// a time of day. Each reader gives the value, or the reason the text is not one.

#include <string>
#include <string_view>

struct ReadValue {
    bool ok = false;
    double value = 0.0;
    std::string reason;  // when not ok: why, in a few words ("minutes must be below 60")
};

// Hours: "5.58", "5:35", "5:35:12.5", "5h35m", "5h35m12s", "5 h 35 m"; in [0, 24).
ReadValue readRightAscension(std::string_view text);
// Degrees: "-5.4", "-5:23", "-5:23:30", "-5d23m", "-5°23'30\"", "−5° 23′ 30″";
// in [-90, 90]. A sign belongs to the whole value: "-0:30" is -0.5; the minus
// sign U+2212 is a minus.
ReadValue readDeclination(std::string_view text);
// Degrees: "40", "40d", "40°", "40deg"; above 0 and at most 360.
ReadValue readWidth(std::string_view text);
// A time of day in UT, "HH:MM", "HH:MM:SS" or "HH:MM:SS.ssss" (any number of
// decimals), as the fraction of the day in [0, 1): 18:00 is 0.75.
ReadValue readTimeOfDay(std::string_view text);

struct ReadDate {
    bool ok = false;
    bool today = false;  // "today": the date is the console's own
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    // A Julian Day names an instant: the date, and the time of day (UT) as the
    // fraction of the day in [0, 1).
    bool timed = false;
    double dayFraction = 0.0;
    std::string reason;
};

// "YYYY-MM-DD", "MM/DD/YYYY" (a year of four digits), "today", or a Julian Day
// "JD2461409.5" (also "JD 2461409.5"); the date must exist in the Gregorian
// calendar, which is used for every year, before 1582 too (ISO 8601's proleptic
// Gregorian calendar), and lie in the years 0001 to 9999.
ReadDate readCalendarDate(std::string_view text);
