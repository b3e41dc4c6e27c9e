#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ephemeris/angles.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// How far an angle may lie from the true inverse sine when its sine is within
// 1e-15 of x: the tolerance over the slope, and never more than sqrt(2e-15)
// where the slope vanishes at +-1.
double arcSinBound(double x) {
    const double slope = std::sqrt(1.0 - x * x);
    return std::min(2.2e-15 / slope + 4e-16, 5e-8);
}

struct ExactCase {
    double x;
    double expected;
};

TEST(ArcSin, SpecialValuesAreExact) {
    const ExactCase cases[] = {
        {1.0, pi / 2}, {-1.0, -pi / 2}, {0.0, 0.0}, {1.5, 0.0}, {-2.0, 0.0},
        {std::nextafter(1.0, 2.0), 0.0}, {inf, 0.0}, {-inf, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(arcSin(c.x), c.expected) << "x = " << c.x;
    EXPECT_TRUE(std::isnan(arcSin(nan)));
}

TEST(ArcSin, NewtonResultIsCloseToTheTrueInverse) {
    EXPECT_NEAR(arcSin(0.5), pi / 6, 2e-15);
    const double nearOne = arcSin(1.0 - 1e-12);
    EXPECT_LT(nearOne, pi / 2);
    EXPECT_NEAR(nearOne, std::asin(1.0 - 1e-12), arcSinBound(1.0 - 1e-12));
    EXPECT_EQ(arcSin(-0.3), -arcSin(0.3));
}

// The step cap changes no valid result: across a dense sweep of (-1, 1), with
// the doubles next to 0 and next to +-1 where Newton's method is slowest, the
// loop always ends on its own tolerance long before the cap.
TEST(ArcSin, DenseSweepEndsFarBelowTheStepCap) {
    int mostSteps = 0;
    auto check = [&](double x) {
        const int steps = arcSinStepCount(x);
        mostSteps = std::max(mostSteps, steps);
        const double y = arcSin(x);
        ASSERT_LE(std::fabs(x - std::sin(y)), 1e-15) << "x = " << x;
        ASSERT_NEAR(y, std::asin(x), arcSinBound(x)) << "x = " << x;
    };
    constexpr long sweepPoints = 1000000;
    for (long i = -sweepPoints + 1; i < sweepPoints; ++i) check(static_cast<double>(i) / sweepPoints);
    double belowOne = 1.0;
    double aboveZero = 0.0;
    for (int i = 0; i < 20000; ++i) {
        belowOne = std::nextafter(belowOne, 0.0);
        aboveZero = std::nextafter(aboveZero, 1.0);
        check(belowOne);
        check(-belowOne);
        check(aboveZero);
    }
    for (int k = 1; k <= 60; ++k) check(1.0 - std::ldexp(1.0, -k));
    EXPECT_LE(mostSteps, 40);
    EXPECT_LT(mostSteps * 10, arcSinStepCap);
}

TEST(ArcCos, SpecialValues) {
    constexpr ExactCase cases[] = {{1.0, 0.0}, {-1.0, pi}, {2.0, pi / 2}, {-3.0, pi / 2}};
    for (const auto& c : cases) EXPECT_EQ(arcCos(c.x), c.expected) << "x = " << c.x;
    EXPECT_NEAR(arcCos(0.5), pi / 3, 4e-15);
}

TEST(PolarAngle, AxesAreExact) {
    struct AxisCase {
        double x, y, expected;
    };
    constexpr AxisCase cases[] = {
        {1.0, 0.0, 0.0},      {-3.0, 0.0, pi},          {0.0, 2.0, pi / 2},
        {0.0, -0.5, 3 * pi / 2}, {1e-3, 0.0, 0.0},      {0.0, -7e5, 3 * pi / 2},
    };
    for (const auto& c : cases) EXPECT_EQ(polarAngle(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST(PolarAngle, QuadrantsArgumentOrderAndScale) {
    EXPECT_NEAR(polarAngle(1, 1), pi / 4, 1e-15);
    EXPECT_NEAR(polarAngle(-1, 1), 3 * pi / 4, 1e-15);
    EXPECT_NEAR(polarAngle(-1, -1), 5 * pi / 4, 1e-15);
    EXPECT_NEAR(polarAngle(1, -1), 7 * pi / 4, 1e-15);
    // x first: a point just above the x axis, not just right of the y axis.
    EXPECT_NEAR(polarAngle(1, 0.01), std::atan(0.01), 1e-15);
    EXPECT_EQ(polarAngle(2, 2), polarAngle(1, 1));
    EXPECT_EQ(polarAngle(-5, 3), polarAngle(-10, 6));
}

TEST(PolarAngle, RoundTripOverTheCircleStaysInRange) {
    for (int i = 0; i < 100000; ++i) {
        const double a = 2 * pi * i / 100000;
        const double angle = polarAngle(std::cos(a), std::sin(a));
        ASSERT_GE(angle, 0.0);
        ASSERT_LE(angle, 2 * pi);  // 2pi itself can come out of rounding
        ASSERT_NEAR(angle, a, 2e-8) << "a = " << a;
    }
}

TEST(PolarAngle, NoDirectionAndNotANumber) {
    EXPECT_EQ(polarAngle(0.0, 0.0), 0.0);
    EXPECT_TRUE(std::isnan(polarAngle(nan, 1.0)));
    EXPECT_TRUE(std::isnan(polarAngle(1.0, nan)));
    EXPECT_TRUE(std::isnan(polarAngle(inf, 1.0)));
}

TEST(TanOf, ValuesAndOddness) {
    EXPECT_NEAR(tanOf(pi / 4), 1.0, 1e-15);
    for (double x : {0.1, 0.7, 1.3, 2.9}) EXPECT_EQ(tanOf(-x), -tanOf(x));
    EXPECT_TRUE(std::isnan(tanOf(nan)));
}
}  // namespace
