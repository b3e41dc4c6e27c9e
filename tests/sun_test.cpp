#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/calendar.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/sun.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double c = 180.0 / pi;

// Hours apart on the 24-hour circle.
double hoursApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 24.0 - d);
}

// Days since the epoch of the date at noon: the epoch of the centuries is 1900
// January 0.5, and 2000 January 1.5 lies one Julian century after it.
double noonOf(double year, double month, double day) {
    return julianDay(year, month, day) + 0.5 - julianDay(1980.0, 1.0, 0.0);
}

TEST(SharedFormulas, CenturiesAndObliquity) {
    EXPECT_EQ(julianCenturies(noonOf(1900, 1, 0)), 0.0);
    EXPECT_EQ(julianCenturies(noonOf(2000, 1, 1)), 1.0);
    EXPECT_NEAR(julianCenturies(noonOf(1950, 1, 1)), 0.5, 1e-4);
    // 23 deg 27' 8.26" in 1900, and 23 deg 26' 21.45" at 2000 January 1.5
    // (the value of the later, IAU 1976, expression), which the three terms
    // meet within about 0.04".
    EXPECT_NEAR(c * obliquityOfDate(0.0), 23.0 + 27.0 / 60 + 8.26 / 3600, 0.005 / 3600);
    EXPECT_NEAR(c * obliquityOfDate(1.0), 23.0 + 26.0 / 60 + 21.448 / 3600, 0.05 / 3600);
    // One century on, the obliquity has dropped by about 46.85 arcseconds.
    EXPECT_NEAR(c * (obliquityOfDate(0.0) - obliquityOfDate(1.0)), (46.845 + 0.0059 - 0.00181) / 3600, 1e-12);
}

TEST(SharedFormulas, EclipticToEquatorial) {
    const double epsilon = obliquityOfDate(julianCenturies(0.0));
    Equatorial p = eclipticToEquatorial(0.0, 0.0, epsilon);
    EXPECT_EQ(p.raHours, 0.0);
    EXPECT_EQ(p.decDegrees, 0.0);
    p = eclipticToEquatorial(pi / 2, 0.0, epsilon);
    EXPECT_NEAR(p.raHours, 6.0, 1e-12);
    EXPECT_NEAR(p.decDegrees, c * epsilon, 1e-6);  // the inverse sine stops within 1e-15 of the sine
    // The north ecliptic pole lies at 18 hours and 90 degrees less the obliquity.
    p = eclipticToEquatorial(0.0, pi / 2 - 1e-9, epsilon);
    EXPECT_NEAR(p.raHours, 18.0, 1e-6);
    EXPECT_NEAR(p.decDegrees, 90.0 - c * epsilon, 1e-6);
    // Just below the equator on the vernal point the hours come back to [0, 24).
    p = eclipticToEquatorial(1e-17, -1e-9, epsilon);
    EXPECT_GE(p.raHours, 0.0);
    EXPECT_LT(p.raHours, 24.0);
}

TEST(SunPosition, SolsticesAndEquinoxes) {
    struct SeasonCase {
        int year, month, day;
        double raHours, decSign;  // decSign: -1 and +1 for the solstices' minus and plus the obliquity, 0 on the equator
    };
    constexpr SeasonCase cases[] = {
        {1980, 3, 20, 0.0, 0.0},  {1980, 6, 21, 6.0, 1.0},  {1980, 9, 22, 12.0, 0.0},
        {1980, 12, 21, 18.0, -1.0}, {1955, 12, 22, 18.0, -1.0}, {2005, 3, 20, 0.0, 0.0},
    };
    for (const auto& s : cases) {
        const double dayCount = dayCountFor(s.year, s.month, s.day);
        const auto [ra, dec] = sunPosition(dayCount);
        const double obliquity = c * obliquityOfDate(julianCenturies(dayCount));
        EXPECT_LT(hoursApart(ra, s.raHours), 0.05) << s.year << "-" << s.month << "-" << s.day;
        EXPECT_NEAR(dec, s.decSign * obliquity, s.decSign == 0.0 ? 0.5 : 0.05) << s.year << "-" << s.month << "-" << s.day;
    }
}

TEST(SunLongitude, RangesAndMeanAnomalyBeforeAndAfterTheEpoch) {
    for (double dayCount = -40000.0; dayCount <= 40000.0; dayCount += 7.3) {
        const auto [lambda, M] = sunOrbit(dayCount);
        ASSERT_GE(lambda, 0.0) << dayCount;
        ASSERT_LT(lambda, 360.0) << dayCount;
        ASSERT_GE(M, 0.0) << dayCount;
        ASSERT_LT(M, 360.0) << dayCount;
        const auto [ra, dec] = sunPosition(dayCount);
        ASSERT_GE(ra, 0.0) << dayCount;
        ASSERT_LT(ra, 24.0) << dayCount;
        ASSERT_LE(std::fabs(dec), 23.5) << dayCount;
    }
    // A tropical year earlier the Sun is back where it was.
    EXPECT_NEAR(sunOrbit(100.0).longitude, sunOrbit(100.0 - 365.2422).longitude, 1e-9);
}

TEST(SunPosition, NonFiniteAndHugeDayCounts) {
    for (double dayCount : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()}) {
        const auto [ra, dec] = sunPosition(dayCount);
        EXPECT_TRUE(std::isnan(ra)) << dayCount;
        EXPECT_TRUE(std::isnan(dec)) << dayCount;
    }
    // A year of 1e30 still ends with some value.
    const double ra = sunPosition(dayCountFor(1e30, 1.0, 1.0)).raHours;
    EXPECT_TRUE(std::isnan(ra) || (ra >= 0.0 && ra < 24.0));
}
}  // namespace
