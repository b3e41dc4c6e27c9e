#include "catalogue/starLine.h"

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

// The number in the columns, 0 when they hold no clean number.
double numberField(std::string_view line, Columns columns) {
    double value = 0.0;
    if (!parseDecimal(columnText(line, columns), value)) return 0.0;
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
