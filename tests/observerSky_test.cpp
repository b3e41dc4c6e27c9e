#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "observer/ObserverModel.h"
#include "observer/crossings.h"
#include "observer/horizontal.h"
#include "observer/nightEvents.h"
#include "observer/parallax.h"
#include "observer/preciseObserverModel.h"
#include "observer/refraction.h"
#include "observer/riseSet.h"
#include "observer/siderealTime.h"
#include "observer/standing.h"

// The pieces of the sky of a place, against worked examples (Meeus,
// Astronomical Algorithms, 2nd edition) and their own properties; the
// whole against PyEphem is in observerReference_test.cpp.
namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double toRadians = pi / 180.0;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double secondsPerHour = 3600.0;
constexpr double arcminute = 1.0 / 60.0;
constexpr double arcsecond = 1.0 / 3600.0;
// 1987 April 10, 0h UT, in days since 1980 January 0.0 (JD 2446895.5).
constexpr double april1987 = 2657.0;

double hms(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }

TEST(SiderealTime, MeeusExamples) {
    // Example 12.a and 12.b: mean sidereal time at 0h and at 19h21m UT.
    EXPECT_NEAR(greenwichMeanSiderealHours(april1987), hms(13, 10, 46.3668), 0.0001 / secondsPerHour);
    EXPECT_NEAR(greenwichMeanSiderealHours(april1987 + hms(19, 21, 0) / 24.0), hms(8, 34, 57.0896),
                0.0001 / secondsPerHour);
    // The apparent time of 12.a, less the equation of the equinoxes
    // (-0.2317 s); ERFA's nutation differs from the example's by a few
    // milliseconds of time.
    EXPECT_NEAR(preciseObserverModel().greenwichSiderealHours(april1987), hms(13, 10, 46.1351), 0.01 / secondsPerHour);
    EXPECT_TRUE(std::isnan(greenwichMeanSiderealHours(nan)));
    EXPECT_TRUE(std::isnan(preciseObserverModel().greenwichSiderealHours(nan)));
}

TEST(SiderealTime, LocalTimeAndHourAngleStayInRange) {
    EXPECT_NEAR(localSiderealHours(23.0, 30.0), 1.0, 1e-12);
    EXPECT_NEAR(localSiderealHours(1.0, -30.0), 23.0, 1e-12);
    EXPECT_NEAR(hourAngleHours(1.0, 23.0), 2.0, 1e-12);
    EXPECT_NEAR(hourAngleHours(23.0, 1.0), -2.0, 1e-12);
    EXPECT_EQ(hourAngleHours(12.0, 0.0), -12.0);  // [-12, 12)
    for (double d = -80000.0; d < 80000.0; d += 1234.5678) {
        const double h = greenwichMeanSiderealHours(d);
        EXPECT_GE(h, 0.0);
        EXPECT_LT(h, 24.0);
    }
}

TEST(Horizontal, MeeusVenusFromWashington) {
    // Example 13.b: Venus at 1987 April 10, 19h21m UT, seen from the Naval
    // Observatory; Meeus counts azimuth from the south.
    const double latitude = 38.0 + 55.0 / 60 + 17.0 / 3600;
    const double hourAngle = 64.352133 / 15.0;
    const double dec = -(6.0 + 43.0 / 60 + 11.61 / 3600);
    for (const ObserverModel* model : {&observerModel1980(), &preciseObserverModel()}) {
        const Horizontal h = model->horizontal(hourAngle, dec, latitude);
        EXPECT_NEAR(h.altitudeDegrees, 15.1249, 0.0001);
        EXPECT_NEAR(h.azimuthDegrees, 68.0337 + 180.0, 0.0001);
    }
}

TEST(Horizontal, TheTurnGoesBothWays) {
    for (double latitude : {-89.0, -35.0, 0.0, 52.5, 70.0}) {
        for (double hourAngle = -11.5; hourAngle < 12.0; hourAngle += 2.5) {
            for (double dec : {-80.0, -20.0, 0.0, 33.0, 85.0}) {
                const Horizontal h = horizontalOf(hourAngle, dec, latitude);
                EXPECT_GE(h.azimuthDegrees, 0.0);
                EXPECT_LT(h.azimuthDegrees, 360.0);
                const HourAngleAndDeclination back = equatorialOf(h, latitude);
                EXPECT_NEAR(back.hourAngleHours, hourAngle, 1e-9) << latitude << " " << hourAngle << " " << dec;
                EXPECT_NEAR(back.decDegrees, dec, 1e-9);
                const Horizontal erfa = preciseObserverModel().horizontal(hourAngle, dec, latitude);
                EXPECT_NEAR(erfa.altitudeDegrees, h.altitudeDegrees, 1e-9);
                EXPECT_NEAR(erfa.azimuthDegrees, h.azimuthDegrees, 1e-9);
            }
        }
    }
    // On the meridian: due south of a northern place, due north of a southern one.
    EXPECT_NEAR(horizontalOf(0.0, 0.0, 52.0).azimuthDegrees, 180.0, 1e-9);
    EXPECT_NEAR(horizontalOf(0.0, 0.0, -35.0).azimuthDegrees, 0.0, 1e-9);
    EXPECT_NEAR(horizontalOf(-6.0, 0.0, 10.0).azimuthDegrees, 90.0, 1e-9);  // rising due east
    const Horizontal unknown = horizontalOf(nan, 0.0, 52.0);
    EXPECT_TRUE(std::isnan(unknown.altitudeDegrees) && std::isnan(unknown.azimuthDegrees));
}

TEST(Refraction, StandardValues) {
    // Example 16.a: an apparent altitude of 0.5 degrees is lifted 28.754'.
    EXPECT_NEAR(refractionOfApparentAltitude(0.5), 28.754 * arcminute, 0.001 * arcminute);
    // The two formulas are each other's inverse to a few arcseconds above the horizon.
    for (double h = 0.0; h <= 90.0; h += 0.25) {
        const double apparent = h + refractionOfTrueAltitude(h);
        EXPECT_NEAR(apparent - refractionOfApparentAltitude(apparent), h, 5 * arcsecond) << h;
    }
    EXPECT_NEAR(refractionOfTrueAltitude(90.0), 0.0, 1e-12);
    EXPECT_NEAR(refractionOfTrueAltitude(45.0), 1.0 * arcminute, 0.02 * arcminute);
    // Below -1 degree the value there holds; the apparent altitude keeps rising with the true one.
    EXPECT_EQ(refractionOfTrueAltitude(-5.0), refractionOfTrueAltitude(-1.0));
    double last = -10.0;
    for (double h = -6.0; h <= 90.0; h += 0.01) {
        const double apparent = h + refractionOfTrueAltitude(h);
        EXPECT_GT(apparent, last) << h;
        last = apparent;
    }
    // Thinner or warmer air lifts less; no air, nothing; nonsense, nothing.
    EXPECT_NEAR(refractionOfTrueAltitude(2.0, {505.0, 10.0}), refractionOfTrueAltitude(2.0) / 2.0, 1e-12);
    EXPECT_LT(refractionOfTrueAltitude(2.0, {1010.0, 30.0}), refractionOfTrueAltitude(2.0));
    EXPECT_EQ(refractionOfTrueAltitude(2.0, {0.0, 10.0}), 0.0);
    EXPECT_EQ(refractionOfTrueAltitude(2.0, {1010.0, -300.0}), 0.0);
    EXPECT_EQ(refractionOfTrueAltitude(2.0, {nan, 10.0}), 0.0);
    EXPECT_TRUE(std::isnan(refractionOfTrueAltitude(nan)));
}

TEST(Refraction, ThePreciseModelPassesFromOneFormulaToTheOther) {
    // Saemundsson's below 10 degrees, ERFA's A tan z + B tan^3 z above 15,
    // meeting without a step: about 58" at 45 degrees for 1010 hPa and 10 C.
    EXPECT_EQ(preciseRefraction(5.0, {}), refractionOfTrueAltitude(5.0));
    EXPECT_NEAR(preciseRefraction(45.0, {}), 57.9 * arcsecond, 0.3 * arcsecond);
    for (double edge : {10.0, 15.0}) {
        EXPECT_NEAR(preciseRefraction(edge - 1e-6, {}), preciseRefraction(edge + 1e-6, {}), 0.01 * arcsecond);
    }
    double last = -10.0;
    for (double h = -3.0; h <= 90.0; h += 0.01) {
        const double r = preciseRefraction(h, {});
        EXPECT_GE(r, 0.0);
        EXPECT_GT(h + r, last) << h;
        last = h + r;
    }
    EXPECT_EQ(preciseRefraction(30.0, {0.0, 10.0}), 0.0);
    EXPECT_EQ(preciseRefraction(30.0, {1010.0, -300.0}), 0.0);
    EXPECT_TRUE(std::isnan(preciseRefraction(nan, {})));
}

TEST(Parallax, TheObserversPlaceOnTheEllipsoid) {
    // Example 11.a: Palomar, 33 21' 22" N, 1706 m.
    const Observer palomar{33.0 + 21.0 / 60 + 22.0 / 3600, -116.8625, 1706.0};
    const GeocentricPlace place = geocentricPlaceOf(palomar);
    EXPECT_NEAR(place.fromEquator, 0.546861, 2e-6);
    EXPECT_NEAR(place.fromAxis, 0.836339, 2e-6);
}

// The rigorous formulas (Meeus 40.2 and 40.3), written apart from the vectors
// that parallaxCorrected works with.
SkyPosition meeusParallax(const SkyPosition& p, const Observer& o, double lstHours) {
    const GeocentricPlace place = geocentricPlaceOf(o);
    const double sinPi = 1.0 / (p.distanceAu * earthRadiiPerAu);
    const double H = (lstHours - p.raHours) * 15.0 * toRadians;
    const double dec = p.decDegrees * toRadians;
    const double denominator = std::cos(dec) - place.fromAxis * sinPi * std::cos(H);
    const double dRa = std::atan2(-place.fromAxis * sinPi * std::sin(H), denominator);
    const double decTopocentric =
        std::atan2((std::sin(dec) - place.fromEquator * sinPi) * std::cos(dRa), denominator);
    return {p.raHours + dRa / toRadians / 15.0, decTopocentric / toRadians, 0.0};
}

TEST(Parallax, MarsFromPalomarAndTheMoonOnTheHorizon) {
    // Example 40.a: Mars at 0.37276 au, hour angle 288.7958 degrees.
    const Observer palomar{33.0 + 21.0 / 60 + 22.0 / 3600, -116.8625, 1706.0};
    const SkyPosition mars{339.530208 / 15.0, -15.771083, 0.37276};
    const double lst = (339.530208 + 288.7958) / 15.0 - 24.0;
    const SkyPosition expected = meeusParallax(mars, palomar, lst);
    for (const ObserverModel* model : {&observerModel1980(), &preciseObserverModel()}) {
        const SkyPosition seen = model->topocentric(mars, palomar, lst);
        EXPECT_NEAR(seen.raHours, expected.raHours, 0.01 * arcsecond / 15.0);
        EXPECT_NEAR(seen.decDegrees, expected.decDegrees, 0.01 * arcsecond);
        // As the example finds: 1.29 seconds of time east, 30" south.
        EXPECT_NEAR(seen.raHours, 339.530208 / 15.0 + 1.29 / secondsPerHour, 0.005 / secondsPerHour);
        EXPECT_NEAR(seen.decDegrees, -(15.0 + 46.0 / 60 + 30.0 / 3600), 0.1 * arcsecond);
    }
    // The Moon at its mean distance, rising on the equator, sinks by its
    // horizontal parallax, 57'; at the zenith it does not move, and comes 1
    // Earth radius nearer.
    const Observer quito{0.0, 0.0, 0.0};
    for (const ObserverModel* model : {&observerModel1980(), &preciseObserverModel()}) {
        const SkyPosition rising{std::fmod(localSiderealHoursAt(*model, quito, 0.0) + 6.0, 24.0), 0.0,
                                 meanMoonDistanceAu};
        const Standing s = standingOf(*model, quito, rising, 0.0);
        const Standing far = standingOf(*model, quito, {rising.raHours, 0.0, 0.0}, 0.0);
        EXPECT_NEAR(far.trueAltitudeDegrees - s.trueAltitudeDegrees, 57.04 * arcminute, 0.05 * arcminute);
        const double lst = localSiderealHoursAt(*model, quito, 0.0);
        const SkyPosition overhead = model->topocentric({lst, 0.0, meanMoonDistanceAu}, quito, lst);
        EXPECT_NEAR(overhead.raHours, lst, 1e-9);
        EXPECT_NEAR(overhead.decDegrees, 0.0, 1e-9);
        EXPECT_NEAR(overhead.distanceAu, meanMoonDistanceAu - 1.0 / earthRadiiPerAu, 1e-12);
        // A star, and a place that is not one, come back as they are.
        const SkyPosition star{5.0, 20.0, 0.0};
        EXPECT_EQ(model->topocentric(star, quito, lst).decDegrees, 20.0);
        const SkyPosition inside{5.0, 20.0, 1e-9};
        EXPECT_EQ(model->topocentric(inside, quito, lst).decDegrees, 20.0);
    }
}

TEST(Crossings, FindsEachPassageAndTheGrazingOnesBetweenSamples) {
    // cos 2 pi t - 1/2 falls through zero at 1/6 and rises at 5/6.
    Samples s = sampleTimes(0.0, 1.0, 1.0 / 24.0);
    ASSERT_EQ(s.count, 25);
    auto wave = [](double t) { return std::cos(2.0 * pi * t) - 0.5; };
    for (int i = 0; i < s.count; ++i) s.values[static_cast<std::size_t>(i)] = wave(s.timeOf(i));
    Crossings c = zeroCrossings(s, wave, 0.1, 1e-6);
    ASSERT_EQ(c.count, 2);
    EXPECT_NEAR(c.at[0].dayCount, 1.0 / 6.0, 1e-6);
    EXPECT_FALSE(c.at[0].rising);
    EXPECT_NEAR(c.at[1].dayCount, 5.0 / 6.0, 1e-6);
    EXPECT_TRUE(c.at[1].rising);

    // A bump above zero for nine minutes, between two samples an hour apart.
    auto bump = [](double t) { return 0.001 - 100.0 * (t - 0.51) * (t - 0.51); };
    for (int i = 0; i < s.count; ++i) s.values[static_cast<std::size_t>(i)] = bump(s.timeOf(i));
    c = zeroCrossings(s, bump, 0.1, 1e-7);
    ASSERT_EQ(c.count, 2);
    EXPECT_NEAR(c.at[0].dayCount, 0.51 - std::sqrt(0.00001), 1e-6);
    EXPECT_TRUE(c.at[0].rising);
    EXPECT_NEAR(c.at[1].dayCount, 0.51 + std::sqrt(0.00001), 1e-6);
    EXPECT_FALSE(c.at[1].rising);

    // No interval, no samples; samples that are not numbers are passed over.
    EXPECT_EQ(sampleTimes(1.0, 1.0, 0.1).count, 0);
    EXPECT_EQ(sampleTimes(2.0, 1.0, 0.1).count, 0);
    EXPECT_EQ(sampleTimes(nan, 1.0, 0.1).count, 0);
    EXPECT_EQ(sampleTimes(0.0, std::numeric_limits<double>::infinity(), 0.1).count, 0);
    EXPECT_EQ(sampleTimes(0.0, 1.0, 0.0).count, 0);
    EXPECT_EQ(sampleTimes(0.0, 1.0, std::numeric_limits<double>::infinity()).count, 2);
    EXPECT_EQ(sampleTimes(0.0, 1000.0, 1.0 / 24.0).count, Samples::most);  // long ones more sparsely
    auto nothing = [](double) { return nan; };
    for (int i = 0; i < s.count; ++i) s.values[static_cast<std::size_t>(i)] = nan;
    EXPECT_EQ(zeroCrossings(s, nothing, 0.1, 1e-6).count, 0);
}

// A body fixed on the sky (no distance), for the rising and setting alone.
struct Fixed {
    double ra, dec;
    SkyPosition operator()(double) const { return {ra, dec, 0.0}; }
};

TEST(RiseTransitSet, CircumpolarNeverRisingAndTheEquator) {
    const ObserverModel& model = observerModel1980();
    const Observer berlin{52.52, 13.405, 34.0};
    const double day = 17000.0;
    RiseTransitSet r = riseTransitSet(model, berlin, Fixed{2.5, 89.0}, BodyKind::starOrPlanet, day, day + 1.0);
    EXPECT_EQ(r.note, RiseSetNote::circumpolar);
    EXPECT_FALSE(r.rise || r.set);
    EXPECT_TRUE(r.transit);
    EXPECT_STREQ(riseSetNoteName(r.note), "circumpolar");
    r = riseTransitSet(model, berlin, Fixed{2.5, -60.0}, BodyKind::starOrPlanet, day, day + 1.0);
    EXPECT_EQ(r.note, RiseSetNote::neverRises);
    EXPECT_STREQ(riseSetNoteName(r.note), "never rises");

    // On the equator a star on the equator is up for half a sidereal day
    // and a little more (the 34' of the horizon), transiting midway.
    const Observer equator{0.0, 0.0, 0.0};
    r = riseTransitSet(model, equator, Fixed{6.0, 0.0}, BodyKind::starOrPlanet, day, day + 1.0);
    ASSERT_TRUE(r.rise && r.transit && r.set);
    EXPECT_EQ(r.note, RiseSetNote::none);
    const double siderealDay = 0.99726957;
    double up = *r.set - *r.rise;
    if (up < 0) up += siderealDay;
    EXPECT_NEAR(up, siderealDay * (0.5 + 2.0 * (34.0 / 60.0) / 360.0), 2.0 / 86400.0);
    const Standing atTransit = standingOf(model, equator, {6.0, 0.0, 0.0}, *r.transit);
    EXPECT_NEAR(atTransit.hourAngleHours, 0.0, 0.5 / 3600.0);
    EXPECT_NEAR(heightAboveRising(model, equator, Fixed{6.0, 0.0}, BodyKind::starOrPlanet, *r.rise), 0.0, 0.01);
}

TEST(RiseTransitSet, NothingForAnIntervalOrAPlaceThatIsNotOne) {
    const ObserverModel& model = preciseObserverModel();
    const Observer berlin{52.52, 13.405, 34.0};
    for (const auto& [from, to] : {std::pair{10.0, 10.0}, {11.0, 10.0}, {nan, 10.0}, {0.0, nan}}) {
        const RiseTransitSet r = riseTransitSet(model, berlin, Fixed{2.5, 10.0}, BodyKind::starOrPlanet, from, to);
        EXPECT_FALSE(r.rise || r.transit || r.set);
        EXPECT_EQ(r.note, RiseSetNote::none);
    }
    const RiseTransitSet r = riseTransitSet(model, berlin, Fixed{nan, nan}, BodyKind::moon, 0.0, 1.0);
    EXPECT_FALSE(r.rise || r.transit || r.set);
    EXPECT_EQ(r.note, RiseSetNote::none);
    const NightEvents n = nightEvents(model, berlin, Fixed{nan, nan}, Fixed{nan, nan}, 0.0, 1.0);
    EXPECT_EQ(n.count, 0);
}

TEST(RiseTransitSet, TheUsualAltitudes) {
    EXPECT_NEAR(risingAltitudeDegrees(BodyKind::sun, 1.0), -0.8333, 0.0001);
    EXPECT_NEAR(risingAltitudeDegrees(BodyKind::starOrPlanet, 5.0), -0.5667, 0.0001);
    // The Moon's upper limb: its semidiameter, 15.5' at its mean distance,
    // below the horizon's 34'.
    EXPECT_NEAR(risingAltitudeDegrees(BodyKind::moon, meanMoonDistanceAu), -(34.0 + 15.54) / 60.0, 0.01 / 60.0);
    EXPECT_EQ(risingAltitudeDegrees(BodyKind::moon, 0.0), risingAltitudeDegrees(BodyKind::moon, meanMoonDistanceAu));
}

TEST(NightEvents, NamesInTheOrderOfANight) {
    const char* const names[] = {"sunset",        "civil dusk",        "nautical dusk", "astronomical dusk",
                                 "astronomical dawn", "nautical dawn", "civil dawn",    "sunrise",
                                 "moonrise",      "moonset"};
    for (int i = 0; i < 10; ++i) EXPECT_STREQ(nightEventName(static_cast<NightEventKind>(i)), names[i]);
    EXPECT_STREQ(nightEventName(static_cast<NightEventKind>(99)), "");
}
}  // namespace
