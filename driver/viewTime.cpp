#include "driver/viewTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "ephemeris/calendar.h"
#include "request/readValues.h"
#include "driver/valueTexts.h"

namespace {
using namespace std::chrono;

constexpr int firstYear = 1;
constexpr int lastYear = 9999;
// A Julian Day at midnight plus this is the day's number, whole.
constexpr double midnightToNoon = 0.5;
// The day number of 1970-01-01, where std::chrono counts days from.
constexpr double unixEpochDayNumber = 2440588.0;
constexpr int decimalsOfATick = 4;

// An instant as whole days and ticks into the day.
struct Instant {
    sys_days day;
    long long ticks = 0;  // 0 <= ticks < ticksPerDay
};

bool inYears(const year_month_day& date) {
    return date.ok() && date.year() >= year{firstYear} && date.year() <= year{lastYear};
}

// The state's instant; false when there is none within the years.
bool instantOf(const ChartDate& date, double dayFraction, Instant& instant) {
    if (!(dayFraction >= 0.0 && dayFraction < 1.0)) return false;
    std::string named;
    long long ticks = 0;
    if (calendarDateText(date, named)) {
        const year_month_day day{year{static_cast<int>(date.year)}, month{static_cast<unsigned>(date.month)},
                                 std::chrono::day{static_cast<unsigned>(date.day)}};
        instant.day = sys_days{day};
        ticks = std::llround(dayFraction * static_cast<double>(ticksPerDay));
    } else {
        // The day the chart's own formula makes of the dialogue's fields.
        const double total = julianDay(date.year, date.month, date.day) + midnightToNoon + dayFraction;
        const double firstDay = julianDay(firstYear, 1, 1) + midnightToNoon;
        const double endDay = julianDay(lastYear + 1, 1, 1) + midnightToNoon;
        if (!(total >= firstDay && total < endDay)) return false;
        const double whole = std::floor(total);
        instant.day = sys_days{days{static_cast<long long>(whole - unixEpochDayNumber)}};
        ticks = std::llround((total - whole) * static_cast<double>(ticksPerDay));
    }
    if (ticks >= ticksPerDay) {
        ticks -= ticksPerDay;
        instant.day += days{1};
    }
    instant.ticks = ticks;
    return inYears(year_month_day{instant.day});
}

// The instant written into the state: the fraction of the day as --time reads
// the time's text.
bool store(const Instant& instant, ChartDate& date, double& dayFraction) {
    const year_month_day day{instant.day};
    if (!inYears(day)) return false;
    char text[32];
    ticksTimeText(instant.ticks, text);
    const ReadValue time = readTimeOfDay(text);
    if (!time.ok) return false;
    date.year = static_cast<int>(day.year());
    date.month = static_cast<unsigned>(day.month());
    date.day = static_cast<unsigned>(day.day());
    dayFraction = time.value;
    return true;
}
}  // namespace

void ticksTimeText(long long ticks, char (&text)[32]) {
    const long long seconds = ticks / ticksPerSecond;
    long long fraction = ticks % ticksPerSecond;
    const int length = std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 3600, seconds / 60 % 60);
    if (seconds % 60 == 0 && fraction == 0) return;
    int decimals = decimalsOfATick;
    while (decimals > 0 && fraction != 0 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    if (fraction == 0) std::snprintf(text + length, sizeof text - length, ":%02lld", seconds % 60);
    else std::snprintf(text + length, sizeof text - length, ":%02lld.%0*lld", seconds % 60, decimals, fraction);
}

bool stepInstant(ChartDate& date, double& dayFraction, const TimeStep& step, int count) {
    Instant instant;
    if (!instantOf(date, dayFraction, instant)) return false;
    if (step.months != 0) {
        year_month_day day{instant.day};
        day += months{static_cast<long long>(step.months) * count};
        if (!day.ok()) day = year_month_day_last{day.year(), month_day_last{day.month()}};
        if (!inYears(day)) return false;
        instant.day = sys_days{day};
    } else {
        // Steps are below a year, counts small: no overflow.
        const long long ticks = instant.ticks + step.ticks * count;
        long long wholeDays = ticks / ticksPerDay;
        long long within = ticks % ticksPerDay;
        if (within < 0) {
            within += ticksPerDay;
            --wholeDays;
        }
        instant.day += days{wholeDays};
        instant.ticks = within;
    }
    return store(instant, date, dayFraction);
}

bool roundToWholeSecond(ChartDate& date, double& dayFraction) {
    Instant instant;
    if (!instantOf(date, dayFraction, instant)) return false;
    const long long rounded = (instant.ticks + ticksPerSecond / 2) / ticksPerSecond * ticksPerSecond;
    if (rounded == instant.ticks) return true;
    if (rounded >= ticksPerDay) {
        instant.day += days{1};
        instant.ticks = rounded - ticksPerDay;
    } else {
        instant.ticks = rounded;
    }
    return store(instant, date, dayFraction);
}

bool setInstant(ChartDate& date, double& dayFraction, const CalendarDate& day, double seconds) {
    if (!(seconds >= 0.0 && seconds < 86400.0)) return false;
    const year_month_day named{year{day.year}, month{static_cast<unsigned>(day.month)},
                               std::chrono::day{static_cast<unsigned>(day.day)}};
    if (!inYears(named)) return false;
    Instant instant;
    instant.day = sys_days{named};
    instant.ticks = static_cast<long long>(std::floor(seconds * static_cast<double>(ticksPerSecond)));
    if (instant.ticks >= ticksPerDay) instant.ticks = ticksPerDay - 1;
    return store(instant, date, dayFraction);
}
