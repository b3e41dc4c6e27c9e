#include "precise/starMotions.h"

#include <cmath>

#include "ephemeris/decimal.h"
#include "names/dataLines.h"

namespace {
constexpr long highestHip = 999999;
constexpr double fastestMasPerYear = 20000.0;  // Barnard's star moves 10400
constexpr double largestParallaxMas = 2000.0;  // the nearest star has 768
constexpr double fastestKmPerS = 1000.0;

bool readWithin(std::string_view& rest, double low, double high, double& value) {
    return parseDecimal(takeField(rest), value) && value >= low && value <= high;
}

// A whole number of 1 to 6 digits, from 1 up.
long wholeHip(std::string_view text) {
    if (text.empty() || text.size() > 6) return 0;
    long number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}
}  // namespace

bool readMotionLine(std::string_view line, HipMotion& star) {
    if (line.empty() || line.front() == '*') return false;
    std::string_view rest = line;
    HipMotion read;
    read.hip = wholeHip(takeField(rest));
    StarMotion& m = read.motion;
    if (read.hip < 1 || read.hip > highestHip) return false;
    if (!readWithin(rest, -fastestMasPerYear, fastestMasPerYear, m.raMasPerYear) ||
        !readWithin(rest, -fastestMasPerYear, fastestMasPerYear, m.decMasPerYear) ||
        !readWithin(rest, 0.0, largestParallaxMas, m.parallaxMas) ||
        !readWithin(rest, -fastestKmPerS, fastestKmPerS, m.radialKmPerS) || !takeField(rest).empty())
        return false;
    star = read;
    return true;
}

bool readStarMotions(DataFile& file, const char* name, std::vector<HipMotion>& motions, std::string& reason) {
    motions.clear();
    return readDataLines(
        file, name,
        [&](std::string_view line) {
            HipMotion star;
            if (readMotionLine(line, star)) motions.push_back(star);
        },
        reason);
}

long hipNumber(const NamedStar& star) {
    constexpr std::string_view prefix = "HIP ";
    const std::string_view hip = star.hip;
    if (hip.substr(0, prefix.size()) != prefix) return 0;
    return wholeHip(hip.substr(prefix.size()));
}
