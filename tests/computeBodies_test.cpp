#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "tests/skyDistance.h"

namespace {

std::unique_ptr<ChartState> stateFor(double year, double month, double day) {
    auto state = std::make_unique<ChartState>();
    state->date = {month, day, year};
    return state;
}


// Each slot holds its own body: on 16 May 1985 (18h) every body lies well
// apart from every other, farther than the model's error for either, so a
// body in a wrong slot, or in the wrong units, misses its real place. The
// places are a real ephemeris's, from tests/data/ephemeris-reference.csv; the
// allowances are those of the model against it. Nothing else in the table moves.
TEST(ComputeBodies, EachSlotHoldsItsOwnBody) {
    struct Body {
        const char* name;
        double raHours, decDegrees, allowedDegrees;
    };
    constexpr Body bodies[10] = {
        {"Sun", 3.5645860, 19.2099259, 0.03},      {"Mercury", 2.1825203, 10.4555202, 3.0},
        {"Venus", 0.8568585, 4.9342159, 0.6},      {"Mars", 4.8386624, 23.1682080, 2.5},
        {"Jupiter", 21.2683252, -16.4776234, 0.65}, {"Saturn", 15.5332126, -16.6658492, 1.25},
        {"Uranus", 17.0458765, -22.8156274, 1.6},  {"Neptune", 18.2286590, -22.2446075, 1.15},
        {"Pluto", 14.4242962, 3.8036710, 6.0},     {"Moon", 1.3820910, 6.1537838, 0.3},
    };
    auto state = stateFor(1985, 5, 16);
    state->bodies.magnitude[3] = 1.5;
    state->bodies.colour[3] = 4;
    state->bodies.ra[10] = 0.25;
    state->bodies.dec[10] = -0.5;
    state->bodies.lastSlot = 10;
    computeBodies(*state);

    for (int slot = 0; slot < 10; ++slot) {
        // The table's radians: 0.261845 per hour, 0.0174532925199433 per degree.
        const double raHours = state->bodies.ra[slot] / 0.261845;
        const double decDegrees = state->bodies.dec[slot] / 0.0174532925199433;
        const Body& real = bodies[slot];
        EXPECT_LE(degreesApart(raHours, decDegrees, real.raHours, real.decDegrees), real.allowedDegrees)
            << "slot " << slot << " (" << real.name << ") at " << raHours << " h, " << decDegrees << " deg";
    }
    // The Moon 34.4 degrees west of the Sun: an elongation of about 325 degrees.
    EXPECT_EQ(state->moonAge, 32);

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
            EXPECT_TRUE(std::isnan(ra) || (ra >= 0.0 && ra < 0.261845 * 24.0)) << year << " slot " << slot;
        }
    }
}
}  // namespace
