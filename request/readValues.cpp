#include "request/readValues.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "ephemeris/decimal.h"

namespace {
constexpr double minutesPerUnit = 60.0;   // minutes in an hour or a degree
constexpr double secondsPerUnit = 3600.0;  // seconds in an hour or a degree
constexpr double hoursPerCircle = 24.0;
constexpr double mostDeclination = 90.0;  // degrees
constexpr double mostWidth = 360.0;       // degrees
constexpr double secondsPerDay = 86400.0;
constexpr int partsAtMost = 3;  // hours or degrees, minutes, seconds
constexpr int lastMonth = 12;
constexpr int lastYear = 9999;

constexpr const char* monthNames[lastMonth] = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
constexpr int daysInMonth[lastMonth] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Reading position in a text.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;
    bool done() const { return at >= text.size(); }
    char next() const { return done() ? '\0' : text[at]; }
    void skipSpaces() {
        while (!done() && (text[at] == ' ' || text[at] == '\t')) ++at;
    }
    // Takes one of the words when the text continues with it (letters in any case).
    template <typename Words>
    bool take(const Words& words) {
        for (const std::string_view word : words) {
            if (word.empty() || text.size() - at < word.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < word.size() && same; ++i) same = lowerCase(text[at + i]) == word[i];
            if (same) {
                at += word.size();
                return true;
            }
        }
        return false;
    }
    // Takes digits with an optional point and more digits: "35", "12.5".
    bool takeNumber(std::string_view& number, bool& fraction) {
        const std::size_t start = at;
        while (!done() && isDigit(text[at])) ++at;
        if (at == start) return false;
        fraction = false;
        if (next() == '.') {
            const std::size_t point = at++;
            while (!done() && isDigit(text[at])) ++at;
            if (at == point + 1) {
                at = start;
                return false;
            }
            fraction = true;
        }
        number = text.substr(start, at - start);
        return true;
    }
    // Takes digits only, at least one and at most most of them.
    bool takeDigits(std::size_t most, int& value) {
        const std::size_t start = at;
        value = 0;
        while (!done() && isDigit(text[at]) && at - start < most) value = value * 10 + (text[at++] - '0');
        return at > start && (done() || !isDigit(text[at]));
    }
};

// The symbols that may follow each part of a sexagesimal value ("" unused).
using PartUnits = std::array<std::array<std::string_view, 4>, partsAtMost>;
constexpr PartUnits hourUnits = {{{"h"}, {"m"}, {"s"}}};
constexpr PartUnits degreeUnits = {
    {{"deg", "d", "\xc2\xb0"}, {"m", "'", "\xe2\x80\xb2"}, {"s", "\"", "''", "\xe2\x80\xb3"}}};
constexpr std::array<std::string_view, 1> todayWords = {"today"};
constexpr std::array<std::string_view, 1> julianDayWords = {"jd"};
constexpr const char* partNames[partsAtMost] = {"", "minutes", "seconds"};

// The text with a leading minus sign (U+2212, as typeset text writes it) as
// the ASCII one.
std::string withPlainMinus(std::string_view text) {
    constexpr std::string_view minusSign = "\xe2\x88\x92";
    if (text.substr(0, minusSign.size()) != minusSign) return std::string(text);
    return "-" + std::string(text.substr(minusSign.size()));
}

ReadValue failed(std::string reason) {
    ReadValue result;
    result.reason = std::move(reason);
    return result;
}

// A value in units and their minutes and seconds: a decimal number ("5.58"),
// parts joined by colons ("5:35:12.5"), or parts each followed by its symbol
// ("5h35m12s", the last symbol optional). Only the last part may have a
// fraction, minutes and seconds are below 60, and a sign applies to the whole.
ReadValue readSexagesimal(std::string_view given, const PartUnits& units, const char* form) {
    const std::string plain = withPlainMinus(trimmed(given));
    const std::string_view text = plain;
    ReadValue result;
    if (text.empty()) return failed("it is empty");
    if (parseDecimal(text, result.value)) {
        result.ok = true;
        return result;
    }

    Cursor cursor{text};
    const bool negative = cursor.next() == '-';
    if (cursor.next() == '-' || cursor.next() == '+') ++cursor.at;
    std::array<double, partsAtMost> part{};
    std::array<bool, partsAtMost> fraction{};
    std::string_view number;
    int parts = 0;
    if (!cursor.takeNumber(number, fraction[0])) return failed(std::string("expected ") + form);
    parseDecimal(number, part[0]);
    parts = 1;
    if (cursor.next() == ':') {
        while (cursor.next() == ':' && parts < partsAtMost) {
            ++cursor.at;
            if (!cursor.takeNumber(number, fraction[parts])) return failed(std::string("expected ") + form);
            parseDecimal(number, part[parts++]);
        }
    } else {
        // Blanks may stand between a number and its symbol, as pasted text has them: "5 h 35 m".
        cursor.skipSpaces();
        if (!cursor.take(units[0])) return failed(std::string("expected ") + form);
        for (cursor.skipSpaces(); !cursor.done() && parts < partsAtMost; cursor.skipSpaces()) {
            if (!cursor.takeNumber(number, fraction[parts])) return failed(std::string("expected ") + form);
            parseDecimal(number, part[parts]);
            cursor.skipSpaces();
            const bool named = cursor.take(units[parts]);
            ++parts;
            if (!named && !cursor.done()) return failed(std::string("expected ") + form);
        }
    }
    if (!cursor.done()) return failed(std::string("expected ") + form);

    for (int i = 0; i + 1 < parts; ++i) {
        if (fraction[i]) return failed("only the last part may have a fraction");
    }
    for (int i = 1; i < parts; ++i) {
        if (!(part[i] < minutesPerUnit)) return failed(std::string(partNames[i]) + " must be below 60");
    }
    const double magnitude = part[0] + part[1] / minutesPerUnit + part[2] / secondsPerUnit;
    result.value = negative ? -magnitude : magnitude;
    result.ok = true;
    return result;
}

// The text without a trailing degree symbol ("40d", "40 deg", "40°").
std::string_view withoutDegreeSymbol(std::string_view text) {
    for (const std::string_view symbol : {"deg", "d", "\xc2\xb0"}) {
        if (text.size() < symbol.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < symbol.size() && same; ++i)
            same = lowerCase(text[text.size() - symbol.size() + i]) == symbol[i];
        if (same) return trimmed(text.substr(0, text.size() - symbol.size()));
    }
    return text;
}

// The Julian Days of 0001-01-01 and 10000-01-01 at 0h, Gregorian.
constexpr double firstJulianDay = 1721425.5;
constexpr double endJulianDay = 5373484.5;

// The Gregorian date and time of day of a Julian Day in [firstJulianDay,
// endJulianDay): the integer algorithm of Fliegel and Van Flandern on the day
// number, which starts at noon.
ReadDate dateOfJulianDay(double julianDay) {
    ReadDate date;
    const double fromMidnight = julianDay + 0.5;
    const double wholeDays = std::floor(fromMidnight);
    const auto dayNumber = static_cast<long long>(wholeDays);
    const long long a = dayNumber + 32044;
    const long long b = (4 * a + 3) / 146097;
    const long long c = a - 146097 * b / 4;
    const long long d = (4 * c + 3) / 1461;
    const long long e = c - 1461 * d / 4;
    const long long m = (5 * e + 2) / 153;
    date.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    date.month = static_cast<int>(m + 3 - 12 * (m / 10));
    date.year = static_cast<int>(100 * b + d - 4800 + m / 10);
    date.timed = true;
    date.dayFraction = fromMidnight - wholeDays;
    date.ok = true;
    return date;
}

// "JD" and a number, or false when the text does not begin with "JD".
bool readJulianDay(std::string_view text, ReadDate& date) {
    Cursor cursor{text};
    if (!cursor.take(julianDayWords)) return false;
    cursor.skipSpaces();
    double julianDay = 0.0;
    if (!parseDecimal(text.substr(cursor.at), julianDay)) {
        date.reason = "expected a Julian Day such as JD2461409.5";
    } else if (!(julianDay >= firstJulianDay && julianDay < endJulianDay)) {
        date.reason = "the Julian Day must fall in the years 0001 to 9999";
    } else {
        date = dateOfJulianDay(julianDay);
    }
    return true;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int month, int year) { return month == 2 && isLeapYear(year) ? 29 : daysInMonth[month - 1]; }
}  // namespace

ReadValue readRightAscension(std::string_view text) {
    ReadValue result = readSexagesimal(text, hourUnits, "hours as 5.58, 5:35:12 or 5h35m12s");
    if (!result.ok) return result;
    result.value += 0.0;  // -0 is 0
    if (result.value < 0) return failed("hours cannot be negative");
    if (!(result.value < hoursPerCircle)) return failed("hours must be below 24");
    return result;
}

ReadValue readDeclination(std::string_view text) {
    ReadValue result = readSexagesimal(text, degreeUnits, "degrees as -5.4, -5:23:30 or -5d23m30s");
    if (!result.ok) return result;
    result.value += 0.0;
    if (!(result.value >= -mostDeclination && result.value <= mostDeclination))
        return failed("degrees must be from -90 to 90");
    return result;
}

ReadValue readWidth(std::string_view text) {
    const std::string_view number = withoutDegreeSymbol(trimmed(text));
    ReadValue result;
    if (number.empty()) return failed("expected degrees as 40 or 40d");
    if (!parseDecimal(number, result.value)) return failed("expected degrees as 40 or 40d");
    if (!(result.value > 0)) return failed("the width must be above 0");
    if (!(result.value <= mostWidth)) return failed("the width must be at most 360");
    result.ok = true;
    return result;
}

ReadValue readTimeOfDay(std::string_view text) {
    Cursor cursor{trimmed(text)};
    int hours = 0, minutes = 0, seconds = 0;
    double secondsRead = 0.0;  // with their fraction
    constexpr const char* form = "expected HH:MM";
    if (!cursor.takeDigits(2, hours) || cursor.next() != ':') return failed(form);
    ++cursor.at;
    if (!cursor.takeDigits(2, minutes)) return failed(form);
    if (cursor.next() == ':') {
        ++cursor.at;
        const std::size_t start = cursor.at;
        if (!cursor.takeDigits(2, seconds)) return failed(form);
        // A fraction of a second, as a view stepped by sidereal days has one.
        if (cursor.next() == '.') {
            ++cursor.at;
            const std::size_t digits = cursor.at;
            while (!cursor.done() && isDigit(cursor.next())) ++cursor.at;
            if (cursor.at == digits) return failed(form);
            parseDecimal(cursor.text.substr(start, cursor.at - start), secondsRead);
        } else {
            secondsRead = seconds;
        }
    }
    if (!cursor.done()) return failed(form);
    if (hours > 23) return failed("hours must be below 24");
    if (minutes > 59) return failed("minutes must be below 60");
    if (seconds > 59) return failed("seconds must be below 60");
    ReadValue result;
    result.value = (hours * secondsPerUnit + minutes * minutesPerUnit + secondsRead) / secondsPerDay;
    result.ok = true;
    return result;
}

ReadDate readCalendarDate(std::string_view text) {
    ReadDate date;
    text = trimmed(text);
    Cursor today{text};
    if (today.take(todayWords) && today.done()) {
        date.ok = true;
        date.today = true;
        return date;
    }
    if (readJulianDay(text, date)) return date;
    Cursor cursor{text};
    constexpr const char* form = "expected YYYY-MM-DD or MM/DD/YYYY";
    int first = 0;
    const std::size_t start = cursor.at;
    if (!cursor.takeDigits(4, first)) {
        date.reason = form;
        return date;
    }
    const std::size_t firstDigits = cursor.at - start;
    bool fourDigitYear = true;
    if (cursor.next() == '-' && firstDigits == 4) {
        date.year = first;
        ++cursor.at;
        if (!cursor.takeDigits(2, date.month) || cursor.next() != '-') {
            date.reason = form;
            return date;
        }
        ++cursor.at;
        if (!cursor.takeDigits(2, date.day)) {
            date.reason = form;
            return date;
        }
    } else if (cursor.next() == '/' && firstDigits <= 2) {
        date.month = first;
        ++cursor.at;
        if (!cursor.takeDigits(2, date.day) || cursor.next() != '/') {
            date.reason = form;
            return date;
        }
        ++cursor.at;
        const std::size_t yearStart = cursor.at;
        if (!cursor.takeDigits(4, date.year)) {
            date.reason = form;
            return date;
        }
        fourDigitYear = cursor.at - yearStart == 4;
    } else {
        date.reason = form;
        return date;
    }
    if (!cursor.done()) {
        date.reason = form;
        return date;
    }
    if (!fourDigitYear) {
        date.reason = "the year needs four digits";
        return date;
    }
    if (date.year < 1 || date.year > lastYear) {
        date.reason = "the year must be from 0001 to 9999";
        return date;
    }
    if (date.month < 1 || date.month > lastMonth) {
        date.reason = "the month must be from 1 to 12";
        return date;
    }
    if (date.day < 1) {
        date.reason = "the day must be from 1 to " + std::to_string(daysIn(date.month, date.year));
        return date;
    }
    if (date.day > daysIn(date.month, date.year)) {
        date.reason = std::string(monthNames[date.month - 1]) + " " + std::to_string(date.year) + " has " +
                      std::to_string(daysIn(date.month, date.year)) + " days";
        return date;
    }
    date.ok = true;
    return date;
}
