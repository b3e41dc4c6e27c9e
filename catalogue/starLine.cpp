#include "catalogue/starLine.h"

#include <cstddef>

#include "ephemeris/decimal.h"

namespace {
// Columns of the fields, 1-based and inclusive.
struct Columns {
    std::size_t first;
    std::size_t last;
};
constexpr Columns raHoursColumns{8, 9};
constexpr Columns raTenthsOfMinutesColumns{10, 12};
constexpr std::size_t decSignColumn = 13;
constexpr Columns decDegreesColumns{14, 15};
constexpr Columns decMinutesColumns{16, 17};
// A signed field: the whole field when its first column is "-", else the field
// without its first column.
constexpr Columns magnitudeColumns{19, 22};
constexpr Columns colourIndexColumns{24, 28};

constexpr double tenthsOfMinutesPerHour = 600.0;
constexpr double minutesPerDegree = 60.0;

// The column's character, or '\0' beyond the end of the line.
char columnChar(std::string_view line, std::size_t column) {
    return column <= line.size() ? line[column - 1] : '\0';
}

// The characters of the columns that the line has; empty beyond its end.
std::string_view columnText(std::string_view line, Columns columns) {
    if (columns.first > line.size()) return {};
    const std::size_t last = columns.last < line.size() ? columns.last : line.size();
    return line.substr(columns.first - 1, last - columns.first + 1);
}

constexpr std::size_t mostPlainDigits = 15;  // so that the digits are an exact double
constexpr double powersOfTen[mostPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The shape of nearly every field of a catalogue, read directly: blanks, an
// optional minus, digits, and optionally a point with more digits, at most 15
// digits in all. Its value is the one parseDecimal gives it, the digits over a
// power of ten in one exact division. false for any other text, which is then
// left to parseDecimal.
bool plainField(std::string_view text, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') ++p;
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    // Longer than the most digits and a point: not plain, and the digits
    // below cannot grow past what a long long holds.
    if (end - p > static_cast<std::ptrdiff_t>(mostPlainDigits + 1)) return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    long long digits = 0;
    const char* const wholeStart = p;
    for (; p != end && isDigit(*p); ++p) digits = digits * 10 + (*p - '0');
    const std::size_t wholeDigits = static_cast<std::size_t>(p - wholeStart);
    if (wholeDigits == 0) return false;
    std::size_t afterPoint = 0;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        for (; p != end && isDigit(*p); ++p) digits = digits * 10 + (*p - '0');
        afterPoint = static_cast<std::size_t>(p - fractionStart);
        if (afterPoint == 0) return false;
    }
    if (p != end || wholeDigits + afterPoint > mostPlainDigits) return false;
    // Whole numbers need no division (by one, exactly the same value).
    const double whole = static_cast<double>(digits);
    const double magnitude = afterPoint == 0 ? whole : whole / powersOfTen[afterPoint];
    value = negative ? -magnitude : magnitude;
    return true;
}

// The number in the columns, 0 when they hold no clean number.
double numberField(std::string_view line, Columns columns) {
    const std::string_view text = columnText(line, columns);
    double value = 0.0;
    if (plainField(text, value)) return value;
    if (!parseDecimal(text, value)) return 0.0;
    return value;
}

double signedField(std::string_view line, Columns columns) {
    if (columnChar(line, columns.first) == '-') return numberField(line, columns);
    return numberField(line, {columns.first + 1, columns.last});
}
}  // namespace

bool isCommentLine(std::string_view line) { return columnChar(line, 1) == '*'; }

StarLine parseStarLine(std::string_view line) {
    StarLine star;
    star.raHours = numberField(line, raHoursColumns) +
                   numberField(line, raTenthsOfMinutesColumns) / tenthsOfMinutesPerHour;
    const double decDegrees =
        numberField(line, decDegreesColumns) + numberField(line, decMinutesColumns) / minutesPerDegree;
    star.decDegrees = columnChar(line, decSignColumn) == '-' ? -decDegrees : decDegrees;
    star.magnitude = signedField(line, magnitudeColumns);
    star.colourIndex = signedField(line, colourIndexColumns);
    return star;
}
