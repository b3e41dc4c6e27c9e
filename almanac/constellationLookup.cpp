#include "almanac/constellationLookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ephemeris/skyVector.h"
#include "ephemeris/units.h"
#include "names/dataLines.h"

namespace {
constexpr double hoursPerHalfTurn = units::hoursPerTurn / 2.0;
constexpr double radiansPerDegree = units::pi / units::degreesPerHalfTurn;
constexpr double radiansPerHour = units::pi / hoursPerHalfTurn;
constexpr char poleConstellation[] = "UMi";
// The most boundaries one meridian crosses between a place and the pole.
constexpr int mostCrossings = 64;
// Room made at once for the pieces, a little more than BOUNDARIES.DAT holds.
constexpr std::size_t piecesOfTheBundledFile = 11000;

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

// How far precession from J2000 to B1875 moves any place: the angle of its
// rotation, in radians, with a little to spare for rounding.
double mostMove() {
    static const double angle = [] {
        const SkyRotation& r = toEquinox1875();
        const double c = std::clamp((r.m[0][0] + r.m[1][1] + r.m[2][2] - 1.0) / 2.0, -1.0, 1.0);
        return std::acos(c) * (1.0 + 1e-6) + 1e-12;
    }();
    return angle;
}

// The most that precession changes the right ascension of a place whose
// declination, for J2000, lies within band degrees of the equator, in hours;
// 24 near the poles, where it can change it by anything. Two places an arc d
// apart have hav d = hav(dDec) + cos dec1 cos dec2 hav(dRa), and the arc is
// at most mostMove.
constexpr int declinationBands = 91;  // whole degrees 0..90
const std::array<double, declinationBands>& mostRaChanges() {
    static const std::array<double, declinationBands> table = [] {
        std::array<double, declinationBands> hours{};
        const double move = mostMove();
        const double haversine = std::pow(std::sin(move / 2.0), 2);
        for (int band = 0; band < declinationBands; ++band) {
            const double dec = band * radiansPerDegree;
            const double within = std::cos(dec) * std::cos(dec + move);
            const double x = dec + move < units::pi / 2.0 && within > 0.0 ? haversine / within : 2.0;
            hours[static_cast<std::size_t>(band)] =
                x < 0.25 ? 2.0 * std::asin(std::sqrt(x)) / radiansPerHour * (1.0 + 1e-6) + 1e-9
                         : units::hoursPerTurn;
        }
        return hours;
    }();
    return table;
}

// The piece from one J2000 place to the next, with where precession can have taken its ends.
ConstellationBoundaries::Piece pieceOf(const FigurePoint& from, const FigurePoint& to, uint8_t a, uint8_t b) {
    ConstellationBoundaries::Piece piece{from.raHours, from.decDegrees, to.raHours, to.decDegrees, 0.0,
                                         units::hoursPerTurn, std::max(from.decDegrees, to.decDegrees), a, b};
    piece.decHigh += mostMove() / radiansPerDegree;
    const double furthest = std::max(std::fabs(from.decDegrees), std::fabs(to.decDegrees));
    const double change = mostRaChanges()[static_cast<std::size_t>(std::min(90.0, std::ceil(furthest)))];
    // The short way round; both in [0, 24), so no whole turn to take off but one.
    double east = to.raHours - from.raHours;
    if (east < -hoursPerHalfTurn) east += units::hoursPerTurn;
    else if (east >= hoursPerHalfTurn) east -= units::hoursPerTurn;
    const double span = std::fabs(east) + 2.0 * change;
    if (span < hoursPerHalfTurn) {
        piece.raWest = std::min(from.raHours, from.raHours + east) - change;
        piece.raSpan = span;
    }
    return piece;
}

// Whether the meridian at raHours (B1875, [0, 24)) north of decDegrees may cross the piece.
bool mayCross(const ConstellationBoundaries::Piece& piece, double raHours, double decDegrees) {
    if (piece.decHigh <= decDegrees) return false;
    if (piece.raSpan >= units::hoursPerTurn) return true;
    double east = raHours - piece.raWest;  // raWest lies within half a turn of [0, 24)
    if (east < 0.0) east += units::hoursPerTurn;
    if (east >= units::hoursPerTurn) east -= units::hoursPerTurn;
    return east <= piece.raSpan;
}
}  // namespace

namespace {
// The pieces of one line of the boundaries; lines whose name is not two
// abbreviations of three letters are left out.
void addLine(ConstellationBoundaries& boundaries, const FigureLine& line) {
    const std::string_view pair = line.abbreviation;
    if (pair.size() != 7 || pair[3] != '-' || !isAbbreviation(pair.substr(0, 3)) || !isAbbreviation(pair.substr(4, 3)))
        return;
    const int a = nameIndex(boundaries, pair.substr(0, 3));
    const int b = nameIndex(boundaries, pair.substr(4, 3));
    if (a < 0 || b < 0 || a == b) return;
    for (std::size_t i = 1; i < line.points.size(); ++i)
        boundaries.pieces.push_back(
            pieceOf(line.points[i - 1], line.points[i], static_cast<uint8_t>(a), static_cast<uint8_t>(b)));
}

void findPole(ConstellationBoundaries& boundaries) {
    for (std::size_t i = 0; i < boundaries.names.size(); ++i)
        if (std::string_view(boundaries.names[i].data()) == poleConstellation) boundaries.poleName = static_cast<int>(i);
}
}  // namespace

ConstellationBoundaries boundariesOf(std::span<const FigureLine> lines) {
    ConstellationBoundaries boundaries;
    for (const FigureLine& line : lines) addLine(boundaries, line);
    findPole(boundaries);
    return boundaries;
}

bool readConstellationBoundaries(DataFile& file, const char* name, ConstellationBoundaries& boundaries,
                                 std::string& reason) {
    // Each line into pieces as it is read, as readFigures reads them.
    boundaries = ConstellationBoundaries{};
    boundaries.pieces.reserve(piecesOfTheBundledFile);
    FigureLine line;
    if (!readDataLines(
            file, name, [&](std::string_view text) { if (readFigureLine(text, line)) addLine(boundaries, line); },
            reason))
        return false;
    findPole(boundaries);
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
        if (!mayCross(piece, ra, dec)) continue;
        // The piece for B1875: from one end the short way round to the other
        // (pieces are well under 12 hours long), raFrom in [0, 24) as
        // placeOfVector gives it.
        double raFrom = 0.0, decFrom = 0.0, raEnd = 0.0, decTo = 0.0;
        placeFor1875(piece.raFrom, piece.decFrom, raFrom, decFrom);
        placeFor1875(piece.raTo, piece.decTo, raEnd, decTo);
        const double raTo = raFrom + aroundZero(raEnd - raFrom);
        if (decFrom <= dec && decTo <= dec) continue;  // wholly south of the place
        // Both in [0, 24): no whole turn to take off but one.
        double from = raFrom - ra;
        if (from < -hoursPerHalfTurn) from += units::hoursPerTurn;
        else if (from >= hoursPerHalfTurn) from -= units::hoursPerTurn;
        const double to = from + (raTo - raFrom);
        if ((from >= 0.0) == (to >= 0.0)) continue;
        const double crossedAt = decFrom + (decTo - decFrom) * (-from / (to - from));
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
