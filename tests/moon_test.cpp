/*
 * Checks the moon's age and position at three levels: the age from two given longitudes, the
 * moments at which the age turns against known phases, and long sweeps and extreme day counts. The
 * age is a whole number from 0 to 35 that counts tens of degrees between moon and sun, starting
 * again at new moon. Input that is not finite must give age 0 instead of an undefined conversion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ephemeris/calendar.h"
#include "ephemeris/moon.h"

namespace {
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

int16_t ageAt(double dayCount) { return moonPosition(dayCount).age; }

TEST(MoonAge, FromTheElongation) {
    struct Case {
        double trueLongitude, sunLongitude;
        int16_t age;
    };
    // A difference outside the circle is brought back by one round: 5 - 350 = -345 becomes 15, age
    // 1. After -8 - 359.9 = -367.9 one round still leaves -7.9, and that has to count as 0.
    constexpr Case cases[] = {
        {355.0, 0.0, 35},    {359.9999, 0.0, 35},  {0.0, 359.99, 0},  // just before and after new moon
        {5.0, 350.0, 1},     {-3.0, 359.0, 0},     {365.0, 2.0, 0},   // l'' outside [0, 360)
        {368.9, 0.0, 0},     {-8.0, 359.9, 0},                        // D left a little below 0
        {179.999, 0.0, 17},  {180.0, 0.0, 18},     {270.5, 0.25, 27}, // full moon, last quarter
        {89.9, 0.0, 8},      {90.0, 0.0, 9},                          // first quarter
        {nan, 10.0, 0},      {10.0, nan, 0},       {inf, 10.0, 0},   {-inf, 10.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(moonAgeOf(c.trueLongitude, c.sunLongitude), c.age) << c.trueLongitude << " - " << c.sunLongitude;
}

// The age turns from 35 to 0 at new moon and from 17 to 18 at full moon, within
// a few hours of the real instants.
TEST(MoonAge, NewAndFullMoonAtTheRightTime) {
    struct Phase {
        double realDayCount;  // the instant from a real ephemeris
        int16_t before, after;
    };
    constexpr Phase phases[] = {
        {-6863.2149, 35, 0}, {17.8885, 35, 0}, {7134.1000, 35, 0}, {10529.9680, 35, 0},
        {-6877.4343, 17, 18}, {2.3765, 17, 18}, {7149.4755, 17, 18}, {10515.8350, 17, 18},
    };
    for (const auto& p : phases) {
        // Stays NaN if the age never turns within a day of the instant, and NaN fails the
        // comparison below. The tolerance of 0.15 days is 3.6 hours.
        double turn = nan;
        for (double t = p.realDayCount - 1.0; t < p.realDayCount + 1.0; t += 0.001) {
            if (ageAt(t) == p.before && ageAt(t + 0.001) == p.after) turn = t;
        }
        EXPECT_NEAR(turn, p.realDayCount, 0.15) << "near day " << p.realDayCount;
    }
}

TEST(MoonPosition, SweepOfDatesBeforeAndAfterTheEpoch) {
    int16_t previous = ageAt(-20000.0);
    for (double t = -20000.0; t <= 20000.0; t += 0.25) {
        const auto [position, age] = moonPosition(t);
        const auto [ra, dec] = position;
        ASSERT_GE(ra, 0.0) << t;
        ASSERT_LT(ra, 24.0) << t;
        // The ecliptic's tilt plus that of the moon's orbit, with a tenth of a degree to spare:
        // 28.7.
        ASSERT_LE(std::fabs(dec), 23.45 + 5.15 + 0.1) << t;
        ASSERT_GE(age, 0) << t;
        ASSERT_LE(age, 35) << t;
        // A quarter of a day moves the elongation by about 3 degrees.
        ASSERT_TRUE(age == previous || age == (previous + 1) % 36) << t << ": " << previous << " to " << age;
        previous = age;
    }
}

TEST(MoonPosition, NonFiniteAndHugeDayCounts) {
    for (double dayCount : {nan, inf, -inf}) {
        const auto [position, age] = moonPosition(dayCount);
        const auto [ra, dec] = position;
        EXPECT_TRUE(std::isnan(ra)) << dayCount;
        EXPECT_TRUE(std::isnan(dec)) << dayCount;
        EXPECT_EQ(age, 0) << dayCount;
    }
    // Day counts this large leave no precision for a real position, so NaN is accepted for the
    // right ascension, but a number must lie in its range.
    for (double year : {1e30, -1e30, 1e300}) {
        const auto [position, age] = moonPosition(dayCountFor(year, 1.0, 1.0));
        const double ra = position.raHours;
        EXPECT_GE(age, 0) << year;
        EXPECT_LE(age, 35) << year;
        EXPECT_TRUE(std::isnan(ra) || (ra >= 0.0 && ra < 24.0)) << year;
    }
}
}  // namespace
