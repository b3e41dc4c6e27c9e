#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "ScriptedConsole.h"
#include "driver/plotPass.h"
#include "driver/runChart.h"

namespace {
using Outcome = PassVisit::Outcome;
using Tone = ScriptedConsole::ToneEvent;
constexpr double pi = std::numbers::pi;

// One map's worth of state. Every slot starts parked straight below the field
// centre, far off the bottom of the screen: a vertical miss.
struct Pass {
    std::unique_ptr<ChartState> state = std::make_unique<ChartState>();
    std::unique_ptr<Display> display = std::make_unique<Display>();
    std::unique_ptr<PassTrace> trace = std::make_unique<PassTrace>();
    ScriptedConsole console;

    Pass(int16_t lastSlot, double centreRaHours, double widthDegrees = 90.0) {
        state->field.centreRaHours = centreRaHours;
        state->field.widthDegrees = widthDegrees;
        state->geometry = mapGeometryFor(state->field);
        state->bodies.lastSlot = lastSlot;
        for (int s = 0; s <= lastSlot; ++s) park(s);
    }
    void park(int slot) {
        state->bodies.ra[slot] = state->geometry.centreRa;
        state->bodies.dec[slot] = -pi / 2;
    }
    // A star on the field centre.
    void centreStar(int slot, double magnitude, int16_t colour = 4) {
        state->bodies.ra[slot] = state->geometry.centreRa;
        state->bodies.dec[slot] = 0.0;
        state->bodies.magnitude[slot] = magnitude;
        state->bodies.colour[slot] = colour;
    }
    // Slots spread evenly over the full circle of right ascension, on the equator.
    void spreadEvenly() {
        const int n = state->bodies.lastSlot + 1;
        for (int s = 0; s < n; ++s) {
            state->bodies.ra[s] = 2 * pi * s / n;
            state->bodies.dec[s] = 0.0;
            state->bodies.magnitude[s] = 6.0;
            state->bodies.colour[s] = 1;
        }
    }
    void run() {
        enterGraphics(*display);
        setMapColours(*display);
        plotPass(*state, *display, console, trace.get());
    }
    std::vector<int> order() const {
        std::vector<int> slots;
        for (int i = 0; i < trace->count; ++i) slots.push_back(trace->visit[i].slot);
        return slots;
    }
    std::set<std::pair<int, int>> pixelsOf(int colour) const {
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if (display->screen.colourAt(x, y) == colour) pixels.insert({x, y});
        return pixels;
    }
};

// Replays the scan rules on the recorded outcomes: each slot once, turns after
// more than missLimit horizontal misses (doubling, 16-bit), steps outwards from
// the edges with wrap-around.
void expectScanRules(const Pass& pass, int16_t startSlot, int16_t missLimit) {
    const int lastSlot = pass.state->bodies.lastSlot;
    ASSERT_EQ(pass.trace->count, lastSlot + 1);
    int forwardEdge = startSlot, backwardEdge = startSlot, missCount = 0, limit = missLimit, expected = startSlot;
    bool backward = false;
    std::vector<bool> seen(lastSlot + 1, false);
    for (int i = 0; i < pass.trace->count; ++i) {
        const PassVisit& v = pass.trace->visit[i];
        ASSERT_EQ(v.slot, expected) << "visit " << i;
        ASSERT_FALSE(seen[v.slot]) << "slot " << v.slot << " visited twice";
        seen[v.slot] = true;
        if (v.outcome == Outcome::horizontalMiss) ++missCount;
        const bool turn = missCount > limit;
        ASSERT_EQ(v.turned, turn) << "visit " << i;
        if (turn) {
            backward = !backward;
            missCount = 0;
            limit = static_cast<int16_t>(2 * limit);
        }
        if (backward) {
            expected = backwardEdge - 1 < 0 ? lastSlot : backwardEdge - 1;
            backwardEdge = expected;
        } else {
            expected = forwardEdge + 1 > lastSlot ? 0 : forwardEdge + 1;
            forwardEdge = expected;
        }
    }
}
}  // namespace

TEST(PlotPass, ScanExampleOf1500Stars) {
    Pass pass(1509, 6.0, 90.0);
    pass.spreadEvenly();
    pass.run();
    EXPECT_EQ(startSlotFor(1509, pass.state->geometry.centreRa), 377);
    EXPECT_EQ(missLimitFor(1509, 90.0), 16);
    expectScanRules(pass, 377, 16);

    // Forward from 377 until the 17th horizontal miss, then back from 376
    // until 33 more, then forward again from where the first run stopped.
    const std::vector<int> order = pass.order();
    const PassTrace& t = *pass.trace;
    int firstTurn = 0;
    while (!t.visit[firstTurn].turned) ++firstTurn;
    int misses = 0;
    for (int i = 0; i <= firstTurn; ++i) {
        EXPECT_EQ(order[i], 377 + i);
        misses += t.visit[i].outcome == Outcome::horizontalMiss;
    }
    EXPECT_EQ(misses, 17);
    EXPECT_EQ(t.visit[firstTurn].outcome, Outcome::horizontalMiss);
    // The field is about 46 degrees wide on each side: 193 slots of 1510.
    EXPECT_EQ(order[firstTurn], 377 + 193 + 17);
    int secondTurn = firstTurn + 1;
    while (!t.visit[secondTurn].turned) ++secondTurn;
    misses = 0;
    for (int i = firstTurn + 1; i <= secondTurn; ++i) {
        EXPECT_EQ(order[i], 376 - (i - firstTurn - 1));
        misses += t.visit[i].outcome == Outcome::horizontalMiss;
    }
    EXPECT_EQ(misses, 33);
    EXPECT_EQ(order[secondTurn + 1], order[firstTurn] + 1);
    // The stars of the field come first: all 386 slots inside are drawn before
    // the second turn, none after it.
    int drawn = 0;
    for (int i = 0; i < t.count; ++i) {
        if (t.visit[i].outcome != Outcome::drawn) continue;
        ++drawn;
        EXPECT_LE(i, secondTurn);
    }
    EXPECT_EQ(drawn, 386);
}

TEST(PlotPass, CentreAtZeroHoursTurnsBackToTheLastSlot) {
    Pass pass(1509, 0.0, 90.0);
    pass.spreadEvenly();
    pass.run();
    expectScanRules(pass, 0, 16);
    int firstTurn = 0;
    while (!pass.trace->visit[firstTurn].turned) ++firstTurn;
    EXPECT_EQ(pass.trace->visit[0].slot, 0);
    EXPECT_EQ(pass.trace->visit[firstTurn + 1].slot, 1509);
}

TEST(PlotPass, VerticalMissesNeverTurnTheScan) {
    Pass pass(1509, 6.0, 90.0);  // every slot parked below the field
    pass.run();
    std::vector<int> expected;
    for (int s = 377; s <= 1509; ++s) expected.push_back(s);
    for (int s = 0; s < 377; ++s) expected.push_back(s);
    EXPECT_EQ(pass.order(), expected);
    for (int i = 0; i < pass.trace->count; ++i) {
        EXPECT_EQ(pass.trace->visit[i].outcome, Outcome::verticalMiss);
        EXPECT_FALSE(pass.trace->visit[i].turned);
    }
}

TEST(PlotPass, EverySlotOnceWhateverTheField) {
    struct Case { int16_t lastSlot; double centreRaHours, widthDegrees; int16_t startSlot, missLimit; };
    const Case cases[] = {
        {9, 0.0, 90.0, 0, 0},             // bodies only
        {9, 12.0, 90.0, 4, 0},
        {100, 23.99, 10.0, 99, 10},
        {2000, 12.0, 1.0, 1000, 2000},
        {1509, 30.0, 90.0, 376, 16},      // beyond 24 h: 1886 modulo 1510
        {1509, -6.0, 90.0, 1133, 16},     // below 0 h: -377 modulo 1510
        {1509, 1e300, 45.0, -1, 33},      // start checked by range only
        {1509, -1e300, 45.0, -1, 33},
        // lastSlot x centreRa beyond the largest double: still the start modulo
        // 1510 (or 2001), as an unbounded exponent would give it.
        {1509, 1e306, 45.0, 974, 33},
        {1509, -1e306, 45.0, 536, 33},
        {1509, 1.7e308, 45.0, 592, 33},
        {2000, 1e306, 45.0, 60, 44},
        {2000, -1e306, 45.0, 1941, 44},
        {2000, 1.7e308, 45.0, 1354, 44},
        {1509, 6.0, -90.0, 377, -16},     // a negative limit turns at every slot
        {1509, 6.0, 0.04, 377, -27811},   // 37725 read as signed 16 bits
        {1509, 6.0, 0.01, 377, 19828},    // 150900 modulo 65536
        {1509, 6.0, 1e-200, 377, -1},     // a huge quotient: limit checked by formula
        {1509, 6.0, 400.0, 377, 3},
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<double> ra(0.0, 2 * pi), dec(-pi / 2, pi / 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastSlot << " " << c.centreRaHours << " " << c.widthDegrees);
        Pass pass(c.lastSlot, c.centreRaHours, c.widthDegrees);
        for (int s = 0; s <= c.lastSlot; ++s) {
            pass.state->bodies.ra[s] = ra(random);
            pass.state->bodies.dec[s] = dec(random);
            pass.state->bodies.magnitude[s] = 3.0;
            pass.state->bodies.colour[s] = 2;
        }
        pass.run();
        const int16_t start = startSlotFor(c.lastSlot, pass.state->geometry.centreRa);
        const int16_t limit = missLimitFor(c.lastSlot, c.widthDegrees);
        if (c.startSlot >= 0) {
            EXPECT_EQ(start, c.startSlot);
        }
        EXPECT_GE(start, 0);
        EXPECT_LE(start, c.lastSlot);
        if (c.missLimit != -1) {
            EXPECT_EQ(limit, c.missLimit);
        }
        expectScanRules(pass, start, limit);
    }
    // 1509e200 taken modulo 65536 as a real, then read as signed 16 bits.
    const double wrapped = std::fmod(std::trunc(1509 / 1e-200), 65536.0);
    EXPECT_EQ(missLimitFor(1509, 1e-200), static_cast<int16_t>(static_cast<uint16_t>(wrapped)));
    // Quotients that are not numbers at all.
    EXPECT_EQ(missLimitFor(1509, 0.0), 0);
    EXPECT_EQ(missLimitFor(1509, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(missLimitFor(1509, std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(startSlotFor(1509, std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(startSlotFor(1509, std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(PlotPass, StarDotsByMagnitude) {
    using Offsets = std::set<std::pair<int, int>>;
    const Offsets one{{0, 0}}, two{{0, 0}, {1, 0}}, three{{0, 0}, {1, 0}, {-1, 0}},
        five{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}},
        nine{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}},
        eleven{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {-2, 0}, {2, 0}};
    struct Case { double magnitude; const Offsets* pixels; };
    const Case cases[] = {
        {9.9, &one},  {4.0, &one},   {3.99, &two},   {3.0, &two},    {2.99, &three}, {2.3, &three},
        {2.29, &five}, {1.5, &five}, {1.49, &nine},  {0.5, &nine},   {0.49, &eleven}, {-1.4, &eleven},
        {std::numeric_limits<double>::quiet_NaN(), &one},
    };
    for (const auto& c : cases) {
        Pass pass(10, 6.0);
        pass.centreStar(10, c.magnitude, 5);
        pass.run();
        Offsets expected;
        for (const auto& [dx, dy] : *c.pixels) expected.insert({320 + dx, 175 + dy});
        EXPECT_EQ(pass.pixelsOf(5), expected) << c.magnitude;
    }
}

TEST(PlotPass, PitchByMagnitude) {
    struct Case { double magnitude; int hz; };
    const Case cases[] = {
        {5.7, 192}, {5.0, 192},  {4.99, 256}, {4.2, 256},   {3.0, 320},  {2.5, 384},
        {1.0, 448}, {0.3, 512},  {-0.7, 512}, {-1.0, 576},  {-1.5, 576}, {-2.0, 640},
        {-3.5, 704}, {99.9, 192}, {std::numeric_limits<double>::quiet_NaN(), 192},
        {-1e300, 512 + 64 * 32768}, {-std::numeric_limits<double>::infinity(), 512 + 64 * 32768},
    };
    for (const auto& c : cases) EXPECT_EQ(starPitch(c.magnitude), c.hz) << c.magnitude;
}

TEST(PlotPass, ToneFollowsEachStarAndStopsAtMissesAndTheEnd) {
    // Start at slot 10 (22.8 h of 24), so the order is 10, 11, 0, 1 .. 9.
    Pass pass(11, 22.8, 1.0);
    pass.state->options.beepPerStar = true;
    pass.centreStar(10, 1.2);
    pass.centreStar(11, 5.7);
    pass.centreStar(0, 0.0);  // the Sun, drawn right after a star
    pass.run();
    EXPECT_EQ(pass.order(), (std::vector<int>{10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<Tone> expected{{Tone::on, 448}, {Tone::held, 0}, {Tone::on, 192}, {Tone::held, 0}};
    for (int i = 1; i <= 9; ++i) expected.push_back({Tone::off, 0});  // parked slots
    expected.push_back({Tone::off, 0});                                // end of the pass
    EXPECT_EQ(pass.console.toneEvents, expected);
    EXPECT_EQ(pass.pixelsOf(9).size(), 13u);  // the Sun's symbol over the stars

    Pass quiet(11, 22.8, 1.0);
    quiet.centreStar(10, 1.2);
    quiet.run();
    for (const auto& event : quiet.console.toneEvents) EXPECT_EQ(event, (Tone{Tone::off, 0}));
}

TEST(PlotPass, EdgesOfTheFieldAndPositionsThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double x, y; Outcome outcome; size_t pixels; };
    const Case cases[] = {
        {640.0, 175.0, Outcome::drawn, 4},  // only the dot's pixels left of 640
        {640.0, 350.0, Outcome::drawn, 1},  // only (639, 349)
        {0.0, 0.0, Outcome::drawn, 5},
        {std::nextafter(640.0, 700.0), 175.0, Outcome::horizontalMiss, 0},
        {-1e-9, 175.0, Outcome::horizontalMiss, 0},
        {320.0, std::nextafter(350.0, 400.0), Outcome::verticalMiss, 0},
        {320.0, -1e-9, Outcome::verticalMiss, 0},
        {nan, 175.0, Outcome::horizontalMiss, 0},
        {inf, 175.0, Outcome::horizontalMiss, 0},
        {320.0, nan, Outcome::verticalMiss, 0},
        {320.0, -inf, Outcome::verticalMiss, 0},
    };
    for (const auto& c : cases) {
        Pass pass(10, 6.0);
        pass.state->geometry.screenCentreX = c.x;  // the centre star lands exactly here
        pass.state->geometry.screenCentreY = c.y;
        pass.centreStar(10, 0.0, 6);
        pass.run();
        const PassVisit* star = nullptr;
        for (int i = 0; i < pass.trace->count; ++i)
            if (pass.trace->visit[i].slot == 10) star = &pass.trace->visit[i];
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->outcome, c.outcome) << c.x << "," << c.y;
        EXPECT_EQ(pass.pixelsOf(6).size(), c.pixels) << c.x << "," << c.y;
    }

    // The point opposite the centre, where k has no finite value, and the
    // point whose sine and k give 0 x infinity.
    Pass opposite(11, 0.0);
    opposite.state->bodies.ra[10] = pi;
    opposite.state->bodies.dec[10] = 0.0;
    opposite.state->bodies.ra[11] = 0.0;
    opposite.state->bodies.dec[11] = pi;
    opposite.run();
    for (int i = 0; i < opposite.trace->count; ++i)
        if (opposite.trace->visit[i].slot >= 10) {
            EXPECT_EQ(opposite.trace->visit[i].outcome, Outcome::horizontalMiss) << opposite.trace->visit[i].slot;
        }
}

TEST(PlotPass, XEndsThePassAfterTheCurrentSlot) {
    for (int key : {'x', 'X'}) {
        Pass pass(20, 0.0, 1.0);
        for (int s = 10; s <= 20; ++s) pass.centreStar(s, 0.0, 3);
        pass.state->options.beepPerStar = true;
        pass.console.passKeys = {-1, 'a', 'n', key, 'q'};
        pass.run();
        EXPECT_EQ(pass.trace->count, 4);
        EXPECT_EQ(pass.console.keyWaitingCalls, 4);
        EXPECT_EQ(pass.console.passKeys, (std::deque<int>{'q'}));  // later keys stay for the key wait
        ASSERT_FALSE(pass.console.toneEvents.empty());
        EXPECT_EQ(pass.console.toneEvents.back(), (Tone{Tone::off, 0}));
    }
    // Other keys are read and ignored.
    Pass pass(20, 0.0, 1.0);
    pass.console.passKeys = {'a', 'b', 'q', 'n'};
    pass.run();
    EXPECT_EQ(pass.trace->count, 21);
}

TEST(PlotPass, MoonAndPlanetsUseTheirSymbols) {
    Pass pass(9, 0.0, 1.0);
    pass.state->moonAge = 18;
    pass.centreStar(9, 0.0);
    pass.run();
    EXPECT_EQ(pass.pixelsOf(3).size(), 21u);  // the full Moon
    Pass planet(9, 0.0, 1.0);
    planet.centreStar(5, 0.0);
    planet.run();
    EXPECT_EQ(planet.pixelsOf(7).size(), 13u);  // Saturn
    EXPECT_EQ(planet.pixelsOf(7).count({317, 175}), 1u);
}
