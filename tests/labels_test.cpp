#include <gtest/gtest.h>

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
