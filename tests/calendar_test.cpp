#include <gtest/gtest.h>

#include <string>

#include "ephemeris/calendar.h"

namespace {
struct DateCase {
    std::string answer;
    double month, day, year;  // expected, starting from 3/5/1988
};

// The answers are exactly the characters shown; the start date is 3/5/1988.
const DateCase dateCases[] = {
    {"12/25/1987", 12, 25, 1987},
    {"7/4/76", 7, 4, 1976},
    {"1990", 3, 5, 1990},
    {"5/1990", 5, 5, 1990},
    {"12/25", 12, 5, 1925},
    {"12/25/", 12, 5, 1900},      // the final slash is not split off
    {"/5/1990", 3, 5, 1900},      // a leading slash splits nothing
    {"1/2/3/4", 1, 2, 1900},      // year text 3/4 is invalid
    {"ab/3/1990", 0, 3, 1990},
    {" 7/ 4/ 1976", 7, 4, 1976},  // leading blanks in each field are skipped
    {"7 /4/1976", 0, 4, 1976},    // a blank after the month digits
    {"1/1/-5", 1, 1, 1895},
    {"1/1/100", 1, 1, 100},
    {"1/1/99.5", 1, 1, 1999.5},
    {"1/1/0", 1, 1, 1900},
    {"1/1/1e999", 1, 1, 1900},    // beyond a double: an invalid field
    {"1e999/1/2000", 0, 1, 2000},
    {"/", 3, 5, 1900},
    {"//", 3, 5, 1900},
    {"x", 3, 5, 1900},
};
}  // namespace

TEST(ParseDateEntry, FieldsSplitAtSlashes) {
    for (const auto& c : dateCases) {
        double month = 3, day = 5, year = 1988;
        parseDateEntry(c.answer, month, day, year);
        EXPECT_EQ(month, c.month) << c.answer;
        EXPECT_EQ(day, c.day) << c.answer;
        EXPECT_EQ(year, c.year) << c.answer;
    }
}

// Whether every field split off, and the year, was a number: false is the
// answer whose date is not what was typed.
TEST(ParseDateEntry, SaysWhenAFieldWasInvalid) {
    for (const char* whole : {"12/25/1987", "7/4/76", "1990", "5/1990", "12/25", " 7/ 4/ 1976", "1/1/-5", "1/1/99.5", "0"}) {
        double month = 3, day = 5, year = 1988;
        EXPECT_TRUE(parseDateEntry(whole, month, day, year)) << whole;
    }
    for (const char* invalid : {"2027-03-15", "12/25/", "/5/1990", "1/2/3/4", "ab/3/1990", "7 /4/1976", "1/1/1e999",
                                "1e999/1/2000", "/", "//", "x", "today"}) {
        double month = 3, day = 5, year = 1988;
        EXPECT_FALSE(parseDateEntry(invalid, month, day, year)) << invalid;
    }
}

TEST(JulianDay, KnownDaysAndCalendarRules) {
    EXPECT_EQ(julianDay(1980, 1, 0), 2444238.5);
    EXPECT_EQ(julianDay(1980, 1, 1) - julianDay(1980, 1, 0), 1.0);
    EXPECT_EQ(julianDay(2000, 1, 1.5), 2451545.0);
    // No switch to the Julian calendar: the Gregorian reform's gap is 11 days.
    EXPECT_EQ(julianDay(1582, 10, 15) - julianDay(1582, 10, 4), 11.0);
    EXPECT_EQ(julianDay(1988, 3, 1) - julianDay(1988, 2, 28), 2.0);
    EXPECT_EQ(julianDay(1900, 3, 1) - julianDay(1900, 2, 28), 1.0);
    EXPECT_EQ(julianDay(2000, 3, 1) - julianDay(2000, 2, 28), 2.0);
    for (double year : {1700.0, 1980.0, 2024.0}) {
        EXPECT_EQ(julianDay(year, 0, 10), julianDay(year - 1, 12, 10)) << year;
        EXPECT_EQ(julianDay(year, 13, 10), julianDay(year + 1, 1, 10)) << year;
    }
}

TEST(DayCount, EighteenHoursIntoTheDate) {
    EXPECT_EQ(dayCountFor(1980, 1, 1), 1.75);
    EXPECT_EQ(dayCountFor(1980, 1, 0), 0.75);
    EXPECT_LT(dayCountFor(1979, 12, 30), 0.0);
    EXPECT_EQ(dayCountFor(1988, 3, 5), julianDay(1988, 3, 5) - 2444238.5 + 0.75);
}
