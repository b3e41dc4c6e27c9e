#include "driver/valueTexts.h"

#include <cmath>
#include <cstdio>

#include "ephemeris/decimal.h"
#include "request/readValues.h"

namespace {
constexpr int mostFixedDecimals = 20;
constexpr int mostSignificantDigits = 17;
constexpr int mostSecondDecimals = 9;
constexpr double secondsPerDay = 86400.0;
constexpr int lastYear = 9999;
constexpr int lastMonth = 12;
constexpr int lastDay = 31;

bool readsBackAs(const std::string& text, double value) {
    double read = 0.0;
    return parseDecimal(text, read) && read == value;
}

std::string fixed(double value, int decimals) {
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (length <= 0 || length >= static_cast<int>(sizeof text)) return {};
    return text;
}
}  // namespace

std::string exactDecimalText(double value, int leastDecimals) {
    if (!std::isfinite(value)) return "-";
    value += 0.0;  // -0 is written 0
    for (int decimals = leastDecimals < 0 ? 0 : leastDecimals; decimals <= mostFixedDecimals; ++decimals) {
        const std::string text = fixed(value, decimals);
        if (!text.empty() && readsBackAs(text, value)) return text;
    }
    // The fewest significant digits, with an exponent; 17 always read back.
    char text[64] = "";
    for (int digits = 1; digits <= mostSignificantDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (readsBackAs(text, value)) break;
    }
    return text;
}

std::string exactTimeOfDayText(double dayFraction) {
    if (!(dayFraction >= 0.0 && dayFraction < 1.0)) return {};
    const double seconds = dayFraction * secondsPerDay;
    std::string nearest;
    for (int decimals = 0; decimals <= mostSecondDecimals; ++decimals) {
        // The seconds rounded to the decimals, carried into the minutes and hours.
        const double scale = std::pow(10.0, decimals);
        const long long units = std::llround(seconds * scale);
        const long long perMinute = 60LL * static_cast<long long>(scale);
        const long long wholeMinutes = units / perMinute;
        if (wholeMinutes >= 24 * 60) continue;  // 23:59:59.9 written as 24:00
        const long long within = units % perMinute;
        char text[128];
        if (decimals == 0 && within == 0) {
            std::snprintf(text, sizeof text, "%02lld:%02lld", wholeMinutes / 60, wholeMinutes % 60);
        } else if (decimals == 0) {
            std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", wholeMinutes / 60, wholeMinutes % 60, within);
        } else {
            const long long perSecond = static_cast<long long>(scale);
            std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%0*lld", wholeMinutes / 60, wholeMinutes % 60,
                          within / perSecond, decimals, within % perSecond);
        }
        nearest = text;
        const ReadValue read = readTimeOfDay(nearest);
        if (read.ok && read.value == dayFraction) return nearest;
    }
    return nearest;
}

bool calendarDateText(const ChartDate& date, std::string& text) {
    const double year = date.year;
    const double month = date.month;
    const double day = date.day;
    if (!(year >= 1 && year <= lastYear && month >= 1 && month <= lastMonth && day >= 1 && day <= lastDay)) return false;
    if (year != std::trunc(year) || month != std::trunc(month) || day != std::trunc(day)) return false;
    char written[32];
    std::snprintf(written, sizeof written, "%d/%d/%04d", static_cast<int>(month), static_cast<int>(day),
                  static_cast<int>(year));
    if (!readCalendarDate(written).ok) return false;  // 2/30/2026
    text = written;
    return true;
}
