// The clock of the moves after a map, and the values written so that the
// command line gives the same map back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driver/viewTime.h"
#include "request/readValues.h"
#include "driver/valueTexts.h"

namespace {
// The state's instant as --date and --time would write it.
std::string instantText(const ChartDate& date, double dayFraction) {
    std::string day;
    if (!calendarDateText(date, day)) return "no date";
    return day + " " + exactTimeOfDayText(dayFraction);
}

const TimeStep& stepNamed(const char* name) {
    for (const TimeStep& step : timeSteps) {
        if (std::string(step.name) == name) return step;
    }
    return timeSteps[0];
}
}  // namespace

TEST(ViewTime, StepsForwardAndBack) {
    struct Case {
        ChartDate date;
        double dayFraction;
        const char* step;
        int count;
        const char* after;
    };
    const Case cases[] = {
        {{12, 22, 2026}, 0.75, "1 h", 1, "12/22/2026 19:00"},
        {{12, 22, 2026}, 0.75, "1 h", -19, "12/21/2026 23:00"},
        {{12, 31, 2026}, 0.75, "10 min", 37, "1/1/2027 00:10"},
        {{3, 1, 2024}, 0.0, "1 min", -1, "2/29/2024 23:59"},
        {{12, 22, 2026}, 0.75, "1 day", 10, "1/1/2027 18:00"},
        {{12, 22, 2026}, 0.75, "7 days", -52, "12/23/2025 18:00"},
        // The stars come back: 23 h 56 min 4.0905 s, the seconds to the tick.
        {{12, 22, 2026}, 0.75, "1 sidereal day", 1, "12/23/2026 17:56:04.0905"},
        {{12, 22, 2026}, 0.75, "1 sidereal day", -2, "12/20/2026 18:07:51.819"},
        // Months from the 31st end on the month's last day; a year from 29 February too.
        {{1, 31, 2026}, 0.75, "1 month", 1, "2/28/2026 18:00"},
        {{1, 31, 2024}, 0.75, "1 month", 1, "2/29/2024 18:00"},
        {{3, 31, 2026}, 0.75, "1 month", -1, "2/28/2026 18:00"},
        {{2, 29, 2024}, 0.75, "1 year", 1, "2/28/2025 18:00"},
        {{6, 14, 1985}, 0.5, "1 year", -1000, "6/14/0985 12:00"},
        // The dialogue's 2/30/2026 is 2 March to the chart, and moves from there.
        {{2, 30, 2026}, 0.75, "1 h", 1, "3/2/2026 19:00"},
        // Whole seconds stay whole; a time of day from a Julian Day is taken to the tick.
        {{12, 22, 2026}, 0.75 + 10.0 / 86400, "1 h", 1, "12/22/2026 19:00:10"},
        {{12, 22, 2026}, 0.123456789, "1 min", 1, "12/22/2026 02:58:46.6666"},
    };
    for (const Case& c : cases) {
        ChartDate date = c.date;
        double fraction = c.dayFraction;
        EXPECT_TRUE(stepInstant(date, fraction, stepNamed(c.step), c.count)) << c.after;
        EXPECT_EQ(instantText(date, fraction), c.after) << c.step << " x " << c.count;
        // The time read back by --time is the state's to the last bit.
        const ReadValue time = readTimeOfDay(exactTimeOfDayText(fraction));
        ASSERT_TRUE(time.ok) << c.after;
        EXPECT_EQ(time.value, fraction) << c.after;
    }
}

TEST(ViewTime, NoStepLeavesTheYearsTheCommandLineTakes) {
    struct Case {
        ChartDate date;
        const char* step;
        int count;
    };
    const Case cases[] = {
        {{12, 31, 9999}, "1 h", 7}, {{1, 1, 1}, "1 day", -1}, {{12, 1, 9999}, "1 month", 1},
        {{6, 1, 1}, "1 year", -1},  {{1, 1, 1e9}, "1 h", 1},   {{NAN, 1, 2026}, "1 h", 1},
    };
    for (const Case& c : cases) {
        ChartDate date = c.date;
        double fraction = 0.75;
        EXPECT_FALSE(stepInstant(date, fraction, stepNamed(c.step), c.count)) << c.date.year << " " << c.step;
        EXPECT_EQ(fraction, 0.75);
    }
    // Nor from a time of day outside the day.
    ChartDate date{12, 22, 2026};
    double fraction = 1.25;
    EXPECT_FALSE(stepInstant(date, fraction, timeSteps[2], 1));
}

// A place's clock is read in whole seconds: a step that leaves a fraction is
// taken to the nearest second, across midnight and the year's end too.
TEST(ViewTime, RoundsToTheWholeSecondForAPlacesClock) {
    struct Case {
        ChartDate date;
        const char* time;
        const char* after;
    };
    const Case cases[] = {
        {{12, 23, 2026}, "17:56:04.0905", "12/23/2026 17:56:04"},
        {{12, 20, 2026}, "18:07:51.819", "12/20/2026 18:07:52"},
        {{12, 22, 2026}, "19:00:10", "12/22/2026 19:00:10"},
        {{12, 22, 2026}, "10:00:00.5", "12/22/2026 10:00:01"},
        {{12, 31, 2026}, "23:59:59.6", "1/1/2027 00:00"},
    };
    for (const Case& c : cases) {
        ChartDate date = c.date;
        const ReadValue time = readTimeOfDay(c.time);
        ASSERT_TRUE(time.ok) << c.time;
        double fraction = time.value;
        EXPECT_TRUE(roundToWholeSecond(date, fraction)) << c.time;
        EXPECT_EQ(instantText(date, fraction), c.after) << c.time;
    }
    // Nowhere to go past the last second of the years taken.
    ChartDate last{12, 31, 9999};
    double fraction = readTimeOfDay("23:59:59.9").value;
    const double before = fraction;
    EXPECT_FALSE(roundToWholeSecond(last, fraction));
    EXPECT_EQ(fraction, before);
}

TEST(ViewTime, ThePresentInstantToTheTick) {
    ChartDate date{1, 1, 1980};
    double fraction = 0.75;
    EXPECT_TRUE(setInstant(date, fraction, {2027, 1, 3}, 19 * 3600 + 4 * 60 + 5.123456));
    EXPECT_EQ(instantText(date, fraction), "1/3/2027 19:04:05.1234");
    EXPECT_FALSE(setInstant(date, fraction, {2027, 2, 30}, 0.0));
    EXPECT_FALSE(setInstant(date, fraction, {2027, 1, 3}, 86400.0));
    EXPECT_EQ(instantText(date, fraction), "1/3/2027 19:04:05.1234");
}

TEST(ValueTexts, ReadBackAsTheSameValues) {
    struct Case {
        double value;
        int leastDecimals;
        const char* text;
    };
    const Case cases[] = {
        {4.9, 2, "4.90"},         {4.9 + 70.0 / 8 / 15, 2, "5.483333333333333"},
        {10, 1, "10.0"},          {-18.75, 1, "-18.75"},
        {70, 0, "70"},            {12.5, 0, "12.5"},
        {1e-7, 0, "0.0000001"},   {-0.0, 1, "0.0"},
        {1e-300, 0, "1e-300"},    {NAN, 2, "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(exactDecimalText(c.value, c.leastDecimals), c.text) << c.value;

    const struct {
        double fraction;
        const char* text;
    } times[] = {{0.75, "18:00"}, {0.0, "00:00"}, {(86400.0 - 1) / 86400, "23:59:59"}, {0.5 + 0.25 / 86400, "12:00:00.25"},
                 {1.0, ""},       {-0.1, ""}};
    for (const auto& t : times) EXPECT_EQ(exactTimeOfDayText(t.fraction), t.text) << t.fraction;

    const struct {
        ChartDate date;
        bool named;
        const char* text;
    } dates[] = {{{12, 22, 2026}, true, "12/22/2026"}, {{3, 5, 800}, true, "3/5/0800"}, {{2, 30, 2026}, false, ""},
                 {{1.5, 1, 2026}, false, ""},          {{1, 1, 10000}, false, ""}};
    for (const auto& d : dates) {
        std::string text;
        EXPECT_EQ(calendarDateText(d.date, text), d.named) << d.text;
        if (d.named) {
            EXPECT_EQ(text, d.text);
            EXPECT_TRUE(readCalendarDate(text).ok) << text;
        }
    }
}
