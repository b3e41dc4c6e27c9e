#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/Screen.h"
#include "display/font.h"
#include "display/labels.h"

namespace {
constexpr PixelBox area{1, 1, 638, 348};

enum class Spot { right, left, aboveRight, belowRight, aboveLeft, belowLeft, above, below, none };

// Which spot round its symbol a placed label took.
Spot spotOf(const LabelRequest& label, const LabelPlacement& placement) {
    if (!placement.placed) return Spot::none;
    const PixelBox& b = placement.box;
    const int near = label.symbolReach + labelGap;
    if (b.left == label.x + near + 1) return Spot::right;
    if (b.right == label.x - near - 1) return Spot::left;
    const bool isAbove = b.bottom == label.y - near - 1;
    const bool isBelow = b.top == label.y + near + 1;
    if (b.left == label.x + 1) return isAbove ? Spot::aboveRight : Spot::belowRight;
    if (b.right == label.x - 1) return isAbove ? Spot::aboveLeft : Spot::belowLeft;
    return isAbove ? Spot::above : isBelow ? Spot::below : Spot::none;
}

bool separate(const PixelBox& a, const PixelBox& b) {
    return !boxesOverlap({a.left - labelSpacing, a.top - labelSpacing, a.right + labelSpacing, a.bottom + labelSpacing},
                         b);
}
}  // namespace

// Where one label goes, by what is round its symbol.
TEST(Labels, SpotsInOrder) {
    struct Case {
        const char* what;
        int x, y;
        std::vector<PixelBox> symbols;
        Spot expected;
    };
    const Case cases[] = {
        {"open sky", 300, 170, {}, Spot::right},
        {"a star to the right", 300, 170, {{320, 170, 322, 172}}, Spot::left},
        {"the right edge", 630, 170, {}, Spot::left},
        {"the right edge, a star to the left", 630, 170, {{600, 168, 602, 170}}, Spot::aboveLeft},
        {"the top left corner", 3, 4, {}, Spot::belowRight},
        {"the left edge", 3, 170, {}, Spot::right},
        {"stars right and left", 300, 170, {{320, 170, 320, 170}, {280, 170, 280, 170}}, Spot::aboveRight},
        {"the bottom right corner", 636, 346, {}, Spot::aboveLeft},
        {"the top right corner", 636, 3, {}, Spot::belowLeft},
    };
    for (const auto& c : cases) {
        const std::vector<LabelRequest> labels = {{"Vega", c.x, c.y, 1, 15}};
        const auto placements = placeLabels(labels, c.symbols, area);
        ASSERT_EQ(placements.size(), 1u);
        EXPECT_EQ(spotOf(labels[0], placements[0]), c.expected) << c.what;
        EXPECT_TRUE(boxInside(placements[0].box, area)) << c.what;
    }
}

// The box is the text's ink, and the label is drawn where its box says.
TEST(Labels, BoxIsTheInk) {
    const PixelBox box = labelBox("Ag", 10, 20);
    std::set<std::pair<int, int>> ink;
    forEachTextPixel("Ag", 10, 20, [&](int x, int y) { ink.insert({x, y}); });
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    for (const auto& [x, y] : ink) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.right, right);
    EXPECT_EQ(box.top, top);
    EXPECT_EQ(box.bottom, bottom);
    EXPECT_LT(box.right, 10 + 2 * fontCellWidth);
    EXPECT_GT(labelBox("", 0, 0).left, labelBox("", 0, 0).right);
}

// A crowd of labels on a crowd of symbols: those placed keep clear of each
// other and inside the area; the most important come first; nothing is placed
// for a label without ink.
TEST(Labels, CrowdsNeverOverlap) {
    std::mt19937 random(16);
    for (int round = 0; round < 40; ++round) {
        std::uniform_int_distribution<int> x(0, 639), y(0, 349), count(1, 80), length(1, 12);
        std::vector<LabelRequest> labels;
        std::vector<PixelBox> symbols;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            const int cx = x(random), cy = y(random);
            // Some labels share a spot, as a planet on a bright star does.
            const int sx = i % 7 == 3 && !labels.empty() ? labels.back().x : cx;
            const int sy = i % 7 == 3 && !labels.empty() ? labels.back().y : cy;
            labels.push_back({std::string(static_cast<std::size_t>(length(random)), static_cast<char>('a' + i % 26)),
                              sx, sy, i % 3, static_cast<uint8_t>(1 + i % 15)});
            symbols.push_back({sx - i % 3, sy - i % 3, sx + i % 3, sy + i % 3});
        }
        labels.push_back({"   ", 320, 175, 1, 5});
        const auto placements = placeLabels(labels, symbols, area);
        ASSERT_EQ(placements.size(), labels.size());
        EXPECT_FALSE(placements.back().placed);
        for (std::size_t i = 0; i < placements.size(); ++i) {
            if (!placements[i].placed) continue;
            EXPECT_TRUE(boxInside(placements[i].box, area));
            EXPECT_EQ(placements[i].box.left, labelBox(labels[i].text, placements[i].textLeft, placements[i].textTop).left);
            EXPECT_NE(spotOf(labels[i], placements[i]), Spot::none);
            for (std::size_t j = 0; j < i; ++j) {
                if (placements[j].placed) {
                    EXPECT_TRUE(separate(placements[i].box, placements[j].box)) << i << " " << j;
                }
            }
        }
        // The first label always finds a spot unless it is cornered.
        EXPECT_TRUE(placements[0].placed || labels[0].x < 40 || labels[0].x > 600);
    }
}

// The labels come out where placed, in their colours, on background pixels
// only: symbols under a label stay as they were.
TEST(Labels, DrawnOnTheBackgroundOnly) {
    auto screen = std::make_unique<Screen>();
    for (int x = 300; x < 340; ++x) screen->setColour(x, 170, 7);  // a line through the text
    const std::vector<LabelRequest> labels = {{"Sirius", 290, 172, 1, 12}};
    std::vector<LabelPlacement> placements(1);
    placements[0].placed = true;
    placements[0].textLeft = 300;
    placements[0].textTop = 162;
    auto before = std::make_unique<Screen>(*screen);
    drawLabels(*screen, labels, placements);
    std::set<std::pair<int, int>> ink;
    forEachTextPixel("Sirius", 300, 162, [&](int x, int y) { ink.insert({x, y}); });
    int changed = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            if (screen->colourAt(x, y) == before->colourAt(x, y)) continue;
            ++changed;
            EXPECT_TRUE(ink.count({x, y}));
            EXPECT_EQ(before->colourAt(x, y), 0);
            EXPECT_EQ(screen->colourAt(x, y), 12);
        }
    EXPECT_GT(changed, 20);
    for (int x = 300; x < 340; ++x) EXPECT_EQ(screen->colourAt(x, 170), 7);
}

namespace {
// Every placement of a crowded case as the tests want it: inside the area,
// clear of one another by the spacing, a leader for each label off its symbol
// and none crossing another label.
struct CrowdCheck {
    int placed = 0;
    int leaders = 0;
};
CrowdCheck checkCrowd(const std::vector<LabelRequest>& labels, const std::vector<LabelPlacement>& placements,
                      const char* what) {
    CrowdCheck check;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const LabelPlacement& p = placements[i];
        if (labels[i].essential) {
            EXPECT_TRUE(p.placed) << what << ": " << labels[i].text << " has no label";
        }
        if (!p.placed) continue;
        ++check.placed;
        EXPECT_TRUE(boxInside(p.box, area)) << what << ": " << labels[i].text;
        for (std::size_t j = 0; j < i; ++j)
            if (placements[j].placed) {
                EXPECT_TRUE(separate(p.box, placements[j].box)) << what << ": " << labels[i].text << " on "
                                                                << labels[j].text;
            }
        // Beside its symbol, or off it with a leader that starts at the symbol's
        // edge, ends short of the label and crosses no other label.
        if (!p.leader) {
            EXPECT_NE(spotOf(labels[i], p), Spot::none) << what << ": " << labels[i].text << " off its symbol";
            continue;
        }
        ++check.leaders;
        const int reach = labels[i].symbolReach;
        EXPECT_LE(std::max(std::abs(p.leaderFromX - labels[i].x), std::abs(p.leaderFromY - labels[i].y)), reach + 2)
            << what << ": " << labels[i].text;
        int length = 0;
        forEachLeaderPixel(p, [&](int x, int y) {
            ++length;
            EXPECT_FALSE(x >= p.box.left && x <= p.box.right && y >= p.box.top && y <= p.box.bottom)
                << what << ": " << labels[i].text << "'s leader runs into its label";
            for (std::size_t j = 0; j < placements.size(); ++j) {
                if (j == i || !placements[j].placed) continue;
                const PixelBox& b = placements[j].box;
                EXPECT_FALSE(x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
                    << what << ": " << labels[i].text << "'s leader crosses " << labels[j].text;
            }
        });
        EXPECT_GT(length, 1) << what;
        EXPECT_LE(length, farthestLeader + 2 * labelGap + 2 * fontCellHeight) << what << ": " << labels[i].text;
    }
    return check;
}

LabelRequest body(const char* name, int x, int y, int reach = 2) {
    LabelRequest label{name, x, y, reach, 7};
    label.essential = true;
    return label;
}
}  // namespace

// Crowds a map can hold: every body labelled, no two labels overlapping, a
// leader for each that cannot sit beside its symbol.
TEST(Labels, EveryBodyInACrowdIsLabelled) {
    struct Case {
        const char* what;
        std::vector<LabelRequest> labels;
        std::vector<PixelBox> symbols;
        int leadersAtLeast;
    };
    // Bodies within a few pixels of one another, as in a map of the whole sky
    // at a gathering of the planets.
    std::vector<LabelRequest> gathering;
    std::vector<PixelBox> gatheringSymbols;
    const char* names[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus"};
    for (int i = 0; i < 8; ++i) {
        const int x = 300 + (i % 3) * 4, y = 170 + (i / 3) * 3;
        gathering.push_back(body(names[i], x, y));
        gatheringSymbols.push_back({x - 2, y - 2, x + 2, y + 2});
    }
    // A planet in a dense cluster of named stars (the Pleiades' nine within
    // 25 pixels), the stars after it, brightest first.
    std::vector<LabelRequest> cluster = {body("Mars", 330, 182)};
    std::vector<PixelBox> clusterSymbols = {{328, 180, 332, 184}};
    const char* stars[] = {"Alcyone", "Atlas", "Electra", "Maia", "Merope", "Taygeta", "Pleione", "Celaeno", "Asterope"};
    const int starAt[][2] = {{325, 175}, {340, 178}, {312, 170}, {318, 168}, {322, 183}, {316, 162},
                             {341, 172}, {310, 164}, {314, 158}};
    for (int i = 0; i < 9; ++i) {
        cluster.push_back({stars[i], starAt[i][0], starAt[i][1], 1, 15});
        clusterSymbols.push_back({starAt[i][0] - 1, starAt[i][1] - 1, starAt[i][0] + 1, starAt[i][1] + 1});
    }
    // A field of faint stars round a planet, every spot beside it covered.
    std::vector<PixelBox> field;
    for (int y = 120; y < 230; y += 4)
        for (int x = 250; x < 390; x += 4) field.push_back({x, y, x, y});
    const Case cases[] = {
        // As on 1985-06-14 at 360 degrees: Mars 3 pixels left of Mercury.
        {"Mercury beside Mars", {body("Mercury", 323, 174), body("Mars", 320, 175)},
         {{321, 172, 325, 176}, {318, 173, 322, 177}}, 0},
        {"a planet beside a named star",
         {body("Jupiter", 300, 170), {"Regulus", 306, 171, 2, 15}},
         {{298, 168, 302, 172}, {304, 169, 308, 173}}, 0},
        {"eight bodies together", gathering, gatheringSymbols, 2},
        {"a planet in a dense cluster", cluster, clusterSymbols, 0},
        {"two bodies in the top right corner", {body("Venus", 636, 3), body("Saturn", 634, 4, 3)},
         {{634, 1, 638, 5}, {631, 1, 637, 7}}, 0},
        {"a planet among faint stars", {body("Uranus", 320, 175)}, field, 0},
    };
    for (const auto& c : cases) {
        const auto placements = placeLabels(c.labels, c.symbols, area);
        ASSERT_EQ(placements.size(), c.labels.size());
        const CrowdCheck check = checkCrowd(c.labels, placements, c.what);
        EXPECT_GE(check.leaders, c.leadersAtLeast) << c.what;
    }
    // A star has no leader: with its spots taken it is left out.
    std::vector<LabelRequest> crowded = {body("Mars", 320, 175), body("Mercury", 323, 174), {"Alhena", 321, 175, 1, 15}};
    const auto placements = placeLabels(crowded, std::vector<PixelBox>{}, area);
    EXPECT_FALSE(placements[2].leader);
}

// Lines are kept off where there is room: a line through the spot on the
// right sends the label to the left; lines all round leave it where it covers
// the fewest of their pixels, still beside its symbol.
TEST(Labels, LinesAreKeptOffWhereThereIsRoom) {
    const std::vector<LabelRequest> labels = {{"Deneb", 300, 170, 1, 15}};
    std::vector<PixelBox> throughRight;
    for (int y = 150; y < 190; ++y) throughRight.push_back({320, y, 320, y});
    auto placements = placeLabels(labels, LabelObstacles{{}, throughRight, {}}, area);
    EXPECT_EQ(spotOf(labels[0], placements[0]), Spot::left);
    // A star on the left too: the first spot free of both.
    const std::vector<PixelBox> starLeft = {{270, 168, 272, 172}};
    placements = placeLabels(labels, LabelObstacles{starLeft, throughRight, {}}, area);
    EXPECT_EQ(spotOf(labels[0], placements[0]), Spot::aboveLeft);
    // Stars wherever the line is not: a star weighs more, the label crosses the line.
    const std::vector<PixelBox> starsLeft = {{250, 140, 299, 200}};
    placements = placeLabels(labels, LabelObstacles{starsLeft, throughRight, {}}, area);
    EXPECT_EQ(spotOf(labels[0], placements[0]), Spot::right);
    std::vector<PixelBox> grid;
    for (int x = 240; x < 360; ++x)
        for (const int y : {150, 158, 166, 174, 182, 190}) grid.push_back({x, y, x, y});
    placements = placeLabels(labels, LabelObstacles{{}, grid, {}}, area);
    EXPECT_TRUE(placements[0].placed);
    EXPECT_FALSE(placements[0].leader);
    EXPECT_NE(spotOf(labels[0], placements[0]), Spot::none);
    // What was placed before is kept clear of as labels are.
    const std::vector<PixelBox> before = {{304, 150, 360, 190}};
    placements = placeLabels(labels, LabelObstacles{{}, {}, before}, area);
    EXPECT_EQ(spotOf(labels[0], placements[0]), Spot::left);
}

// A name centred on its point, or as near as there is room.
TEST(Labels, CentredNamesSitOnTheirPoint) {
    LabelRequest name{"ORION", 320, 175, 0, 8};
    name.anchor = LabelAnchor::centred;
    auto placements = placeLabels(std::vector<LabelRequest>{name}, std::vector<PixelBox>{}, area);
    ASSERT_TRUE(placements[0].placed);
    const PixelBox box = placements[0].box;
    EXPECT_LE(std::abs((box.left + box.right) / 2 - 320), 1);
    EXPECT_LE(std::abs((box.top + box.bottom) / 2 - 175), 1);
    // A label there already: next to it, still near.
    placements = placeLabels(std::vector<LabelRequest>{name}, LabelObstacles{{}, {}, std::vector<PixelBox>{box}}, area);
    ASSERT_TRUE(placements[0].placed);
    EXPECT_FALSE(boxesOverlap(placements[0].box, box));
    EXPECT_LE(std::abs((placements[0].box.top + placements[0].box.bottom) / 2 - 175), 60);
    EXPECT_FALSE(placements[0].leader);
}

// The leaders are drawn in their label's colour on the sky only.
TEST(Labels, LeadersAreDrawnOnTheSky) {
    auto screen = std::make_unique<Screen>();
    screen->setColour(310, 170, 4);  // a star the leader runs over
    const std::vector<LabelRequest> labels = {{"Mars", 300, 170, 2, 7}};
    std::vector<LabelPlacement> placements(1);
    placements[0] = {true, 330, 160, labelBox("Mars", 330, 160), true, 303, 170, 328, 170};
    drawLabels(*screen, labels, placements);
    int leader = 0;
    for (int x = 303; x <= 328; ++x) leader += screen->colourAt(x, 170) == 7;
    EXPECT_EQ(leader, 328 - 303);  // every pixel but the star's
    EXPECT_EQ(screen->colourAt(310, 170), 4);
}
