// The values of a chart request as people write them: each accepted form with
// the value it gives, each rejected one with its reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ephemeris/calendar.h"
#include "ephemeris/decimal.h"
#include "request/readValues.h"

namespace {
struct Accepted {
    const char* text;
    double value;
};
struct Rejected {
    const char* text;
    const char* reason;
};

constexpr double tolerance = 1e-12;

void expectAccepted(ReadValue (*read)(std::string_view), const Accepted* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ReadValue result = read(cases[i].text);
        EXPECT_TRUE(result.ok) << cases[i].text << ": " << result.reason;
        EXPECT_NEAR(result.value, cases[i].value, tolerance) << cases[i].text;
    }
}

void expectRejected(ReadValue (*read)(std::string_view), const Rejected* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ReadValue result = read(cases[i].text);
        EXPECT_FALSE(result.ok) << cases[i].text << " gave " << result.value;
        EXPECT_EQ(result.reason, cases[i].reason) << cases[i].text;
    }
}

constexpr Accepted rightAscensions[] = {
    {"5.58", 5.58},         {"0", 0.0},           {"23.999", 23.999},        {"5:35", 5 + 35 / 60.0},
    {"5:35:12.5", 5 + 35 / 60.0 + 12.5 / 3600}, {"05:35", 5 + 35 / 60.0}, {"5h35m", 5 + 35 / 60.0},
    {"5h35m12s", 5 + 35 / 60.0 + 12 / 3600.0}, {"5H35M12S", 5 + 35 / 60.0 + 12 / 3600.0},
    {"5h 35m 12s", 5 + 35 / 60.0 + 12 / 3600.0}, {"5h35", 5 + 35 / 60.0}, {"5h", 5.0}, {"5.5h", 5.5},
    {"5h35.5m", 5 + 35.5 / 60.0}, {" 5.58 ", 5.58}, {"-0", 0.0}, {"23:59:59.9", 23 + 59 / 60.0 + 59.9 / 3600},
    // Blanks between the numbers and their symbols, as pasted.
    {"5 h 35 m", 5 + 35 / 60.0}, {"5 h 35 m 12 s", 5 + 35 / 60.0 + 12 / 3600.0}, {"5 h", 5.0}, {"5h 35 m12s", 5 + 35 / 60.0 + 12 / 3600.0},
};
constexpr Rejected badRightAscensions[] = {
    {"5h95m", "minutes must be below 60"},
    {"5:35:60", "seconds must be below 60"},
    {"24", "hours must be below 24"},
    {"23:60", "minutes must be below 60"},
    {"24:00", "hours must be below 24"},
    {"-1", "hours cannot be negative"},
    {"-0:30", "hours cannot be negative"},
    {"5.5:30", "only the last part may have a fraction"},
    {"5h30.5m10s", "only the last part may have a fraction"},
    {"", "it is empty"},
    {"five", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"5m35h", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"5h35m12s9", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"5:35:12:1", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"5 h 35 m 12 s 1", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"5 : 35", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"\xe2\x88\x92" "1", "hours cannot be negative"},
    {"5:", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"5.", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"nan", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
    {"1e400", "expected hours as 5.58, 5:35:12 or 5h35m12s"},
};

constexpr Accepted declinations[] = {
    {"-5.4", -5.4},
    {"-5:23", -(5 + 23 / 60.0)},
    {"-5:23:30", -(5 + 23 / 60.0 + 30 / 3600.0)},
    {"-5d23m", -(5 + 23 / 60.0)},
    {"-5d23m30s", -(5 + 23 / 60.0 + 30 / 3600.0)},
    {"-5\xc2\xb0" "23'30\"", -(5 + 23 / 60.0 + 30 / 3600.0)},
    {"-5\xc2\xb0" "23\xe2\x80\xb2" "30\xe2\x80\xb3", -(5 + 23 / 60.0 + 30 / 3600.0)},
    {"-5\xc2\xb0 23' 30''", -(5 + 23 / 60.0 + 30 / 3600.0)},
    {"+7d24m", 7.4},
    {"7deg", 7.0},
    {"-0:30", -0.5},
    {"90", 90.0},
    {"-90:00", -90.0},
    {"40\xc2\xb0", 40.0},
    // The minus sign U+2212 and the primes of typeset text, with or without blanks.
    {"\xe2\x88\x92" "5\xc2\xb0" "23\xe2\x80\xb2" "30\xe2\x80\xb3", -(5 + 23 / 60.0 + 30 / 3600.0)},
    {"\xe2\x88\x92" "5\xc2\xb0 23\xe2\x80\xb2 30\xe2\x80\xb3", -(5 + 23 / 60.0 + 30 / 3600.0)},
    {"\xe2\x88\x92" "5.4", -5.4},
    {"\xe2\x88\x92" "0:30", -0.5},
    {"-5 d 23 m", -(5 + 23 / 60.0)},
};
constexpr Rejected badDeclinations[] = {
    {"91", "degrees must be from -90 to 90"},
    {"-90:00:01", "degrees must be from -90 to 90"},
    {"-5:60", "minutes must be below 60"},
    {"-5d23m75s", "seconds must be below 60"},
    {"--5", "expected degrees as -5.4, -5:23:30 or -5d23m30s"},
    {"-5h23m", "expected degrees as -5.4, -5:23:30 or -5d23m30s"},
    {"5 23", "expected degrees as -5.4, -5:23:30 or -5d23m30s"},
    {"\xe2\x88\x92", "expected degrees as -5.4, -5:23:30 or -5d23m30s"},
    {"\xe2\x88\x92" "\xe2\x88\x92" "5", "expected degrees as -5.4, -5:23:30 or -5d23m30s"},
    {"5\xe2\x88\x92", "expected degrees as -5.4, -5:23:30 or -5d23m30s"},
    {"\xe2\x88\x92" "95", "degrees must be from -90 to 90"},
    {"", "it is empty"},
};

constexpr Accepted widths[] = {
    {"40", 40.0}, {"40d", 40.0}, {"40 deg", 40.0}, {"40\xc2\xb0", 40.0}, {"0.5", 0.5}, {"360", 360.0}, {"1e2", 100.0},
};
constexpr Rejected badWidths[] = {
    {"0", "the width must be above 0"},          {"-10", "the width must be above 0"},
    {"360.5", "the width must be at most 360"},  {"wide", "expected degrees as 40 or 40d"},
    {"", "expected degrees as 40 or 40d"},        {"d", "expected degrees as 40 or 40d"},
    {"40x", "expected degrees as 40 or 40d"},
};

constexpr Accepted times[] = {
    {"18:00", 0.75}, {"00:00", 0.0}, {"0:00", 0.0}, {"6:30", 6.5 / 24}, {"23:59:59", 86399 / 86400.0}, {"12:00", 0.5},
};
constexpr Rejected badTimes[] = {
    {"24:00", "hours must be below 24"}, {"18:60", "minutes must be below 60"}, {"18:00:60", "seconds must be below 60"},
    {"18", "expected HH:MM"},          {"18h", "expected HH:MM"},           {"6pm", "expected HH:MM"},
    {"123:00", "expected HH:MM"},      {"18:5x", "expected HH:MM"},         {"", "expected HH:MM"},
};
}  // namespace

TEST(ReadValues, RightAscension) {
    expectAccepted(readRightAscension, rightAscensions, std::size(rightAscensions));
    expectRejected(readRightAscension, badRightAscensions, std::size(badRightAscensions));
}

TEST(ReadValues, Declination) {
    expectAccepted(readDeclination, declinations, std::size(declinations));
    expectRejected(readDeclination, badDeclinations, std::size(badDeclinations));
}

TEST(ReadValues, Width) {
    expectAccepted(readWidth, widths, std::size(widths));
    expectRejected(readWidth, badWidths, std::size(badWidths));
}

TEST(ReadValues, TimeOfDay) {
    expectAccepted(readTimeOfDay, times, std::size(times));
    expectRejected(readTimeOfDay, badTimes, std::size(badTimes));
    EXPECT_EQ(readTimeOfDay("18:00").value, 0.75) << "18:00 is exactly the day count's own 0.75";
}

// A plain decimal gives exactly the double that the dialogue's answer gives,
// so that a map asked for either way is the same.
TEST(ReadValues, PlainDecimalsAreTheDialoguesNumbers) {
    for (const char* text : {"5.58", "4.9", "-5.4", "10", "0.1", "23.99999999", "70"}) {
        double dialogue = 0.0;
        ASSERT_TRUE(parseDecimal(text, dialogue));
        if (readRightAscension(text).ok) {
            EXPECT_EQ(readRightAscension(text).value, dialogue) << text;
        }
        EXPECT_EQ(readDeclination(text).value, dialogue) << text;
        if (dialogue > 0) {
            EXPECT_EQ(readWidth(text).value, dialogue) << text;
        }
    }
}

TEST(ReadValues, CalendarDate) {
    struct DateCase {
        const char* text;
        int year, month, day;
    };
    constexpr DateCase accepted[] = {
        {"2026-12-22", 2026, 12, 22}, {"12/22/2026", 2026, 12, 22}, {"2024-02-29", 2024, 2, 29},
        {"2000-02-29", 2000, 2, 29},  {"1/5/1987", 1987, 1, 5},     {"1987-1-5", 1987, 1, 5},
        {" 2026-06-30 ", 2026, 6, 30}, {"0001-01-01", 1, 1, 1},     {"9999-12-31", 9999, 12, 31},
    };
    for (const auto& c : accepted) {
        const ReadDate date = readCalendarDate(c.text);
        EXPECT_TRUE(date.ok) << c.text << ": " << date.reason;
        EXPECT_FALSE(date.today) << c.text;
        EXPECT_EQ(date.year, c.year) << c.text;
        EXPECT_EQ(date.month, c.month) << c.text;
        EXPECT_EQ(date.day, c.day) << c.text;
    }
    for (const char* text : {"today", "TODAY", " Today "}) {
        const ReadDate date = readCalendarDate(text);
        EXPECT_TRUE(date.ok && date.today) << text;
    }
    constexpr Rejected rejected[] = {
        {"2026-02-30", "February 2026 has 28 days"},
        {"1900-02-29", "February 1900 has 28 days"},
        {"2026-04-31", "April 2026 has 30 days"},
        {"2026-13-01", "the month must be from 1 to 12"},
        {"2026-00-10", "the month must be from 1 to 12"},
        {"13/01/2026", "the month must be from 1 to 12"},
        {"2026-01-00", "the day must be from 1 to 31"},
        {"12/22/26", "the year needs four digits"},
        {"0000-01-01", "the year must be from 0001 to 9999"},
        {"22.12.2026", "expected YYYY-MM-DD or MM/DD/YYYY"},
        {"2026/12/22", "expected YYYY-MM-DD or MM/DD/YYYY"},
        {"12-22-2026", "expected YYYY-MM-DD or MM/DD/YYYY"},
        {"2026-12-22T18:00", "expected YYYY-MM-DD or MM/DD/YYYY"},
        {"12/22/20266", "expected YYYY-MM-DD or MM/DD/YYYY"},
        {"tomorrow", "expected YYYY-MM-DD or MM/DD/YYYY"},
        {"", "expected YYYY-MM-DD or MM/DD/YYYY"},
    };
    for (const auto& c : rejected) {
        const ReadDate date = readCalendarDate(c.text);
        EXPECT_FALSE(date.ok) << c.text;
        EXPECT_EQ(date.reason, c.reason) << c.text;
    }
}

// A Julian Day names an instant of the proleptic Gregorian calendar: the date
// and the time of day, which julianDay turns back into the same Julian Day.
TEST(ReadValues, JulianDay) {
    const struct {
        const char* text;
        int year, month, day;
        double dayFraction;
    } accepted[] = {
        {"JD2461409.5", 2027, 1, 4, 0.0},        {"JD 2451545.0", 2000, 1, 1, 0.5},
        {"jd2451545.25", 2000, 1, 1, 0.75},      {" JD2451545 ", 2000, 1, 1, 0.5},
        {"JD2451603.5", 2000, 2, 29, 0.0},       {"JD2415079.5", 1900, 3, 1, 0.0},
        {"JD2299160.5", 1582, 10, 15, 0.0},      {"JD2299159.5", 1582, 10, 14, 0.0},  // not the Julian calendar's 4th
        {"JD1721425.5", 1, 1, 1, 0.0},           {"JD5373484.25", 9999, 12, 31, 0.75},
        {"JD2.4614095e6", 2027, 1, 4, 0.0},
    };
    for (const auto& c : accepted) {
        const ReadDate date = readCalendarDate(c.text);
        ASSERT_TRUE(date.ok) << c.text << ": " << date.reason;
        EXPECT_TRUE(date.timed) << c.text;
        EXPECT_FALSE(date.today) << c.text;
        EXPECT_EQ(date.year, c.year) << c.text;
        EXPECT_EQ(date.month, c.month) << c.text;
        EXPECT_EQ(date.day, c.day) << c.text;
        EXPECT_EQ(date.dayFraction, c.dayFraction) << c.text;
    }
    constexpr Rejected rejected[] = {
        {"JD", "expected a Julian Day such as JD2461409.5"},
        {"JDx", "expected a Julian Day such as JD2461409.5"},
        {"JD2461409.5 UT", "expected a Julian Day such as JD2461409.5"},
        {"JD nan", "expected a Julian Day such as JD2461409.5"},
        {"JD1e400", "expected a Julian Day such as JD2461409.5"},
        {"JD1721425.4", "the Julian Day must fall in the years 0001 to 9999"},
        {"JD5373484.5", "the Julian Day must fall in the years 0001 to 9999"},
        {"JD-2461409.5", "the Julian Day must fall in the years 0001 to 9999"},
    };
    for (const auto& c : rejected) {
        const ReadDate date = readCalendarDate(c.text);
        EXPECT_FALSE(date.ok) << c.text;
        EXPECT_EQ(date.reason, c.reason) << c.text;
    }
    EXPECT_FALSE(readCalendarDate("2026-12-22").timed);

    // Every 997 days (so every day of the month and every month in turn) across
    // the whole range, at a quarter past midnight.
    for (double julian = 1721425.5 + 0.25; julian < 5373484.5; julian += 997) {
        char text[32];
        std::snprintf(text, sizeof text, "JD%.2f", julian);
        const ReadDate date = readCalendarDate(text);
        ASSERT_TRUE(date.ok) << text << ": " << date.reason;
        EXPECT_EQ(julianDay(date.year, date.month, date.day) + date.dayFraction, julian) << text;
        const ReadDate same = readCalendarDate(std::to_string(date.year / 1000) + std::to_string(date.year / 100 % 10) +
                                               std::to_string(date.year / 10 % 10) + std::to_string(date.year % 10) +
                                               "-" + std::to_string(date.month) + "-" + std::to_string(date.day));
        EXPECT_TRUE(same.ok) << text << ": " << same.reason;
    }
}

// A time of day may have decimals of a second, as a view stepped by sidereal
// days has; whole seconds read as they always did.
TEST(ReadValues, TimeOfDayWithAFractionOfASecond) {
    struct Case {
        const char* text;
        bool ok;
        int hours, minutes;
        double seconds;
    };
    const Case cases[] = {{"17:56:04.0905", true, 17, 56, 4.0905}, {"00:00:00.5", true, 0, 0, 0.5},
                          {"23:59:59.99999", true, 23, 59, 59.99999}, {"18:00:00", true, 18, 0, 0},
                          {"18:00:.5", false, 0, 0, 0},           {"18:00:00.", false, 0, 0, 0},
                          {"18:00.5", false, 0, 0, 0},            {"18:00:60.0", false, 0, 0, 0}};
    for (const Case& c : cases) {
        const ReadValue read = readTimeOfDay(c.text);
        EXPECT_EQ(read.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(read.value, (c.hours * 3600.0 + c.minutes * 60.0 + c.seconds) / 86400.0) << c.text;
        }
    }
}
