/*
 * Tests the planet position code in three layers: the longitude formula on its own, the element
 * table that decides which formula a row takes, and the full path from a day count to right
 * ascension and declination. The full path runs through positionOf, which turns the day count into
 * a planet date and can swap in another semi-major axis. Angles are in degrees except right
 * ascension, which is in hours. The extreme inputs at the end must give NaN or a value still in
 * range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "ephemeris/calendar.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"
#include "tests/skyDistance.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double toRadians = pi / 180.0;

struct Position {
    double raHours, decDegrees;
};

// Works on a copy of the row, so the shared table keeps its own axis while a test tries another
// one.
Position positionOf(const PlanetElements& p, double dayCount, double axis) {
    PlanetElements elements = p;
    elements.semiMajorAxis = axis;
    const Equatorial position = planetPosition(elements, planetDateFor(dayCount));
    return {position.raHours, position.decDegrees};
}

Position positionOf(const PlanetElements& p, double dayCount) { return positionOf(p, dayCount, p.semiMajorAxis); }

// The leading :: asks for the global function taking four numbers, not this overload.
double degreesApart(Position a, Position b) { return ::degreesApart(a.raHours, a.decDegrees, b.raHours, b.decDegrees); }

// Distance around the circle, needed because atan2 answers in -180 to 180 and the tested longitude
// in 0 to 360: 350 and -10 differ by 360, which fmod turns into 0, and 359 against 1 gives
// min(358, 2) = 2.
double degreesBetween(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST(GeocentricLongitude, TheFormulaIsChosenByTheProjectedRadius) {
    struct Case {
        double rPrime, lPrime, L, R, lambda;
    };
    // With both longitudes at 100 the planet lies on the Earth's own line from the Sun: at 0.72 it
    // is 0.28 inside, so it is seen towards 280, and at 1.5 it is 0.5 outside, towards 100. The
    // 0.99 row departs from that geometry: the point is 0.007 outside the Earth, yet 280 is
    // expected, because the choice compares r' with 1 and not with R.
    constexpr Case cases[] = {
        {0.0, 123.0, 40.0, 1.0, 220.0},     // no distance: opposite the Earth's heliocentric longitude
        {0.72, 100.0, 100.0, 1.0, 280.0},   // inferior conjunction
        {1.5, 100.0, 100.0, 1.0, 100.0},    // opposition
        {1.5, 280.0, 100.0, 1.0, 280.0},    // conjunction, behind the Sun
        // Between the Earth's radius and 1 the arctangent formula still decides,
        // and at exactly 1 the direction of the point does.
        {0.99, 100.0, 100.0, 0.983, 280.0},
        {1.0, 100.0, 100.0, 0.983, 100.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(geocentricLongitude(c.rPrime, c.lPrime, c.L, c.R), c.lambda, 1e-12)
            << "r' = " << c.rPrime << ", l' = " << c.lPrime;
}

// Both formulas give the direction from the Earth to the planet whenever the
// planet is well inside or well outside the Earth's orbit.
TEST(GeocentricLongitude, BothFormulasAgreeWithTheGeometry) {
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> angle(0.0, 360.0);
    // The radii leave out 0.8 to 1.2, which holds the narrow band between R and 1 where the chosen
    // formula and the true direction can disagree.
    std::uniform_real_distribution<double> inner(0.0, 0.8);
    std::uniform_real_distribution<double> outer(1.2, 45.0);
    std::uniform_real_distribution<double> earth(0.983, 1.017);
    for (int i = 0; i < 20000; ++i) {
        const double rPrime = i % 2 == 0 ? inner(random) : outer(random);
        const double lPrime = angle(random);
        const double L = angle(random);
        const double R = earth(random);
        // The vector from the Earth to the planet: the planet's heliocentric point minus the
        // Earth's, both in the plane of the ecliptic.
        const double x = rPrime * std::cos(lPrime * toRadians) - R * std::cos(L * toRadians);
        const double y = rPrime * std::sin(lPrime * toRadians) - R * std::sin(L * toRadians);
        const double lambda = geocentricLongitude(rPrime, lPrime, L, R);
        ASSERT_GE(lambda, 0.0);
        ASSERT_LT(lambda, 360.0);
        ASSERT_LT(degreesBetween(lambda, std::atan2(y, x) / toRadians), 1e-9) << "r' = " << rPrime;
    }
}

// Inner rows stay inside the Earth's orbit at every day count and outer rows
// outside it, so each row always takes the same formula.
TEST(PlanetElementTable, InnerRowsStayBelowOneAndOuterRowsAbove) {
    for (std::size_t row = 0; row < planetElementTable.size(); ++row) {
        const PlanetElements& p = planetElementTable[row];
        // Projection onto the ecliptic only shortens a radius, so the unprojected aphelion bounds
        // the inner rows. For the outer rows the shortest case is the perihelion shrunk by the
        // cosine of the inclination, the strongest shortening possible.
        const double farthest = p.semiMajorAxis * (1.0 + p.eccentricity);
        const double nearestProjected = p.semiMajorAxis * (1.0 - p.eccentricity) * std::cos(p.inclination * toRadians);
        if (row < 2) {
            EXPECT_LT(farthest, 1.0) << "row " << row + 1;
        } else {
            EXPECT_GT(nearestProjected, 1.0) << "row " << row + 1;
        }
    }
}

// With a zero axis r' is 0 and the longitude is L + 180, the Sun's direction. No other element of
// the row matters then, so every row must match the first one exactly.
TEST(PlanetPosition, ZeroAxisLandsOnTheSun) {
    for (double dayCount : {-20000.25, 0.75, 3000.75, 11000.75}) {
        const auto [sunRa, sunDec] = sunPosition(dayCount);
        for (const auto& p : planetElementTable) {
            const Position zero = positionOf(p, dayCount, 0.0);
            // The Earth's constants differ a little from the Sun's own: its daily
            // motion is slower by about 3.9e-5 degrees.
            EXPECT_LT(degreesApart(zero, {sunRa, sunDec}), 0.05 + 4e-5 * std::fabs(dayCount)) << "day " << dayCount << ", period " << p.period;
            EXPECT_EQ(zero.raHours, positionOf(planetElementTable[0], dayCount, 0.0).raHours);
        }
    }
}

TEST(PlanetPosition, SameRowAndDayGiveIdenticalResults) {
    for (const auto& p : planetElementTable)
        for (double dayCount : {-7305.25, 0.75, 2922.75}) {
            // Compared with EXPECT_EQ and no tolerance, so a result that depended on an earlier
            // call would show.
            const Position first = positionOf(p, dayCount);
            const Position second = positionOf(p, dayCount);
            EXPECT_EQ(first.raHours, second.raHours);
            EXPECT_EQ(first.decDegrees, second.decDegrees);
        }
}

TEST(PlanetPosition, SweepOfDatesBeforeAndAfterTheEpoch) {
    // About 109 years each way. The step is not a whole number of days, so the time of day varies
    // along with the date.
    for (const auto& p : planetElementTable)
        for (double dayCount = -40000.0; dayCount <= 40000.0; dayCount += 13.7) {
            const Position pos = positionOf(p, dayCount);
            ASSERT_GE(pos.raHours, 0.0) << dayCount;
            ASSERT_LT(pos.raHours, 24.0) << dayCount;
            ASSERT_LE(std::fabs(pos.decDegrees), 90.0) << dayCount;
        }
}

TEST(PlanetPosition, NonFiniteAndHugeDayCounts) {
    for (const auto& p : planetElementTable) {
        for (double dayCount : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()}) {
            const Position pos = positionOf(p, dayCount);
            EXPECT_TRUE(std::isnan(pos.raHours)) << dayCount;
            EXPECT_TRUE(std::isnan(pos.decDegrees)) << dayCount;
        }
        // These years are finite but far beyond any calendar, so either NaN or a normal right
        // ascension passes; what must not come out is an hour outside 0 to 24.
        for (double year : {1e30, -1e30, 1e300}) {
            const Position pos = positionOf(p, dayCountFor(year, 1.0, 1.0));
            EXPECT_TRUE(std::isnan(pos.raHours) || (pos.raHours >= 0.0 && pos.raHours < 24.0)) << year;
        }
    }
}
}  // namespace
