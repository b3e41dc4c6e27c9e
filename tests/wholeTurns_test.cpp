/*
 * Checks that reduceInto360 brings degrees into [0, 360): exact results from a table, agreement
 * with a loop of single turns at moderate sizes, and only the range or NaN beyond them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "ephemeris/wholeTurns.h"

namespace {
// Whole turns added or subtracted one at a time, the reduction as first described.
double reduceByLoop(double degrees) {
    while (degrees < 0.0) degrees = degrees + 360.0;
    while (degrees >= 360.0) degrees = degrees - 360.0;
    return degrees;
}

TEST(ReduceInto360, Table) {
    struct Case {
        double in, out;
    };
    // -1e-20 + 360.0 rounds to 360.0 itself, so it needs a further turn off to give 0.0.
    constexpr Case cases[] = {
        {0.0, 0.0},       {359.5, 359.5},  {360.0, 0.0},   {725.25, 5.25},  {-0.25, 359.75},
        {-360.0, 0.0},    {-720.0, 0.0},   {-1e-20, 0.0},  {1080.0, 0.0},   {-359.0, 1.0},
    };
    for (const auto& c : cases) {
        const double r = reduceInto360(c.in);
        EXPECT_EQ(r, c.out) << "in = " << c.in;
        // EXPECT_EQ takes -0.0 for 0.0, so the sign needs its own check: fmod(-360.0, 360.0) is
        // -0.0.
        EXPECT_FALSE(std::signbit(r)) << "in = " << c.in;
    }
}

// fmod on large values gives bit for bit what the loop of single turns gives.
TEST(ReduceInto360, SameAsTheLoopOfWholeTurns) {
    std::mt19937_64 random(1980);
    // At 4e6 the loop takes about 11,111 turns, still quick.
    std::uniform_real_distribution<double> range(-4e6, 4e6);
    for (int i = 0; i < 2000; ++i) {
        const double x = range(random);
        ASSERT_EQ(reduceInto360(x), reduceByLoop(x)) << "x = " << x;
    }
    for (double x : {std::nextafter(360.0, 0.0), -std::nextafter(360.0, 0.0), 1e-300, -1e-300})
        EXPECT_EQ(reduceInto360(x), reduceByLoop(x)) << "x = " << x;
}

TEST(ReduceInto360, HugeAndNonFiniteValues) {
    // The loop can't serve as reference here: 1e30 - 360.0 rounds back to 1e30, so it would never
    // end.
    for (double x : {1e30, -1e30, 1e300, -std::numeric_limits<double>::max()}) {
        const double r = reduceInto360(x);
        EXPECT_GE(r, 0.0) << x;
        EXPECT_LT(r, 360.0) << x;
    }
    for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(std::isnan(reduceInto360(x))) << x;
}
}  // namespace
