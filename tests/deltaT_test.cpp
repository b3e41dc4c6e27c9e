#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "ephemeris/calendar.h"
#include "precise/deltaT.h"

// TT - UT: no step anywhere from 1960 to 2100, and near two independent
// references.
namespace {
constexpr double secondsPerDay = 86400.0;
constexpr double allowedStep = 0.1;  // seconds

// No step at any year boundary from 1960 to 2100 (where the table begins and
// ends among them), nor within the years: every hour is checked, so that a
// piece meeting the next at an instant other than 1 January shows too.
TEST(DeltaT, NoStepAtAnyYearBoundaryFrom1960To2100) {
    constexpr double hour = 1.0 / 24.0;
    for (int year = 1960; year <= 2100; ++year) {
        const double boundary = julianDay(year, 1.0, 1.0);
        const double justBefore = deltaTSeconds(boundary - 1.0 / secondsPerDay, 0.0);
        EXPECT_NEAR(deltaTSeconds(boundary, 0.0), justBefore, allowedStep) << "at 1 January " << year;
        double worst = 0.0;
        const double end = julianDay(year + 1, 1.0, 1.0);
        double previous = deltaTSeconds(boundary - hour, 0.0);
        for (double jd = boundary; jd <= end; jd += hour) {
            const double now = deltaTSeconds(jd, 0.0);
            worst = std::max(worst, std::fabs(now - previous));
            previous = now;
        }
        EXPECT_LT(worst, allowedStep) << "within " << year;
    }
}

// Against PyEphem's table of observed values (to 2018) and Skyfield's IERS
// values (1974 to 2023) and long-term model, written by
// tools/delta-t-reference.py: within half a second of the observed values,
// a second of Skyfield's spline before 1974 (which smooths the 1960s by up to
// 0.6 s), and 5 s of the predictions to 2050.
TEST(DeltaT, WithinTheReferencesTo2050) {
    std::ifstream in(NOCTA_TEST_DATA "/delta-t-reference.csv");
    ASSERT_TRUE(in) << "missing " NOCTA_TEST_DATA "/delta-t-reference.csv";
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(line, "year,pyephem,skyfield");
    constexpr int firstIersYear = 1974, lastMeasuredYear = 2023;
    double worstMeasured = 0.0, worstPredicted = 0.0;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream fields(line);
        std::string year, pyephem, skyfield;
        std::getline(fields, year, ',');
        std::getline(fields, pyephem, ',');
        std::getline(fields, skyfield, ',');
        const int y = std::stoi(year);
        const double ours = deltaTSeconds(julianDay(y, 1.0, 1.0), 0.0);
        const double predictedBound = 5.0;
        const double pyephemBound = 0.5;
        const double skyfieldBound = y < firstIersYear ? 1.0 : y <= lastMeasuredYear ? 0.5 : predictedBound;
        double& worst = y <= lastMeasuredYear ? worstMeasured : worstPredicted;
        for (const auto& [reference, bound] : {std::pair{pyephem, pyephemBound}, std::pair{skyfield, skyfieldBound}}) {
            if (reference.empty()) continue;
            const double apart = std::fabs(ours - std::stod(reference));
            EXPECT_LE(apart, bound) << line << ": NOCTA " << ours;
            worst = std::max(worst, apart);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 2050 - 1960 + 1);
    std::printf("worst %.3f s to 2023, %.3f s from 2024 to 2050\n", worstMeasured, worstPredicted);
}

// What the IERS's predictions say (about 69 s through the 2020s, 70 s to
// 75 s in 2050), and where the step used to be: the Moon no longer moves 2 min
// worth across the first minutes of 2027.
TEST(DeltaT, TheNextDecadesStayNearTheIers) {
    for (int year = 2024; year <= 2029; ++year) {
        EXPECT_NEAR(deltaTSeconds(julianDay(year, 1.0, 1.0), 0.0), 69.0, 1.0) << year;
    }
    const double in2050 = deltaTSeconds(julianDay(2050, 1.0, 1.0), 0.0);
    EXPECT_GE(in2050, 70.0);
    EXPECT_LE(in2050, 75.0);
    const double newYear2027 = julianDay(2027, 1.0, 1.0);
    EXPECT_NEAR(deltaTSeconds(newYear2027 - 120.0 / secondsPerDay, 0.0), deltaTSeconds(newYear2027, 0.0), 1e-3);
    // The long term is unchanged: the parabola from 2500 on, as before.
    const double u = (3000.0 - 1820.0) / 100.0;
    EXPECT_NEAR(deltaTSeconds(julianDay(3000, 1.0, 1.0), 0.0), -20.0 + 32.0 * u * u, 2.0);
    // One instant, however it is split.
    const double jd = julianDay(2040, 6, 15) + 0.3;
    EXPECT_NEAR(deltaTSeconds(jd - 0.3, 0.3), deltaTSeconds(jd, 0.0), 1e-6);
    EXPECT_NEAR(deltaTSeconds(0.0, jd), deltaTSeconds(jd, 0.0), 1e-6);
}
}  // namespace
