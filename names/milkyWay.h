#pragma once
// The Milky Way of MILKYWAY.DAT: five levels of brightness, each a set of
// closed rings of J2000 places; a place lies in a level when a path to it
// from a galactic pole crosses the level's rings an odd number of times.
// Read again for every map that shows it, in constant memory.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/DataFile.h"
#include "names/base64Digits.h"
#include "names/lineStream.h"

// The data file beside NOCTA.DAT.
constexpr char milkyWayFileName[] = "MILKYWAY.DAT";
constexpr int milkyWayLevels = 5;  // 1 the faintest .. 5

// A point of a ring, in thousandths of a degree.
struct MilkyWayPoint {
    int32_t raUnits = 0;   // right ascension, 0..359999
    int32_t decUnits = 0;  // declination + 90 degrees, 0..180000
};
constexpr int32_t milkyWayUnitsPerDegree = 1000;
constexpr int32_t milkyWayRaUnitsLimit = 360 * milkyWayUnitsPerDegree;   // exclusive
constexpr int32_t milkyWayDecUnitsLimit = 180 * milkyWayUnitsPerDegree;  // inclusive
constexpr std::size_t milkyWayPointDigits = 7;

// One line of points: a ring's first (level 1..5) or a continuation of the
// ring above (level 0), its points' digits after the blank. False when it is
// not one (a comment, another first character, digits that are not whole
// points or not base 64, a point out of range).
struct MilkyWayLine {
    int level = 0;
    std::string_view points;  // a multiple of milkyWayPointDigits characters
};
bool readMilkyWayLine(std::string_view line, MilkyWayLine& read);

// The index-th point of a line that readMilkyWayLine accepted; inline, as it
// is taken for every point of every map.
constexpr std::size_t milkyWayRaDigits = 4;
inline MilkyWayPoint milkyWayPoint(const MilkyWayLine& line, std::size_t index) {
    const char* digits = line.points.data() + index * milkyWayPointDigits;
    return {base64At<milkyWayRaDigits>(digits), base64At<milkyWayPointDigits - milkyWayRaDigits>(digits + milkyWayRaDigits)};
}
inline std::size_t milkyWayPointCount(const MilkyWayLine& line) { return line.points.size() / milkyWayPointDigits; }

// Reads the file of that name: for each line of points, ring(line) with the
// line as read (a continuation without a ring begun before it is left out).
// False with the reason when the file cannot be opened or a read fails.
template <class Take>
bool forEachMilkyWayLine(DataFile& file, const char* name, Take&& take, std::string& reason) {
    LineStream lines(file);
    if (!lines.open(name, reason)) return false;
    std::string_view text;
    MilkyWayLine line;
    bool ringBegun = false;
    while (lines.next(text)) {
        if (!readMilkyWayLine(text, line)) continue;
        if (line.level == 0 && !ringBegun) continue;
        ringBegun = true;
        take(line);
    }
    lines.close();
    if (lines.failed()) {
        reason = lines.failure();
        return false;
    }
    return true;
}
