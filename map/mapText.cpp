#include "map/mapText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double secondsPerHour = 3600.0;
constexpr long long secondsPerDay = 24 * 3600;
constexpr long long arcsecondsPerDegree = 3600;
// Beyond this a value is shown as it is, not as degrees, minutes and seconds.
constexpr double largestShownDegrees = 1e6;
}  // namespace

std::string decimalText(double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    return printed("%.*f", decimals, value);
}

std::string formatRa(double hours) {
    if (!std::isfinite(hours) || std::fabs(hours) > largestShownDegrees) return "-";
    long long seconds = std::llround(hours * secondsPerHour) % secondsPerDay;
    if (seconds < 0) seconds += secondsPerDay;
    return printed("%02lldh %02lldm %02llds", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string formatDec(double degrees) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > largestShownDegrees) return "-";
    const long long arcseconds = std::llround(std::fabs(degrees) * arcsecondsPerDegree);
    return printed("%c%02lld° %02lld' %02lld\"", degrees < 0 && arcseconds > 0 ? '-' : '+',
                   arcseconds / arcsecondsPerDegree, arcseconds / 60 % 60, arcseconds % 60);
}

std::string mapInstantText(const ChartState& state) {
    if (!state.localInstant.empty()) return state.localInstant;
    const auto& d = state.date;
    std::string text = decimalText(d.month, 0) + "/" + decimalText(d.day, 0) + "/" + decimalText(d.year, 0);
    const double seconds = state.dayFraction * static_cast<double>(secondsPerDay);
    if (std::isfinite(seconds) && seconds >= 0 && seconds < static_cast<double>(secondsPerDay)) {
        // Whole seconds, kept within the day: rounding to the minute would turn
        // 23:59:30 into 00:00 of the same date, a day away from what is drawn.
        const long long whole = std::min(std::llround(seconds), secondsPerDay - 1);
        text += printed(" %02lld:%02lld", whole / 3600, whole / 60 % 60);
        if (whole % 60 != 0) text += printed(":%02lld", whole % 60);
        text += " UT";
    }
    return text;
}

std::string fieldCentreHoursText(double hours) {
    if (!std::isfinite(hours) || std::fabs(hours) > largestShownDegrees) return decimalText(hours, 2);
    long long hundredths = std::llround(hours * 100.0) % 2400;
    if (hundredths < 0) hundredths += 2400;
    return printed("%lld.%02lld", hundredths / 100, hundredths % 100);
}

std::string fieldWidthText(double degrees) {
    if (!std::isfinite(degrees)) return "-";
    return printed("%.6g", degrees);
}

std::string fieldCentreDecText(double degrees) {
    if (!std::isfinite(degrees)) return "-";
    return printed("%+.1f°", degrees);
}

std::string mapFieldLine(const ChartState& state, std::string_view positionsNote) {
    std::string line = mapInstantText(state) + ", centre " + fieldCentreHoursText(state.field.centreRaHours) + " h " +
                       fieldCentreDecText(state.field.centreDecDegrees) + ", " +
                       fieldWidthText(state.field.widthDegrees) + "° wide";
    if (!positionsNote.empty()) line += ", " + std::string(positionsNote);
    return line;
}
