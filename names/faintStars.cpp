#include "names/faintStars.h"

#include <cmath>
#include <limits>

#include "names/base64Digits.h"

namespace {
// The line's columns, counted from 0: right ascension 0-3, declination 4-7,
// magnitude 8-9, colour index 10-11, HIP number 12-14.
constexpr std::size_t recordWidth = faintRecordWidth;

// Magnitude and colour index are hundredths, divided so that each is the
// double nearest its decimal, as a typed one is.
constexpr double hundredths = 100.0;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
}  // namespace

bool readFaintStarLine(std::string_view line, FaintStar& star) {
    if (line.size() < recordWidth) return false;
    // The name is set off by a blank; anything else after the columns is no star line.
    const std::string_view rest = line.substr(recordWidth);
    if (!rest.empty() && rest.front() != ' ') return false;
    FaintStar read;
    if (!readFaintStarColumns(line.data(), read)) return false;
    read.name = trimmed(rest);
    star = read;
    return true;
}

int32_t faintLimitHundredths(double limit) {
    // A hair added, so that a limit typed as 6.55 takes a star of 6.55.
    constexpr double slack = 1e-9;
    constexpr double widest = 1e9;
    const double scaled = std::floor(limit * hundredths + slack);
    if (!(scaled > -widest)) return -static_cast<int32_t>(widest);
    return scaled < widest ? static_cast<int32_t>(scaled) : static_cast<int32_t>(widest);
}

double faintMagnitude(const FaintStar& star) { return star.magnitudeHundredths / hundredths; }

double faintColourIndex(const FaintStar& star) {
    return star.colourHundredths == faintColourUnknown ? std::numeric_limits<double>::quiet_NaN()
                                                       : star.colourHundredths / hundredths;
}

double faintRaHours(const FaintStar& star) {
    return static_cast<double>(star.raUnits) / (faintUnitsPerDegree * 15.0);
}

double faintDecDegrees(const FaintStar& star) {
    return static_cast<double>(star.decUnits) / faintUnitsPerDegree - 90.0;
}
