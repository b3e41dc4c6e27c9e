#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "almanac/events.h"
#include "observer/civilTime.h"
#include "names/skyNames.h"
#include "precise/PreciseModel.h"
#include "precise/preciseSky.h"

// The events of 2026 and of March to June 2027 against PyEphem
// (tools/almanac-reference.py events, tests/data/events-reference.csv): the
// same events, the Moon's phases, equinoxes and solstices within a minute,
// the rest within ten.
namespace {

struct Expected {
    double dayCount;
    std::string name, bodies;
    double separation;
};

// A line of the table: jd,name,bodies,separation, where bodies may be quoted.
bool readLine(const std::string& line, Expected& row) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) fields.emplace_back();
        else fields.back() += c;
    }
    if (fields.size() != 4) return false;
    row = {std::stod(fields[0]) - dayCountEpoch, fields[1], fields[2],
           fields[3].empty() ? std::nan("") : std::stod(fields[3])};
    return true;
}

std::vector<Expected> expectedEvents() {
    std::vector<Expected> rows;
    std::ifstream in(NOCTA_TEST_DATA "/events-reference.csv");
    std::string line;
    std::getline(in, line);
    Expected row;
    while (std::getline(in, line))
        if (readLine(line, row)) rows.push_back(row);
    return rows;
}

double dayCountOf(int year, int month, int day) { return dayCountOfSeconds(secondsOfCivil({year, month, day, 0, 0, 0})); }

bool heldToTheMinute(const std::string& name) {
    return name.find("moon") != std::string::npos || name.find("quarter") != std::string::npos ||
           name.find("equinox") != std::string::npos || name.find("solstice") != std::string::npos;
}

// Conjunctions this near the limit may fall on either side of it.
constexpr double limitMargin = 0.01;

// The instant of a flat perigee or apogee, or of a slow conjunction of two
// planets, moves far for a small difference between two ephemerides: beyond
// the ten minutes, the instant may move as far as 12 km a day in the Moon's
// speed toward the Earth (ERFA's Moon and PyEphem's differ by up to 8 at the
// perigees and apogees of this table), or 25" in the places of the planets
// (eraPlan94 strays up to 20" from VSOP87 for Saturn and Jupiter in these
// years), would move it.
constexpr double moonSpeedDifferenceKmPerDay = 12.0;
constexpr double planetPlaceDifferenceDegrees = 25.0 / 3600.0;

int bodySlotNamed(const std::string& name) {
    for (int16_t slot = 0; slot <= moonSlot; ++slot)
        if (name == bodyName(slot)) return slot;
    return sunSlot;
}

double allowedMinutesFor(const std::string& name, const std::string& bodies, double dayCount) {
    constexpr double minutes = 10.0, minutesPerDay = 1440.0, h = 0.25;
    if (name == "perigee" || name == "apogee") {
        const auto distance = [](double t) { return PreciseSky(dayCountEpoch, t).distanceAu(moonSlot) * 149597870.7; };
        const double curvature = std::fabs(distance(dayCount + h) - 2.0 * distance(dayCount) + distance(dayCount - h)) / (h * h);
        return minutes + minutesPerDay * moonSpeedDifferenceKmPerDay / curvature;
    }
    if (name == "conjunction" && bodies.rfind("Moon", 0) != 0) {
        const int a = bodySlotNamed(bodies.substr(0, bodies.find(',')));
        const int b = bodySlotNamed(bodies.substr(bodies.find(',') + 1));
        const auto apart = [&](double t) {
            const PreciseSky sky(dayCountEpoch, t);
            const double degrees = (sky.body(a).raHours - sky.body(b).raHours) * 15.0;
            return std::remainder(degrees, 360.0) * std::cos(sky.body(a).decDegrees * 3.14159265358979 / 180.0);
        };
        const double rate = std::fabs(apart(dayCount + h) - apart(dayCount - h)) / (2.0 * h);
        return minutes + minutesPerDay * planetPlaceDifferenceDegrees / rate;
    }
    return minutes;
}

TEST(AlmanacEvents, AgainstPyEphem) {
    const std::vector<Expected> expected = expectedEvents();
    ASSERT_GT(expected.size(), 200u);
    const struct {
        double from, to;
    } spans[] = {{dayCountOf(2026, 1, 1), dayCountOf(2027, 1, 1)}, {dayCountOf(2027, 3, 1), dayCountOf(2027, 7, 1)}};
    std::size_t matched = 0;
    for (const auto& span : spans) {
        const AlmanacEvents found = almanacEvents(span.from, span.to);
        ASSERT_TRUE(found.ok);
        std::vector<bool> used(found.events.size(), false);
        for (const Expected& e : expected) {
            if (!(e.dayCount >= span.from && e.dayCount < span.to)) continue;
            const bool nearLimit = std::fabs(e.separation - conjunctionLimitDegrees) < limitMargin;
            const double allowedMinutes = heldToTheMinute(e.name) ? 1.0 : allowedMinutesFor(e.name, e.bodies, e.dayCount);
            std::size_t best = found.events.size();
            for (std::size_t i = 0; i < found.events.size(); ++i) {
                const AlmanacEvent& f = found.events[i];
                if (used[i] || eventKindName(f.kind) != e.name || eventBodies(f) != e.bodies) continue;
                if (best == found.events.size() ||
                    std::fabs(f.dayCount - e.dayCount) < std::fabs(found.events[best].dayCount - e.dayCount))
                    best = i;
            }
            if (best == found.events.size()) {
                EXPECT_TRUE(nearLimit) << "missing: " << e.name << " " << e.bodies << " at " << e.dayCount;
                continue;
            }
            const AlmanacEvent& f = found.events[best];
            used[best] = true;
            ++matched;
            EXPECT_NEAR((f.dayCount - e.dayCount) * 1440.0, 0.0, allowedMinutes) << e.name << " " << e.bodies;
            if (!std::isnan(e.separation)) {
                EXPECT_NEAR(f.separationDegrees, e.separation, 0.02) << e.name << " " << e.bodies;
            }
        }
        for (std::size_t i = 0; i < found.events.size(); ++i) {
            const AlmanacEvent& f = found.events[i];
            const bool nearLimit = std::fabs(f.separationDegrees - conjunctionLimitDegrees) < limitMargin;
            EXPECT_TRUE(used[i] || nearLimit) << "not in the reference: " << eventKindName(f.kind) << " "
                                              << eventBodies(f) << " at " << f.dayCount;
            if (i > 0) {
                EXPECT_LE(found.events[i - 1].dayCount, f.dayCount) << "in time order";
            }
        }
    }
    EXPECT_EQ(matched, expected.size());
}

// A month with a conjunction of the Moon and a planet (Jupiter, 3 January
// 2026), and one with Mercury's greatest elongation (19 February 2026, 18
// degrees east): what the list gives for them.
TEST(AlmanacEvents, TheMonthsOfTheIssue) {
    const AlmanacEvents january = almanacEvents(dayCountOf(2026, 1, 1), dayCountOf(2026, 2, 1));
    ASSERT_TRUE(january.ok);
    bool jupiter = false;
    for (const AlmanacEvent& e : january.events) {
        if (e.kind != EventKind::conjunction || eventBodies(e) != "Moon,Jupiter") continue;
        jupiter = true;
        EXPECT_LT(e.separationDegrees, conjunctionLimitDegrees);
    }
    EXPECT_TRUE(jupiter);
    const AlmanacEvents february = almanacEvents(dayCountOf(2026, 2, 1), dayCountOf(2026, 3, 1));
    ASSERT_TRUE(february.ok);
    int elongations = 0;
    for (const AlmanacEvent& e : february.events) {
        if (e.kind != EventKind::greatestElongation) continue;
        ++elongations;
        EXPECT_EQ(eventBodies(e), "Mercury");
        EXPECT_TRUE(e.east);
        EXPECT_NEAR(e.separationDegrees, 18.1, 0.1);
    }
    EXPECT_EQ(elongations, 1);
}

// Intervals that cannot be searched, and one too short to hold an event.
TEST(AlmanacEvents, IntervalsThatHoldNothing) {
    const double start = dayCountOf(2026, 1, 1);
    EXPECT_FALSE(almanacEvents(start, start).ok);
    EXPECT_FALSE(almanacEvents(start, start - 1.0).ok);
    EXPECT_FALSE(almanacEvents(std::nan(""), start).ok);
    EXPECT_FALSE(almanacEvents(start, INFINITY).ok);
    EXPECT_FALSE(almanacEvents(start, start + longestEventSpanDays + 1.0).ok);
    const AlmanacEvents hour = almanacEvents(start + 0.5, start + 0.5 + 1.0 / 24.0);
    EXPECT_TRUE(hour.ok);
    EXPECT_TRUE(hour.events.empty());
}

}  // namespace
