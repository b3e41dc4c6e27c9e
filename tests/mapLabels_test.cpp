#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "display/font.h"
#include "map/mapLabels.h"
#include "mapFixture.h"

namespace {
struct MapCase {
    double month, day, year;
    double raHours, decDegrees, width;
    double limit;
    bool allFit;  // room for every label
};
constexpr MapCase labelCases[] = {
    {12, 22, 2026, 4.9, 10, 70, defaultLabelMagnitude, true},
    {12, 22, 2026, 4.9, 10, 70, 3.0, true},
    {12, 22, 2026, 5.5, 0, 20, 6.0, true},
    {3, 5, 1988, 6, 0, 90, 6.0, true},
    {9, 15, 2024, 0, 0, 360, 6.0, false},  // Orion's belt within a few pixels
    // Mars 3 pixels from Mercury, the Sun beside them (at 180°, 7 pixels).
    {6, 14, 1985, 6.28, 24.3, 360, 6.0, false},
    {6, 14, 1985, 6.28, 24.3, 180, 6.0, false},
};
}  // namespace

// A labelled map is the map with label pixels added: every pixel that differs
// is inked by a placed label or its leader and was background; labels keep
// clear of each other and of the frame; every body drawn has a label, and every
// named star within the limit that is drawn has one where there is room, and
// only those have one.
TEST(MapLabels, OnlyLabelPixelsChange) {
    for (const auto& c : labelCases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year << " " << c.raHours << " h "
                                        << c.width << "°, limit " << c.limit);
        MapFixture fixture(c.month, c.day, c.year, c.raHours, c.decDegrees, c.width);
        const auto plain = drawnMap(fixture);
        auto labelled = std::make_unique<Display>(*plain);
        const MapLabels plan = planMapLabels(*fixture.state, fixture.names, c.limit);
        drawMapLabels(*fixture.state, fixture.names, c.limit, labelled->screen);

        std::set<std::pair<int, int>> ink;
        for (std::size_t i = 0; i < plan.labels.size(); ++i) {
            if (!plan.placements[i].placed) continue;
            forEachTextPixel(plan.labels[i].text, plan.placements[i].textLeft, plan.placements[i].textTop,
                             [&](int x, int y) { ink.insert({x, y}); });
            forEachLeaderPixel(plan.placements[i], [&](int x, int y) { ink.insert({x, y}); });
            EXPECT_TRUE(boxInside(plan.placements[i].box, labelArea));
            for (std::size_t j = 0; j < i; ++j)
                if (plan.placements[j].placed) {
                    EXPECT_FALSE(boxesOverlap(plan.placements[i].box, plan.placements[j].box))
                        << plan.labels[i].text << " on " << plan.labels[j].text;
                }
        }
        int changed = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                if (labelled->screen.colourAt(x, y) == plain->screen.colourAt(x, y)) continue;
                ++changed;
                EXPECT_TRUE(ink.count({x, y})) << x << "," << y;
                EXPECT_EQ(plain->screen.colourAt(x, y), 0) << x << "," << y;
            }
        EXPECT_EQ(0, std::memcmp(labelled->screen.palette, plain->screen.palette, sizeof plain->screen.palette));

        std::set<std::string> expected, bodies;
        for (const int16_t slot : bodyListOrder)
            if (locateSlot(*fixture.state, slot).place == MapPlace::drawn) bodies.insert(bodyName(slot));
        expected = bodies;
        for (const auto& entry : namedStarsOnMap(*fixture.state, fixture.names))
            if (!entry.star->properName.empty() && fixture.state->bodies.magnitude[entry.star->slot] <= c.limit)
                expected.insert(entry.star->properName);
        std::set<std::string> labelled_names;
        for (std::size_t i = 0; i < plan.labels.size(); ++i)
            if (plan.placements[i].placed) labelled_names.insert(plan.labels[i].text);
        for (const auto& name : bodies) EXPECT_TRUE(labelled_names.count(name)) << name << " has no label";
        if (c.allFit) {
            EXPECT_EQ(labelled_names, expected);
        } else {
            for (const auto& name : labelled_names) EXPECT_TRUE(expected.count(name)) << name;
            EXPECT_GT(labelled_names.size(), expected.size() / 2);
        }
        EXPECT_EQ(changed > 0, !expected.empty());
    }
}

// The label's colour is its symbol's: the Moon white, the Sun yellow, planets
// green, a star that of its dot.
TEST(MapLabels, ColoursFollowTheSymbols) {
    MapFixture fixture(12, 22, 2026, 4.9, 10, 70);
    const MapLabels plan = planMapLabels(*fixture.state, fixture.names, 1.0);
    const std::pair<const char*, int> colours[] = {{"Moon", 3}, {"Uranus", 7}, {"Betelgeuse", 6}, {"Rigel", 2}};
    for (const auto& [name, colour] : colours) {
        bool found = false;
        for (const auto& label : plan.labels) {
            if (label.text != name) continue;
            found = true;
            EXPECT_EQ(label.colour, colour) << name;
        }
        EXPECT_TRUE(found) << name;
    }
    ASSERT_GE(plan.labels.size(), 2u);
    EXPECT_EQ(plan.labels[0].text, "Moon");  // bodies first
}
