#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "driver/computeBodies.h"
#include "ephemeris/calendar.h"
#include "model/EphemerisModel.h"
#include "precise/PreciseModel.h"
#include "precise/deltaT.h"
#include "precise/preciseSky.h"
#include "tests/skyDistance.h"

// The precise model against PyEphem: apparent places of date at random
// instants, written by tools/ephemeris-reference.py --precise.
namespace {
constexpr int starSlot = -1;

// Arcminutes allowed per slot (Sun, Mercury to Pluto, Moon), then stars.
// eraPlan94 holds Mars to Uranus to about 1.5'; everything else to well
// under a minute. From 1000 to 3000 every body keeps within 10'.
constexpr double modernBound[11] = {1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr double longBound = 10.0;

double arcminutesApart(double ra1Hours, double dec1, double ra2Hours, double dec2) {
    return degreesApart(ra1Hours, dec1, ra2Hours, dec2) * 60.0;
}

std::string field(std::stringstream& in) {
    std::string text;
    std::getline(in, text, ',');
    return text;
}

TEST(PreciseReference, EveryBodyAndStarWithinItsBoundAtRandomInstants) {
    std::ifstream in(NOCTA_TEST_DATA "/ephemeris-reference-precise.csv");
    ASSERT_TRUE(in) << "missing " NOCTA_TEST_DATA "/ephemeris-reference-precise.csv";
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(line, "span,julianDayUt,slot,body,raHours,decDegrees,raHours2000,decDegrees2000");

    std::map<std::string, std::map<int, double>> worst;
    std::map<std::string, std::map<int, int>> rows;
    double lastJd = 0.0;
    std::unique_ptr<PreciseSky> sky;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream fields(line);
        const std::string span = field(fields);
        const double jd = std::stod(field(fields));
        const int slot = std::stoi(field(fields));
        const std::string name = field(fields);
        const double ra = std::stod(field(fields));
        const double dec = std::stod(field(fields));
        ASSERT_TRUE(span == "1900-2100" || span == "1000-3000") << line;
        ASSERT_TRUE(slot >= starSlot && slot <= 9) << line;
        if (!sky || jd != lastJd) {
            sky = std::make_unique<PreciseSky>(dayCountEpoch, jd - dayCountEpoch);
            lastJd = jd;
        }
        SkyPlace place;
        if (slot == starSlot) {
            const double ra2000 = std::stod(field(fields));
            const double dec2000 = std::stod(field(fields));
            place = sky->star(ra2000, dec2000);
        } else {
            place = sky->body(slot);
        }
        const double apart = arcminutesApart(place.raHours, place.decDegrees, ra, dec);
        const int index = slot == starSlot ? 10 : slot;
        const double bound = span == "1900-2100" ? modernBound[index] : longBound;
        EXPECT_LE(apart, bound) << name << " at JD " << std::fixed << jd;
        worst[span][index] = std::max(worst[span][index], apart);
        ++rows[span][index];
    }
    for (const auto& [span, perSlot] : rows) {
        EXPECT_EQ(perSlot.size(), 11u) << span;
        for (const auto& [index, count] : perSlot) {
            EXPECT_GE(count, 20) << span << " slot " << index;
            std::ostringstream figure;
            figure << worst[span][index];
            RecordProperty("worstArcminutes" + span + "Slot" + std::to_string(index), figure.str());
            std::printf("%s slot %2d: worst %.3f' over %d rows\n", span.c_str(), index, worst[span][index], count);
        }
    }
    EXPECT_EQ(rows.size(), 2u);
}

// The dates of the 1980 model's table, at 18h UT, through the chart's model:
// the same bounds as at the random instants.
TEST(PreciseReference, TheChartModelOnTheDatesOfTheFirstTable) {
    std::ifstream in(NOCTA_TEST_DATA "/ephemeris-reference.csv");
    ASSERT_TRUE(in);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto model = std::make_unique<PreciseModel>();
    auto state = std::make_unique<ChartState>();
    model->catalogueLoaded(state->bodies);
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::stringstream fields(line);
        const int year = std::stoi(field(fields));
        const int month = std::stoi(field(fields));
        const int day = std::stoi(field(fields));
        const int slot = std::stoi(field(fields));
        const std::string name = field(fields);
        const double ra = std::stod(field(fields));
        const double dec = std::stod(field(fields));
        state->date = {static_cast<double>(month), static_cast<double>(day), static_cast<double>(year)};
        computeBodies(*state, *model);
        const double apart = arcminutesApart(state->bodies.ra[slot] / units::hoursToRadians,
                                             state->bodies.dec[slot] / units::degreesToRadians, ra, dec);
        EXPECT_LE(apart, modernBound[slot]) << name << " on " << year << "-" << month << "-" << day;
        ++checked;
    }
    EXPECT_GE(checked, 200);
}

// The age is the Moon's elongation from the Sun: just after each principal
// phase of January 2000 (new Moon on the 6th at 18:14 UT, first quarter on
// the 14th at 13:34, full on the 21st at 04:40, last quarter on the 28th at
// 07:57), and just before the new Moon.
TEST(PreciseSky, MoonAgeFollowsTheElongation) {
    struct Case {
        double jd;
        int16_t age;
    };
    const Case cases[] = {
        {2451550.260 + 0.25, 0}, {2451558.065 + 0.25, 9}, {2451564.694 + 0.25, 18},
        {2451571.831 + 0.25, 27}, {2451550.260 - 0.25, 35},
    };
    for (const Case& c : cases) {
        const PreciseSky sky(c.jd, 0.0);
        EXPECT_EQ(sky.moonAge(), c.age) << std::fixed << c.jd;
    }
}

TEST(PreciseSky, NoInstantGivesNoPlaces) {
    const double nan = std::nan("");
    for (const double jd : {nan, HUGE_VAL, -HUGE_VAL}) {
        const PreciseSky sky(dayCountEpoch, jd);
        EXPECT_FALSE(sky.finite());
        for (int slot = 0; slot <= 9; ++slot) EXPECT_TRUE(std::isnan(sky.body(slot).raHours)) << slot;
        EXPECT_EQ(sky.moonAge(), 0);
        EXPECT_TRUE(std::isnan(sky.star(6.0, 20.0).decDegrees));
    }
    // Far outside every theory: still a defined result, never a fault.
    for (const double jd : {-1e12, 1e12, 1e300, -1e300}) {
        const PreciseSky sky(0.0, jd);
        EXPECT_GE(sky.moonAge(), 0) << jd;
        EXPECT_LE(sky.moonAge(), 35) << jd;
    }
}

// TT - UT: the IERS's values from 1974 to 2023, the polynomials before,
// against values published with them.
TEST(DeltaT, TableWhereItAppliesPolynomialsElsewhere) {
    struct Case {
        double jd;
        double seconds;
        double within;
    };
    const Case cases[] = {
        {2451544.5, 63.829, 1e-9},          // 2000 January 1: TT - UT1 from the IERS
        {2457754.5, 68.593, 1e-9},          // 2017 January 1, the last leap second
        {2433282.5, 29.1, 0.1},             // 1950
        {2415020.5, -2.8, 0.1},             // 1900
        {2378496.5, 13.7, 0.1},             // 1800
        {2305447.5, 120.0, 0.5},            // 1600
        {2086307.5, 1574.2, 1.0},           // 1000
        {2816787.5, -20.0 + 32.0 * 11.8 * 11.8, 2.0},  // 3000: the long-term parabola
    };
    for (const Case& c : cases) EXPECT_NEAR(deltaTSeconds(c.jd, 0.0), c.seconds, c.within) << std::fixed << c.jd;
    EXPECT_TRUE(std::isnan(deltaTSeconds(std::nan(""), 0.0)));
    // The polynomials meet at their bounds to within a second or two.
    for (const double year : {500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0,
                              2005.0, 2050.0, 2150.0}) {
        EXPECT_NEAR(espenakMeeusDeltaT(year - 1e-9), espenakMeeusDeltaT(year), 2.0) << year;
    }
}

// The stars start from the catalogue's J2000 places for every date, so that
// coming back to a date gives the same map; the bodies come out as from the
// table of the instant.
TEST(PreciseModel, StarsComeFromJ2000EveryTime) {
    auto model = std::make_unique<PreciseModel>();
    auto state = std::make_unique<ChartState>();
    BodyTable& table = state->bodies;
    table.lastSlot = firstStarSlot + 1;
    table.ra[firstStarSlot] = units::hoursToRadians * 6.0;
    table.dec[firstStarSlot] = units::degreesToRadians * 89.0;  // near the pole: a big change in RA
    table.ra[firstStarSlot + 1] = units::hoursToRadians * 18.0;
    table.dec[firstStarSlot + 1] = units::degreesToRadians * -30.0;
    model->catalogueLoaded(table);

    state->date = {1.0, 1.0, 2100.0};
    computeBodies(*state, *model);
    const double ra2100 = table.ra[firstStarSlot];
    const double dec2100 = table.dec[firstStarSlot + 1];
    const PreciseSky sky(dayCountEpoch, state->dayCount);
    EXPECT_EQ(ra2100, units::hoursToRadians * sky.star(6.0, 89.0).raHours);
    EXPECT_EQ(table.ra[0], units::hoursToRadians * sky.body(0).raHours);
    EXPECT_EQ(state->moonAge, sky.moonAge());
    // A century of precession turns the pole star's hour circle by hours.
    EXPECT_GT(std::fabs(ra2100 / units::hoursToRadians - 6.0), 0.5);

    state->date = {6.0, 1.0, 1950.0};
    computeBodies(*state, *model);
    state->date = {1.0, 1.0, 2100.0};
    computeBodies(*state, *model);
    EXPECT_EQ(table.ra[firstStarSlot], ra2100);
    EXPECT_EQ(table.dec[firstStarSlot + 1], dec2100);
    EXPECT_EQ(table.lastSlot, firstStarSlot + 1);

    // A date that is no instant leaves the stars where the catalogue put them.
    state->date = {1.0, 1.0, std::nan("")};
    computeBodies(*state, *model);
    EXPECT_EQ(table.ra[firstStarSlot], units::hoursToRadians * 6.0);
    EXPECT_EQ(table.dec[firstStarSlot + 1], units::degreesToRadians * -30.0);
    EXPECT_EQ(state->moonAge, 0);

    // A place asked for alone (a figure's point, a centre) is brought to the
    // date of the state it is asked with, whatever was computed before.
    auto later = std::make_unique<ChartState>();
    later->date = {1.0, 1.0, 2100.0};
    computeBodies(*later);
    double ra = 6.0, dec = 89.0;
    model->placeOfDate(later->dayCount, ra, dec);
    EXPECT_EQ(ra, PreciseSky(dayCountEpoch, later->dayCount).star(6.0, 89.0).raHours);
    EXPECT_EQ(dec, PreciseSky(dayCountEpoch, later->dayCount).star(6.0, 89.0).decDegrees);
    model->placeOfDate(state->dayCount, ra, dec);  // no instant: left as it is
    EXPECT_EQ(ra, PreciseSky(dayCountEpoch, later->dayCount).star(6.0, 89.0).raHours);

    // The bodies alone (the Moon's age search): the same bodies and age as the
    // whole computation, and the star slots untouched.
    auto bodiesOnly = std::make_unique<ChartState>(*state);
    bodiesOnly->date = {1.0, 1.0, 2100.0};
    bodiesOnly->bodies.ra[firstStarSlot] = 0.5;
    computeBodiesOnly(*bodiesOnly, *model);
    state->date = {1.0, 1.0, 2100.0};
    computeBodies(*state, *model);
    for (int slot = 0; slot < firstStarSlot; ++slot) {
        EXPECT_EQ(bodiesOnly->bodies.ra[slot], table.ra[slot]) << slot;
        EXPECT_EQ(bodiesOnly->bodies.dec[slot], table.dec[slot]) << slot;
    }
    EXPECT_EQ(bodiesOnly->moonAge, state->moonAge);
    EXPECT_EQ(bodiesOnly->dayCount, state->dayCount);
    EXPECT_EQ(bodiesOnly->bodies.ra[firstStarSlot], 0.5);
}

// The default model, given the instant alone, is the chart's computeBodies bit
// for bit, and leaves the stars.
TEST(EphemerisModel, The1980ModelIsComputeBodies) {
    auto viaModel = std::make_unique<ChartState>();
    auto direct = std::make_unique<ChartState>();
    for (auto* state : {viaModel.get(), direct.get()}) {
        state->date = {7.0, 20.0, 1969.0};
        state->bodies.lastSlot = firstStarSlot;
        state->bodies.ra[firstStarSlot] = 1.25;
    }
    model1980().catalogueLoaded(viaModel->bodies);
    const double dayCount = dayCountAt(1969.0, 7.0, 20.0, defaultDayFraction);
    viaModel->moonAge = model1980().computeBodies(dayCount, viaModel->bodies);
    computeBodies(*direct);
    EXPECT_EQ(std::memcmp(&viaModel->bodies, &direct->bodies, sizeof(BodyTable)), 0);
    EXPECT_EQ(viaModel->moonAge, direct->moonAge);
    EXPECT_EQ(dayCount, direct->dayCount);
    EXPECT_EQ(viaModel->bodies.ra[firstStarSlot], 1.25);
}
}  // namespace
