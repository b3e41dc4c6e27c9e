#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/calendar.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/sun.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double k = 0.0174532925199433;
constexpr double c = 57.2957795130823;

// Hours apart on the 24-hour circle.
double hoursApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 24.0 - d);
}

TEST(SharedFormulas, CenturiesAndObliquity) {
    EXPECT_EQ(julianCenturies(0.0), 29218.5 / 36525.0);
    EXPECT_NEAR(julianCenturies(0.0), 0.79996, 1e-5);
    EXPECT_EQ(julianCenturies(-29218.5), 0.0);
    EXPECT_EQ(obliquityOfDate(0.0), k * 23.452294);
    // One century on, the obliquity has dropped by about 46.85 arcseconds.
    EXPECT_NEAR(c * (obliquityOfDate(0.0) - obliquityOfDate(1.0)), (46.845 + 0.0059 - 0.00181) / 3600, 1e-12);
}

TEST(SharedFormulas, EclipticToEquatorial) {
    const double epsilon = obliquityOfDate(julianCenturies(0.0));
    double ra = -1.0;
    double dec = -1.0;
    eclipticToEquatorial(0.0, 0.0, epsilon, ra, dec);
    EXPECT_EQ(ra, 0.0);
    EXPECT_EQ(dec, 0.0);
    eclipticToEquatorial(pi / 2, 0.0, epsilon, ra, dec);
    EXPECT_NEAR(ra, 6.0, 1e-12);
    EXPECT_NEAR(dec, c * epsilon, 1e-6);  // the inverse sine stops within 1e-15 of the sine
    // The north ecliptic pole lies at 18 hours and 90 degrees less the obliquity.
    eclipticToEquatorial(0.0, pi / 2 - 1e-9, epsilon, ra, dec);
    EXPECT_NEAR(ra, 18.0, 1e-6);
    EXPECT_NEAR(dec, 90.0 - c * epsilon, 1e-6);
    // Just below the equator on the vernal point the hours come back to [0, 24).
    eclipticToEquatorial(1e-17, -1e-9, epsilon, ra, dec);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, 24.0);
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
        double ra = 0.0;
        double dec = 0.0;
        sunPosition(ra, dec, dayCount);
        const double obliquity = c * obliquityOfDate(julianCenturies(dayCount));
        EXPECT_LT(hoursApart(ra, s.raHours), 0.05) << s.year << "-" << s.month << "-" << s.day;
        EXPECT_NEAR(dec, s.decSign * obliquity, s.decSign == 0.0 ? 0.5 : 0.05) << s.year << "-" << s.month << "-" << s.day;
    }
}

TEST(SunLongitude, RangesAndMeanAnomalyBeforeAndAfterTheEpoch) {
    for (double dayCount = -40000.0; dayCount <= 40000.0; dayCount += 7.3) {
        double lambda = -1.0;
        double M = -1.0;
        sunLongitude(lambda, M, dayCount);
        ASSERT_GE(lambda, 0.0) << dayCount;
        ASSERT_LT(lambda, 360.0) << dayCount;
        ASSERT_GE(M, 0.0) << dayCount;
        ASSERT_LT(M, 360.0) << dayCount;
        double ra = -1.0;
        double dec = 0.0;
        sunPosition(ra, dec, dayCount);
        ASSERT_GE(ra, 0.0) << dayCount;
        ASSERT_LT(ra, 24.0) << dayCount;
        ASSERT_LE(std::fabs(dec), 23.5) << dayCount;
    }
    // A tropical year earlier the Sun is back where it was.
    double now = 0.0;
    double earlier = 0.0;
    double M = 0.0;
    sunLongitude(now, M, 100.0);
    sunLongitude(earlier, M, 100.0 - 365.2422);
    EXPECT_NEAR(now, earlier, 1e-9);
}

TEST(SunPosition, NonFiniteAndHugeDayCounts) {
    for (double dayCount : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()}) {
        double ra = 0.0;
        double dec = 0.0;
        sunPosition(ra, dec, dayCount);
        EXPECT_TRUE(std::isnan(ra)) << dayCount;
        EXPECT_TRUE(std::isnan(dec)) << dayCount;
    }
    // A year of 1e30 still ends with some value.
    double ra = 0.0;
    double dec = 0.0;
    sunPosition(ra, dec, dayCountFor(1e30, 1.0, 1.0));
    EXPECT_TRUE(std::isnan(ra) || (ra >= 0.0 && ra < 24.0));
}
}  // namespace
