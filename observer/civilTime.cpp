#include "observer/civilTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {
constexpr long long secondsPerMinute = 60;
constexpr long long secondsPerHour = 3600;
constexpr long long secondsPerDay = 86400;
// 1980 January 0.0, the day count's zero, in seconds from 1970 January 1.
constexpr long long dayCountZeroSeconds = 3651 * secondsPerDay;
constexpr int firstYear = 1;
constexpr int lastYear = 9999;

constexpr long long daysOf(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

long long floorDiv(long long a, long long b) { return a / b - (a % b < 0 ? 1 : 0); }

constexpr long long firstSecond = daysOf(firstYear, 1, 1) * secondsPerDay;
constexpr long long pastLastSecond = daysOf(lastYear + 1, 1, 1) * secondsPerDay;
static_assert(daysOf(1979, 12, 31) * secondsPerDay == dayCountZeroSeconds);
}  // namespace

long long secondsOfCivil(const CivilTime& c) {
    return daysOf(c.year, c.month, c.day) * secondsPerDay + c.hour * secondsPerHour + c.minute * secondsPerMinute +
           c.second;
}

CivilTime civilOfSeconds(long long seconds) {
    const long long days = floorDiv(seconds, secondsPerDay);
    const long long within = seconds - days * secondsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(within / secondsPerHour),
            static_cast<int>(within / secondsPerMinute % secondsPerMinute),
            static_cast<int>(within % secondsPerMinute)};
}

bool isValidCivil(const CivilTime& c) {
    if (c.year < firstYear || c.year > lastYear || c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31) return false;
    const std::chrono::year_month_day date{std::chrono::year{c.year}, std::chrono::month{static_cast<unsigned>(c.month)},
                                           std::chrono::day{static_cast<unsigned>(c.day)}};
    return date.ok() && c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 &&
           c.second < 60;
}

bool isWithinDates(long long seconds) { return seconds >= firstSecond && seconds < pastLastSecond; }

std::optional<long long> wholeSecondsOf(double dayCount) {
    const double seconds = std::round(dayCount * static_cast<double>(secondsPerDay));
    // Compared as doubles first: both bounds and the day count's zero are exact.
    const double from = static_cast<double>(firstSecond - dayCountZeroSeconds);
    const double to = static_cast<double>(pastLastSecond - dayCountZeroSeconds);
    if (!(seconds >= from && seconds < to)) return std::nullopt;
    return static_cast<long long>(seconds) + dayCountZeroSeconds;
}

double dayCountOfSeconds(long long seconds) {
    return static_cast<double>(seconds - dayCountZeroSeconds) / static_cast<double>(secondsPerDay);
}

std::string isoDateText(const CivilTime& c) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::string clockText(const CivilTime& c) {
    char text[32];
    if (c.second != 0) std::snprintf(text, sizeof text, "%02d:%02d:%02d", c.hour, c.minute, c.second);
    else std::snprintf(text, sizeof text, "%02d:%02d", c.hour, c.minute);
    return text;
}
