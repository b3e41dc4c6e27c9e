#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ephemeris/kepler.h"
#include "ephemeris/planets.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double sunEccentricity = 0.016718;

// Every eccentricity the program passes: the Sun's and Earth's, and each row's.
std::vector<double> usedEccentricities() {
    std::vector<double> es{sunEccentricity};
    for (const auto& row : planetElementTable) es.push_back(row.eccentricity);
    return es;
}

double residual(double E, double M, double e) { return std::fabs(E - e * std::sin(E) - pi * M / 180.0); }

TEST(SolveKepler, PerihelionAndAphelionAreExact) {
    for (double e : {1e-6, 0.016718, 0.0067826, 0.2056306, 0.25387, 0.5, 0.9, 0.999}) {
        EXPECT_EQ(solveKepler(0.0, e), 0.0) << "e = " << e;
        EXPECT_EQ(solveKeplerStepCount(0.0, e), 0) << "e = " << e;
        EXPECT_EQ(solveKepler(180.0, e), pi) << "e = " << e;
    }
}

// The step cap changes no valid result: over every eccentricity in use and
// mean anomalies 0.002 degrees apart, and over a grid of all of
// 0 < e < 1, the loop ends on its own tolerance far below the cap.
TEST(SolveKepler, DenseSweepMeetsTheResidualBoundFarBelowTheStepCap) {
    int mostSteps = 0;
    auto check = [&](double M, double e) {
        const double E = solveKepler(M, e);
        mostSteps = std::max(mostSteps, solveKeplerStepCount(M, e));
        ASSERT_LE(residual(E, M, e), 1e-15) << "M = " << M << ", e = " << e;
        if (M <= 180.0) {
            ASSERT_GE(E, 0.0) << "M = " << M << ", e = " << e;
            ASSERT_LE(E, pi) << "M = " << M << ", e = " << e;
        } else {
            ASSERT_GE(E, pi) << "M = " << M << ", e = " << e;
            ASSERT_LT(E, 2 * pi) << "M = " << M << ", e = " << e;
        }
    };
    for (double e : usedEccentricities()) {
        for (int i = 0; i < 180000; ++i) check(i / 500.0, e);
        check(std::nextafter(360.0, 0.0), e);
        check(std::nextafter(180.0, 0.0), e);
        check(std::nextafter(180.0, 360.0), e);
        check(1e-300, e);
    }
    EXPECT_LE(mostSteps, 4);
    for (int j = 1; j < 100; ++j)
        for (int i = 0; i < 3600; ++i) check(i / 10.0, j / 100.0);
    EXPECT_LE(mostSteps, 12);
    EXPECT_LT(mostSteps * 10, keplerStepCap);
}

// Outside the domain nothing hangs; not-a-number stays not-a-number, and e = 0
// gives the mean anomaly itself.
TEST(SolveKepler, ArgumentsOutsideTheDomainEnd) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(solveKepler(nan, 0.1)));
    EXPECT_TRUE(std::isnan(solveKepler(10.0, nan)));
    EXPECT_TRUE(std::isnan(solveKepler(inf, 0.1)));
    EXPECT_EQ(solveKepler(90.0, 0.0), pi * 90.0 / 180.0);
    EXPECT_EQ(solveKepler(90.0, 1e-200), pi * 90.0 / 180.0);
    for (double e : {1.0, 1.5, -0.5, 30.0})
        for (double M : {0.5, 90.0, 270.0, 359.0, 1e300, -1e300}) {
            solveKepler(M, e);
            EXPECT_LE(solveKeplerStepCount(M, e), keplerStepCap) << "M = " << M << ", e = " << e;
        }
}
}  // namespace
