#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/bodyFacts.h"
#include "almanac/constellationLookup.h"
#include "almanac/magnitudes.h"
#include "ephemeris/skyVector.h"
#include "model/EphemerisModel.h"
#include "names/figures.h"
#include "platform/files/diskCatalogue.h"
#include "precise/PreciseModel.h"

// The facts of the bodies against PyEphem (tools/almanac-reference.py facts,
// tests/data/facts-reference.csv): at a dozen instants from 1950 to 2050 for
// both models, the constellations of the Moon and the planets on either side
// of the boundaries they crossed, and of random places.
namespace {

struct Row {
    std::string kind, body, constellation;
    double julianDay = 0;
    int slot = -1;
    double ra = 0, dec = 0, distance = 0, sunDistance = 0, phaseAngle = 0, illuminated = 0, diameter = 0,
           elongation = 0, magnitude = 0;
};

double number(const std::string& text) { return text.empty() ? std::nan("") : std::stod(text); }

const std::vector<Row>& reference() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        std::ifstream in(NOCTA_TEST_DATA "/facts-reference.csv");
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::stringstream s(line);
            std::vector<std::string> f;
            std::string field;
            while (std::getline(s, field, ',')) f.push_back(field);
            if (f.size() < 13) continue;
            f.resize(14);
            Row row;
            row.kind = f[0];
            row.julianDay = number(f[1]);
            row.body = f[2];
            row.slot = f[3].empty() ? -1 : std::stoi(f[3]);
            row.ra = number(f[4]);
            row.dec = number(f[5]);
            row.distance = number(f[6]);
            row.sunDistance = number(f[7]);
            row.phaseAngle = number(f[8]);
            row.illuminated = number(f[9]);
            row.diameter = number(f[10]);
            row.elongation = number(f[11]);
            row.constellation = f[12];
            row.magnitude = number(f[13]);
            r.push_back(row);
        }
        return r;
    }();
    return rows;
}

const ConstellationBoundaries& boundaries() {
    static const ConstellationBoundaries read = [] {
        ConstellationBoundaries b;
        std::string reason;
        const auto file = makeDataFile({NOCTA_SOURCE_DIR});
        if (!readConstellationBoundaries(*file, boundaryFileName, b, reason)) ADD_FAILURE() << reason;
        return b;
    }();
    return read;
}

BodyFacts factsAt(EphemerisModel& model, int slot, double julianDay) {
    const double dayCount = julianDay - dayCountEpoch;
    BodiesForFacts bodies;
    EXPECT_TRUE(model.bodiesForFacts(dayCount, bodies));
    return factsOf(slot, bodies, &boundaries());
}

std::string constellationText(const BodyFacts& facts) { return facts.constellation.data(); }

// How far each quantity may stray from PyEphem's, slot by slot (the Sun,
// Mercury to Pluto, the Moon): a quarter more than measured against this
// table. PyEphem's radii are not all the IAU's: Venus's is its clouds' (1.4 %
// larger) and Pluto's an old one, whose diameter is not compared.
struct Allowed {
    double elongationDegrees[bodySlotTotal];
    double distanceFraction[bodySlotTotal];
    double diameterFraction[bodySlotTotal];
    double magnitude[bodySlotTotal];
    double litPercent;
    bool constellation;  // held exactly
};

constexpr double notCompared = -1.0;

// The precise model: ERFA's planets (eraPlan94) stray up to 80" for Saturn
// and Uranus, and PyEphem's are VSOP87's.
constexpr Allowed precise = {{0, 0.001, 0.003, 0.009, 0.018, 0.023, 0.023, 0.003, 0.005, 0.005},
                             {1e-5, 2e-4, 1.5e-4, 1.4e-4, 1e-4, 1.5e-4, 2.2e-4, 4e-5, 4e-5, 3e-5},
                             {5e-4, 0.0022, 0.0175, 0.001, 0.0027, 0.0047, 5e-4, 5e-4, notCompared, 0.002},
                             {0.002, 0.002, 0.002, 0.002, 0.002, 0.002, 0.002, 0.002, 0.002, 0.002},
                             0.03,
                             true};
// The 1980 model: the elongations as far off as its places, the distances of
// its ellipses, and the magnitudes that follow.
constexpr Allowed model1980Allowed = {{0, 1.16, 1.16, 1.13, 1.0, 1.25, 1.44, 1.86, 6.5, 0.25},
                                      {3e-4, 0.032, 8e-4, 0.016, 0.002, 0.006, 0.003, 0.003, 0.009, 0.022},
                                      {0.0009, 0.03, 0.018, 0.017, 0.0047, 0.0058, 0.003, 0.0032, notCompared, 0.024},
                                      {0.002, 0.16, 0.04, 0.04, 0.008, 0.02, 0.017, 0.012, 0.04, 0.05},
                                      3.2,
                                      false};

void checkAgainstReference(EphemerisModel& model, const Allowed& allowed, const char* name) {
    int checked = 0;
    for (const Row& row : reference()) {
        if (row.kind != "body") continue;
        ++checked;
        const BodyFacts facts = factsAt(model, row.slot, row.julianDay);
        const std::string where = std::string(name) + " " + row.body + " at JD " + std::to_string(row.julianDay);
        const int s = row.slot;
        EXPECT_NEAR(facts.distanceAu / row.distance, 1.0, allowed.distanceFraction[s]) << where;
        if (allowed.diameterFraction[s] != notCompared) {
            EXPECT_NEAR(facts.diameterArcsec / row.diameter, 1.0, allowed.diameterFraction[s]) << where;
        }
        EXPECT_NEAR(facts.magnitude, row.magnitude, allowed.magnitude[s]) << where;
        if (s == sunSlot) {
            EXPECT_TRUE(std::isnan(facts.elongationDegrees) && std::isnan(facts.illuminated)) << where;
        } else {
            EXPECT_NEAR(facts.elongationDegrees, std::fabs(row.elongation), allowed.elongationDegrees[s]) << where;
            // West of the Sun by a margin that the model's places cannot cross.
            if (std::fabs(row.elongation) > 2.0 * allowed.elongationDegrees[s] + 0.01) {
                EXPECT_EQ(facts.eastOfSun, row.elongation > 0.0) << where;
            }
            EXPECT_NEAR(facts.illuminated * 100.0, row.illuminated, allowed.litPercent) << where;
        }
        if (allowed.constellation) {
            EXPECT_EQ(constellationText(facts), row.constellation) << where;
        }
    }
    EXPECT_EQ(checked, 120);
}

TEST(BodyFacts, PreciseModelAgainstPyEphem) {
    PreciseModel model;
    checkAgainstReference(model, precise, "precise");
}

TEST(BodyFacts, Model1980AgainstPyEphem) { checkAgainstReference(model1980(), model1980Allowed, "1980"); }

// The Moon an hour, and a planet a day, before and after it passed into
// another constellation.
TEST(BodyFacts, ConstellationsEitherSideOfABoundary) {
    PreciseModel model;
    int checked = 0;
    for (const Row& row : reference()) {
        if (row.kind != "crossing") continue;
        ++checked;
        EXPECT_EQ(constellationText(factsAt(model, row.slot, row.julianDay)), row.constellation)
            << row.body << " at JD " << row.julianDay;
    }
    EXPECT_GT(checked, 100);
}

TEST(ConstellationLookup, RandomPlacesAgainstPyEphem) {
    int checked = 0;
    for (const Row& row : reference()) {
        if (row.kind != "point") continue;
        ++checked;
        EXPECT_EQ(constellationAt(boundaries(), row.ra, row.dec), row.constellation) << row.ra << " " << row.dec;
    }
    EXPECT_EQ(checked, 3000);
}

// The poles, the line of 0 h, places that are not numbers, and boundaries
// that are not usable.
TEST(ConstellationLookup, EdgesOfTheSky) {
    const struct {
        double ra, dec;
        const char* expected;
    } cases[] = {
        {0.0, 90.0, "UMi"},   {12.0, 89.99, "UMi"}, {0.0, -90.0, "Oct"},   {23.9999, 0.0, "Psc"},
        {0.0, 0.0, "Psc"},    {24.0, 0.0, "Psc"},   {-0.0001, 0.0, "Psc"}, {5.919529, 7.407064, "Ori"},
        {6.752481, -16.716116, "CMa"},
    };
    for (const auto& c : cases) EXPECT_EQ(constellationAt(boundaries(), c.ra, c.dec), c.expected) << c.ra << " " << c.dec;
    EXPECT_EQ(constellationAt(boundaries(), std::nan(""), 0.0), "");
    EXPECT_EQ(constellationAt(boundaries(), 1.0, INFINITY), "");
    EXPECT_EQ(constellationAt(ConstellationBoundaries{}, 1.0, 1.0), "");

    // Lines that do not name two constellations are left out; without Ursa
    // Minor there is no pole to start from.
    FigureLine odd{"Ori", {{5.0, 0.0}, {6.0, 0.0}}};
    FigureLine pair{"Ori-Tau", {{5.0, 0.0}, {5.0, 10.0}}};
    const std::vector<FigureLine> lines = {odd, pair};
    const ConstellationBoundaries noPole = boundariesOf(lines);
    EXPECT_EQ(noPole.pieces.size(), 1u);
    EXPECT_FALSE(noPole.usable());
}

// Only the pieces a place's meridian may cross are brought to B1875: the
// lookup is that of every piece brought there, as the boundaries were first
// kept, at places all over the sky, and at each point of the boundaries and
// just beside it, where a piece left out would show.
TEST(Constellations, TheLookupIsThatOfEveryPieceBroughtTo1875) {
    std::vector<FigureLine> lines;
    std::string reason;
    ASSERT_TRUE(readFigures(*makeDataFile({NOCTA_SOURCE_DIR}), boundaryFileName, lines, reason)) << reason;
    const SkyRotation to1875 = precessionBetween(julianDay2000, julianDay1875);
    struct Piece {
        double raFrom, decFrom, raTo, decTo;
        std::string a, b;
    };
    std::vector<Piece> pieces;
    const auto for1875 = [&](const FigurePoint& p, double& ra, double& dec) {
        placeOfVector(rotated(to1875, unitVectorOf(p.raHours, p.decDegrees)), ra, dec);
    };
    const auto aroundZero = [](double h) {
        h = std::fmod(h, 24.0);
        return h < -12.0 ? h + 24.0 : h >= 12.0 ? h - 24.0 : h;
    };
    for (const FigureLine& line : lines) {
        for (std::size_t i = 1; i < line.points.size(); ++i) {
            Piece piece{0, 0, 0, 0, line.abbreviation.substr(0, 3), line.abbreviation.substr(4, 3)};
            double raTo = 0.0;
            for1875(line.points[i - 1], piece.raFrom, piece.decFrom);
            for1875(line.points[i], raTo, piece.decTo);
            piece.raTo = piece.raFrom + aroundZero(raTo - piece.raFrom);
            pieces.push_back(piece);
        }
    }
    // The meridian's walk north to the pole, every piece looked at.
    const auto everyPiece = [&](double ra2000, double dec2000) {
        double ra = 0.0, dec = 0.0;
        for1875({ra2000, dec2000}, ra, dec);
        std::vector<std::pair<double, const Piece*>> crossed;
        for (const Piece& piece : pieces) {
            if (piece.decFrom <= dec && piece.decTo <= dec) continue;
            const double from = aroundZero(piece.raFrom - ra), to = from + (piece.raTo - piece.raFrom);
            if ((from >= 0.0) == (to >= 0.0)) continue;
            const double at = piece.decFrom + (piece.decTo - piece.decFrom) * (-from / (to - from));
            if (at > dec) crossed.emplace_back(at, &piece);
        }
        std::sort(crossed.begin(), crossed.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        std::string current = "UMi";
        for (const auto& [at, piece] : crossed) current = current == piece->a ? piece->b : current == piece->b ? piece->a : current;
        return current;
    };
    std::vector<FigurePoint> places;
    for (int ra = 0; ra < 48; ++ra)
        for (int dec = -90; dec <= 90; dec += 3) places.push_back({ra / 2.0 + 0.01, dec + 0.003});
    for (const FigureLine& line : lines)
        for (std::size_t i = 0; i < line.points.size(); i += 2)
            for (const double step : {1e-7, -1e-7}) {
                const FigurePoint& p = line.points[i];
                places.push_back({std::fmod(p.raHours + step + 24.0, 24.0), std::clamp(p.decDegrees + step, -90.0, 90.0)});
            }
    int differing = 0;
    for (const FigurePoint& p : places) {
        const std::string expected = everyPiece(p.raHours, p.decDegrees);
        const std::string_view found = constellationAt(boundaries(), p.raHours, p.decDegrees);
        if (found != expected && ++differing <= 5) ADD_FAILURE() << p.raHours << " " << p.decDegrees << ": " << found << ", not " << expected;
    }
    EXPECT_EQ(differing, 0) << "of " << places.size();
}

// The magnitudes at the values of Mallama and Hilton's own worked examples of
// the formulas' limits, and geometry that has no magnitude.
TEST(Magnitudes, FormulasAtTheirJoinsAndEdges) {
    MagnitudeGeometry g;
    g.sunDistance = 1.0;
    g.earthDistance = 1.0;
    // At unit distances and no phase, each planet's V(1,0).
    const double atOne[] = {-26.74, -0.613, -4.384, -1.601, -9.395, -8.914, -7.110, -7.00, -1.01, 0.23};
    g.julianYear = 2020.0;
    for (int slot = 0; slot < bodySlotTotal; ++slot) EXPECT_NEAR(visualMagnitude(slot, g), atOne[slot], 1e-9) << slot;
    // Neptune before 1980 and on the way to 2000.
    g.julianYear = 1970.0;
    EXPECT_NEAR(visualMagnitude(7, g), -6.89, 1e-9);
    g.julianYear = 1990.0;
    EXPECT_NEAR(visualMagnitude(7, g), -6.944, 1e-9);
    // Venus either side of 163.7 degrees joins within a few hundredths.
    g.phaseAngle = 163.69;
    const double before = visualMagnitude(2, g);
    g.phaseAngle = 163.71;
    EXPECT_NEAR(visualMagnitude(2, g), before, 0.05);
    // Saturn's rings lit from one side and seen from the other add nothing.
    g.phaseAngle = 0.0;
    g.sunLatitude = 10.0;
    g.earthLatitude = -2.0;
    EXPECT_NEAR(visualMagnitude(5, g), -8.914, 1e-9);
    g.earthLatitude = 10.0;
    EXPECT_NEAR(visualMagnitude(5, g), -8.914 - (1.825 + 0.378) * std::sin(10.0 * 3.14159265358979 / 180.0), 1e-9);
    // No magnitude without distances, nor for a slot that is no body.
    g.earthDistance = 0.0;
    EXPECT_TRUE(std::isnan(visualMagnitude(4, g)));
    g.earthDistance = std::nan("");
    EXPECT_TRUE(std::isnan(visualMagnitude(4, g)));
    g.earthDistance = 1.0;
    EXPECT_TRUE(std::isnan(visualMagnitude(10, g)));
    EXPECT_TRUE(std::isnan(visualMagnitude(-1, g)));
}

// Facts of bodies not known, a slot out of range, a body at the Earth's centre.
TEST(BodyFacts, NothingFromNothing) {
    BodiesForFacts bodies;
    EXPECT_TRUE(std::isnan(factsOf(4, bodies, nullptr).magnitude));
    bodies.known = true;
    bodies.julianDay = julianDay2000;
    for (int slot = 0; slot < bodySlotTotal; ++slot) bodies.geocentric[slot] = unitVectorOf(slot * 2.0, 0.0);
    EXPECT_TRUE(std::isnan(factsOf(bodySlotTotal, bodies, nullptr).distanceAu));
    bodies.geocentric[4] = {0.0, 0.0, 0.0};
    EXPECT_TRUE(std::isnan(factsOf(4, bodies, nullptr).distanceAu));
    bodies.geocentric[4] = {std::nan(""), 0.0, 0.0};
    EXPECT_TRUE(std::isnan(factsOf(4, bodies, nullptr).magnitude));
    EXPECT_EQ(std::string(factsOf(3, bodies, nullptr).constellation.data()), "");
    const double dayCount = std::nan("");
    EXPECT_FALSE(model1980().bodiesForFacts(dayCount, bodies));
    PreciseModel preciseModel;
    EXPECT_FALSE(preciseModel.bodiesForFacts(dayCount, bodies));
}

// IAU 1976 precession: J2000 to B1875 and back is the identity, and the pole
// of J2000 lies where the standard rotation puts it in 1875.
TEST(SkyVector, PrecessionBetweenEpochs) {
    const SkyRotation there = precessionBetween(julianDay2000, julianDay1875);
    const SkyRotation back = precessionBetween(julianDay1875, julianDay2000);
    const SkyVector v = unitVectorOf(5.5, 20.0);
    const SkyVector w = rotated(back, rotated(there, v));
    EXPECT_NEAR(degreesBetween(v, w), 0.0, 1e-9);
    // 125 years of general precession in right ascension near 0 h on the equator:
    // about 3.07 s a year, and 20.04" a year in declination.
    double ra = 0, dec = 0;
    placeOfVector(rotated(there, unitVectorOf(0.0, 0.0)), ra, dec);
    EXPECT_NEAR((ra - 24.0) * 3600.0 / 125.0, -3.073, 0.002);
    EXPECT_NEAR(dec * 3600.0 / 125.0, -20.04, 0.02);
    EXPECT_NEAR(degreesBetween(unitVectorOf(0.0, 0.0), unitVectorOf(12.0, 0.0)), 180.0, 1e-12);
    EXPECT_NEAR(degreesBetween(unitVectorOf(0.0, 0.0), unitVectorOf(0.0, 1e-7)), 1e-7, 1e-15);
}

}  // namespace
