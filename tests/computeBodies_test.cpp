#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "ephemeris/calendar.h"
#include "ephemeris/moon.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"

namespace {
std::unique_ptr<ChartState> stateFor(double year, double month, double day) {
    auto state = std::make_unique<ChartState>();
    state->date = {month, day, year};
    return state;
}

// Every slot holds its routine's hours and degrees, turned into radians with
// the table's own factors, and nothing else in the table moves.
TEST(ComputeBodies, FillsSlotsZeroToNineFromTheirRoutines) {
    auto state = stateFor(1988, 3, 5);
    state->bodies.magnitude[3] = 1.5;
    state->bodies.colour[3] = 4;
    state->bodies.ra[10] = 0.25;
    state->bodies.dec[10] = -0.5;
    state->bodies.lastSlot = 10;
    computeBodies(*state);

    const double dayCount = dayCountFor(1988, 3, 5);
    EXPECT_EQ(state->dayCount, dayCount);

    double ra = 0.0;
    double dec = 0.0;
    sunPosition(ra, dec, dayCount);
    EXPECT_EQ(state->bodies.ra[0], hoursToRadians * ra);
    EXPECT_EQ(state->bodies.dec[0], degreesToRadians * dec);

    for (int slot = 1; slot <= 8; ++slot) {
        const PlanetElements& p = planetElementTable[slot - 1];
        double raOrAxis = p.semiMajorAxis;
        planetPosition(raOrAxis, dec, dayCount, p.period, p.epochLongitude, p.perihelionLongitude, p.eccentricity,
                       p.inclination, p.nodeLongitude);
        EXPECT_EQ(state->bodies.ra[slot], hoursToRadians * raOrAxis) << "slot " << slot;
        EXPECT_EQ(state->bodies.dec[slot], degreesToRadians * dec) << "slot " << slot;
    }

    int16_t age = -1;
    moonPosition(ra, dec, age, dayCount);
    EXPECT_EQ(state->bodies.ra[9], hoursToRadians * ra);
    EXPECT_EQ(state->bodies.dec[9], degreesToRadians * dec);
    EXPECT_EQ(state->moonAge, age);

    EXPECT_EQ(state->bodies.magnitude[3], 1.5);
    EXPECT_EQ(state->bodies.colour[3], 4);
    EXPECT_EQ(state->bodies.ra[10], 0.25);
    EXPECT_EQ(state->bodies.dec[10], -0.5);
    EXPECT_EQ(state->bodies.lastSlot, 10);
}

TEST(ComputeBodies, DayCountIsFrom1980JanuaryZeroTo18Hours) {
    auto state = stateFor(1980, 1, 1);
    computeBodies(*state);
    EXPECT_EQ(state->dayCount, 1.75);
    auto before = stateFor(1979, 12, 31);
    computeBodies(*before);
    EXPECT_EQ(before->dayCount, 0.75);
    auto earlier = stateFor(1950, 6, 1);
    computeBodies(*earlier);
    EXPECT_LT(earlier->dayCount, 0.0);
}

// Dates far beyond the model's reach still give bodies, and an age in 0..35.
TEST(ComputeBodies, ExtremeDatesFinish) {
    for (double year : {1e30, -1e30, 1e300, -1e300}) {
        auto state = stateFor(year, 1, 1);
        computeBodies(*state);
        EXPECT_GE(state->moonAge, 0) << year;
        EXPECT_LE(state->moonAge, 35) << year;
        for (int slot = 0; slot <= 9; ++slot) {
            const double ra = state->bodies.ra[slot];
            EXPECT_TRUE(std::isnan(ra) || (ra >= 0.0 && ra < hoursToRadians * 24.0)) << year << " slot " << slot;
        }
    }
}
}  // namespace
