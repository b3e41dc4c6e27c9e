#pragma once
// The clock of the moves after a map: ] and [ step the map's instant forward
// and back by the step that } and { choose, and T goes to the present. Every
// instant it makes is one the command line can give back: a day of the years
// 0001 to 9999 (--date) and a time of day in whole ten-thousandths of a second
// (--time), whose fraction of the day is the one --time reads.

#include <cstdint>

#include "display/Console.h"
#include "driver/ChartState.h"

// The time of day is counted in these.
constexpr long long ticksPerSecond = 10000;
constexpr long long ticksPerDay = 86400 * ticksPerSecond;

// A step of the clock: a number of ticks, or of calendar months (a month
// from the 31st ends on the month's last day).
struct TimeStep {
    const char* name;  // as the map's line shows it
    long long ticks;
    int months;
};

// The steps that } and { go through, shortest first.
constexpr TimeStep timeSteps[] = {
    {"1 min", 60 * ticksPerSecond, 0},
    {"10 min", 600 * ticksPerSecond, 0},
    {"1 h", 3600 * ticksPerSecond, 0},
    {"1 day", 86400 * ticksPerSecond, 0},
    {"1 sidereal day", 861640905, 0},  // 23 h 56 min 4.0905 s: the stars come back where they were
    {"7 days", 7 * 86400 * ticksPerSecond, 0},
    {"1 month", 0, 1},
    {"1 year", 0, 12},
};
constexpr int timeStepCount = static_cast<int>(sizeof timeSteps / sizeof timeSteps[0]);

// Moves date and dayFraction by count steps (negative: back). False, with
// both unchanged, when the instant would leave the years 0001 to 9999 or
// there is none to move from (a time of day outside [0, 1)). A date the
// dialogue took as typed (2/30/2026) moves from the day the chart made of it.
bool stepInstant(ChartDate& date, double& dayFraction, const TimeStep& step, int count);

// date and dayFraction moved to the nearest whole second (a half up); false,
// with both unchanged, when there is no instant or the next day leaves the years.
bool roundToWholeSecond(ChartDate& date, double& dayFraction);

// date and dayFraction become day at seconds past its midnight (UT), rounded
// down to the tick; false, with both unchanged, for a day outside the years
// 0001 to 9999 or seconds outside [0, 86400).
bool setInstant(ChartDate& date, double& dayFraction, const CalendarDate& day, double seconds);

// The time of day of ticks (0 <= ticks < ticksPerDay) as --time reads it:
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.f" with the decimals it has.
void ticksTimeText(long long ticks, char (&text)[32]);
