#include "ephemeris/calendar.h"

#include <cmath>
#include <cstddef>

#include "ephemeris/decimal.h"

namespace {
constexpr double twoDigitYearBase = 1900.0;
constexpr double julianDayOffset = 1720994.5;  // days, in the Julian Day formula
constexpr double daysPerYear = 365.25;
constexpr double daysPerMonthFactor = 30.6001;

// The value of one field: a decimal number to its last character, else 0
// with valid false.
double fieldValue(std::string_view field, bool& valid) {
    double value = 0.0;
    if (parseDecimal(field, value)) return value;
    valid = false;
    return 0.0;
}

// Splits off the text before the first "/" when that "/" is neither the first
// nor the last character of rest.
bool splitField(std::string_view& rest, double& field, bool& valid) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= rest.size()) return false;
    field = fieldValue(rest.substr(0, slash), valid);
    rest.remove_prefix(slash + 1);
    return true;
}
}  // namespace

bool parseDateEntry(std::string_view text, double& month, double& day, double& year) {
    std::string_view rest = text;
    bool valid = true;
    if (splitField(rest, month, valid)) splitField(rest, day, valid);
    year = fieldValue(rest, valid);
    if (year < 100.0) year = year + twoDigitYearBase;
    return valid;
}

double julianDay(double year, double month, double day) {
    double m = 0.0;
    double y = 0.0;
    if (month < 3.0) {
        m = month + 13.0;
        y = year - 1.0;
    } else {
        m = month + 1.0;
        y = year;
    }
    const double a = std::trunc(y / 100.0);
    const double b = 2.0 - a + std::trunc(a / 4.0);
    return b + std::trunc(daysPerYear * y) + std::trunc(daysPerMonthFactor * m) + day + julianDayOffset;
}

double dayCountFor(double year, double month, double day) { return dayCountAt(year, month, day, defaultDayFraction); }

double dayCountAt(double year, double month, double day, double dayFraction) {
    return (julianDay(year, month, day) - julianDay(1980.0, 1.0, 0.0)) + dayFraction;
}
