#include "display/labels.h"

#include <cstddef>
#include <limits>

#include "display/Screen.h"
#include "display/font.h"
#include "display/lineColours.h"

namespace {

PixelBox widened(const PixelBox& box, int by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// The spots tried round a symbol, as the inked box's top left corner.
constexpr int spotCount = 8;
void spotsFor(const LabelRequest& label, int width, int height, int (&left)[spotCount], int (&top)[spotCount]) {
    const int near = label.symbolReach + labelGap;
    const int rightOf = label.x + near + 1;
    const int leftOf = label.x - near - width;
    const int beside = label.y - height / 2;
    const int above = label.y - near - height;
    const int below = label.y + near + 1;
    const int centred = label.x - width / 2;
    const int lefts[spotCount] = {rightOf, leftOf, label.x + 1, label.x + 1, label.x - width, label.x - width,
                                  centred, centred};
    const int tops[spotCount] = {beside, beside, above, below, above, below, above, below};
    for (int i = 0; i < spotCount; ++i) {
        left[i] = lefts[i];
        top[i] = tops[i];
    }
}
}  // namespace

bool boxesOverlap(const PixelBox& a, const PixelBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool boxInside(const PixelBox& inner, const PixelBox& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

PixelBox labelBox(const std::string& text, int left, int top) {
    PixelBox box{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                 std::numeric_limits<int>::min()};
    forEachTextPixel(text, left, top, [&box](int x, int y) {
        if (x < box.left) box.left = x;
        if (x > box.right) box.right = x;
        if (y < box.top) box.top = y;
        if (y > box.bottom) box.bottom = y;
    });
    return box;
}

std::vector<LabelPlacement> placeLabels(std::span<const LabelRequest> labels, std::span<const PixelBox> symbols,
                                        const PixelBox& area) {
    std::vector<LabelPlacement> placements(labels.size());
    std::vector<PixelBox> taken;
    taken.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelRequest& label = labels[i];
        const PixelBox shape = labelBox(label.text, 0, 0);
        if (shape.left > shape.right) continue;  // nothing to ink
        const int width = shape.right - shape.left + 1;
        const int height = shape.bottom - shape.top + 1;
        int left[spotCount];
        int top[spotCount];
        spotsFor(label, width, height, left, top);
        const int spots = label.centred ? 1 : spotCount;
        if (label.centred) {
            left[0] = label.x - width / 2;
            top[0] = label.y - height / 2;
        }

        int best = -1;
        long long bestCovered = std::numeric_limits<long long>::max();
        for (int s = 0; s < spots && bestCovered > 0; ++s) {
            const PixelBox box{left[s], top[s], left[s] + width - 1, top[s] + height - 1};
            if (!boxInside(box, area)) continue;
            bool clear = true;
            for (const auto& other : taken)
                if (boxesOverlap(widened(box, labelSpacing), other)) clear = false;
            if (!clear) continue;
            long long covered = 0;
            for (const auto& symbol : symbols)
                if (boxesOverlap(box, symbol)) ++covered;
            if (covered < bestCovered) {
                best = s;
                bestCovered = covered;
            }
        }
        if (best < 0) continue;
        LabelPlacement& placement = placements[i];
        placement.placed = true;
        placement.textLeft = left[best] - shape.left;
        placement.textTop = top[best] - shape.top;
        placement.box = labelBox(label.text, placement.textLeft, placement.textTop);
        taken.push_back(placement.box);
    }
    return placements;
}

void drawLabels(Screen& screen, std::span<const LabelRequest> labels, std::span<const LabelPlacement> placements) {
    const std::size_t count = labels.size() < placements.size() ? labels.size() : placements.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!placements[i].placed) continue;
        const uint8_t colour = labels[i].colour & 0x0F;
        forEachTextPixel(labels[i].text, placements[i].textLeft, placements[i].textTop, [&](int x, int y) {
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
            if (isSkyColour(screen.colourAt(x, y))) screen.setColour(x, y, colour);
        });
    }
}
