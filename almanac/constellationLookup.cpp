#include "almanac/constellationLookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ephemeris/skyVector.h"
#include "ephemeris/units.h"

namespace {
constexpr double hoursPerHalfTurn = units::hoursPerTurn / 2.0;
constexpr char poleConstellation[] = "UMi";
// The most boundaries one meridian crosses between a place and the pole.
constexpr int mostCrossings = 64;

const SkyRotation& toEquinox1875() {
    static const SkyRotation rotation = precessionBetween(julianDay2000, julianDay1875);
    return rotation;
}

// hours reduced into [-12, 12).
double aroundZero(double hours) {
    double h = std::fmod(hours, units::hoursPerTurn);
    if (h < -hoursPerHalfTurn) h += units::hoursPerTurn;
    if (h >= hoursPerHalfTurn) h -= units::hoursPerTurn;
    return h;
}

bool isAbbreviation(std::string_view text) {
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

int nameIndex(ConstellationBoundaries& boundaries, std::string_view abbreviation) {
    for (std::size_t i = 0; i < boundaries.names.size(); ++i)
        if (std::string_view(boundaries.names[i].data()) == abbreviation) return static_cast<int>(i);
    if (boundaries.names.size() > UINT8_MAX) return -1;
    std::array<char, 4> name{};
    std::memcpy(name.data(), abbreviation.data(), 3);
    boundaries.names.push_back(name);
    return static_cast<int>(boundaries.names.size() - 1);
}

void placeFor1875(double raHours2000, double decDegrees2000, double& ra, double& dec) {
    placeOfVector(rotated(toEquinox1875(), unitVectorOf(raHours2000, decDegrees2000)), ra, dec);
}
}  // namespace

ConstellationBoundaries boundariesOf(std::span<const FigureLine> lines) {
    ConstellationBoundaries boundaries;
    for (const FigureLine& line : lines) {
        const std::string_view pair = line.abbreviation;
        if (pair.size() != 7 || pair[3] != '-' || !isAbbreviation(pair.substr(0, 3)) ||
            !isAbbreviation(pair.substr(4, 3)))
            continue;
        const int a = nameIndex(boundaries, pair.substr(0, 3));
        const int b = nameIndex(boundaries, pair.substr(4, 3));
        if (a < 0 || b < 0 || a == b) continue;
        double lastRa = 0.0, lastDec = 0.0;
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            double ra = 0.0, dec = 0.0;
            placeFor1875(line.points[i].raHours, line.points[i].decDegrees, ra, dec);
            if (i > 0) {
                // The short way round: pieces are well under 12 hours long.
                // lastRa is in [0, 24) as placeOfVector gives it.
                const double raTo = lastRa + aroundZero(ra - lastRa);
                boundaries.pieces.push_back({lastRa, lastDec, raTo, dec, static_cast<uint8_t>(a), static_cast<uint8_t>(b)});
            }
            lastRa = ra;
            lastDec = dec;
        }
    }
    for (std::size_t i = 0; i < boundaries.names.size(); ++i)
        if (std::string_view(boundaries.names[i].data()) == poleConstellation) boundaries.poleName = static_cast<int>(i);
    return boundaries;
}

bool readConstellationBoundaries(DataFile& file, const char* name, ConstellationBoundaries& boundaries,
                                 std::string& reason) {
    std::vector<FigureLine> lines;
    if (!readFigures(file, name, lines, reason)) return false;
    boundaries = boundariesOf(lines);
    if (boundaries.usable()) return true;
    reason = file.displayName(name) + ": no usable boundary";
    return false;
}

std::string_view constellationAt(const ConstellationBoundaries& boundaries, double raHours2000,
                                 double decDegrees2000) {
    if (!boundaries.usable() || !std::isfinite(raHours2000) || !std::isfinite(decDegrees2000)) return {};
    double ra = 0.0, dec = 0.0;
    placeFor1875(raHours2000, decDegrees2000, ra, dec);

    // Where the meridian north of the place crosses a piece: an end at the
    // meridian counts as east of it, so that a line through a corner counts once.
    struct Crossing {
        double dec;
        uint8_t a, b;
    };
    Crossing crossings[mostCrossings];
    int count = 0;
    for (const ConstellationBoundaries::Piece& piece : boundaries.pieces) {
        if (piece.decFrom <= dec && piece.decTo <= dec) continue;  // wholly south of the place
        // Both in [0, 24): no whole turn to take off but one.
        double from = piece.raFrom - ra;
        if (from < -hoursPerHalfTurn) from += units::hoursPerTurn;
        else if (from >= hoursPerHalfTurn) from -= units::hoursPerTurn;
        const double to = from + (piece.raTo - piece.raFrom);
        if ((from >= 0.0) == (to >= 0.0)) continue;
        const double crossedAt = piece.decFrom + (piece.decTo - piece.decFrom) * (-from / (to - from));
        if (!(crossedAt > dec) || count >= mostCrossings) continue;
        crossings[count++] = {crossedAt, piece.sideA, piece.sideB};
    }
    std::sort(crossings, crossings + count, [](const Crossing& x, const Crossing& y) { return x.dec > y.dec; });
    int current = boundaries.poleName;
    for (int i = 0; i < count; ++i) {
        if (crossings[i].a == current) current = crossings[i].b;
        else if (crossings[i].b == current) current = crossings[i].a;
    }
    return boundaries.names[static_cast<std::size_t>(current)].data();
}
