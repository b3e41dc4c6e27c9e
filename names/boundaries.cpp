/*
 * Turns two text files into lists: each reader empties its list, then hands readDataLines a
 * callback that parses one line and appends the result if it is valid and fits the cap. A line
 * that fails is dropped without an error, so the bool and the reason come from readDataLines
 * alone.
 */
#include "names/boundaries.h"

#include "ephemeris/decimal.h"
#include "names/dataLines.h"

namespace {
// The label points' ranks.
constexpr char firstRank = '1';
constexpr char lastRank = '3';
// Label points kept at most: the file holds 89.
constexpr std::size_t labelPointCapacity = 1000;
}  // namespace

bool readBoundaries(DataFile& file, const char* name, std::vector<FigureLine>& boundaries, std::string& reason) {
    boundaries.clear();
    std::size_t points = 0;
    return readDataLines(
        file, name,
        [&](std::string_view line) {
            FigureLine boundary;
            // A line that would pass the cap is dropped whole, never cut. With 999,990 points
            // kept, a line of 20 is skipped, yet a later one of 10 still goes in.
            if (!readFigureLine(line, boundary) || points + boundary.points.size() > boundaryPointCapacity) return;
            points += boundary.points.size();
            boundaries.push_back(std::move(boundary));
        },
        reason);
}

bool readLabelPointLine(std::string_view line, LabelPoint& point) {
    if (line.empty() || line.front() == '*') return false;
    std::string_view rest = line;
    const std::string_view abbreviation = takeField(rest);
    const std::string_view rank = takeField(rest);
    double ra = 0.0, dec = 0.0;
    // The order matters: || works from left to right, so the first number taken from rest is ra
    // and the second dec.
    if (abbreviation.empty() || rank.size() != 1 || rank[0] < firstRank || rank[0] > lastRank ||
        !parseDecimal(takeField(rest), ra) || !parseDecimal(takeField(rest), dec))
        return false;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(ra >= 0 && ra < 24 && dec >= -90 && dec <= 90)) return false;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (rest.empty()) return false;
    // point is first written here, so a refused line leaves it untouched.
    point.abbreviation = printableName(abbreviation);
    point.rank = rank[0] - '0';
    point.raHours = ra;
    point.decDegrees = dec;
    point.name = printableName(rest);
    return true;
}

bool readLabelPoints(DataFile& file, const char* name, std::vector<LabelPoint>& points, std::string& reason) {
    points.clear();
    return readDataLines(
        file, name,
        [&](std::string_view line) {
            LabelPoint point;
            if (points.size() < labelPointCapacity && readLabelPointLine(line, point)) points.push_back(std::move(point));
        },
        reason);
}
