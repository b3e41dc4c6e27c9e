#include "observer/localTimeText.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr long long secondsPerMinute = 60;
constexpr long long minutesPerHour = 60;
constexpr long long secondsPerDay = 86400;

// To the nearest whole minute, halves upwards.
long long nearestMinute(long long seconds) {
    const long long shifted = seconds + secondsPerMinute / 2;
    const long long minutes = shifted / secondsPerMinute - (shifted % secondsPerMinute < 0 ? 1 : 0);
    return minutes * secondsPerMinute;
}
}  // namespace

std::string isoLocalText(long long utSeconds, int offsetSeconds) {
    if (!isWithinDates(utSeconds) || offsetSeconds <= -secondsPerDay || offsetSeconds >= secondsPerDay) return "";
    const long long offset = nearestMinute(offsetSeconds);
    const CivilTime c = civilOfSeconds(nearestMinute(utSeconds) + offset);
    const long long offsetMinutes = std::llabs(offset) / secondsPerMinute;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d%c%02lld:%02lld", c.year, c.month, c.day, c.hour,
                  c.minute, offset < 0 ? '-' : '+', offsetMinutes / minutesPerHour, offsetMinutes % minutesPerHour);
    return text;
}

std::string mapDateText(const CivilTime& c) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d/%d", c.month, c.day, c.year);
    return text;
}

std::string placeLineText(std::string_view place, const ZoneTime& local, long long utSeconds) {
    const CivilTime ut = civilOfSeconds(utSeconds);
    std::string text;
    if (!place.empty()) text.append(place).append(", ");
    text += mapDateText(local.civil) + " " + clockText(local.civil) + " " + local.abbreviation + " (";
    const bool sameDate = ut.year == local.civil.year && ut.month == local.civil.month && ut.day == local.civil.day;
    if (!sameDate) text += mapDateText(ut) + " ";
    text += clockText(ut) + " UT)";
    return text;
}
