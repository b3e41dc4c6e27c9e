#include "display/labels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "display/Screen.h"
#include "display/clipSpan.h"
#include "display/font.h"
#include "display/lineColours.h"

namespace {
// What covering costs, per pixel of the label's box: a symbol's pixel more than
// a line's, so that a label crosses a line sooner than it hides a star.
constexpr long long symbolPixelCost = 8;
constexpr long long linePixelCost = 1;
// What a leader costs: a spot beside the symbol covering a few pixels is
// better than one off with a line, and a nearer one better than a farther.
constexpr long long leaderCost = 24;
constexpr long long leaderPixelCost = 3;
// The rings of spots farther off, and round a centred label's point, this far apart.
constexpr int ringStep = 4;
constexpr int centredRings = 10;

PixelBox widened(const PixelBox& box, int by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// Which of the area's pixels a set of boxes covers, a bit a pixel, row by
// row: small enough to stay in the cache, and a box's count is a few words'
// bits a row.
class Coverage {
public:
    Coverage(const PixelBox& area, std::span<const PixelBox> boxes)
        : left_(area.left), top_(area.top), width_(area.right - area.left + 1), height_(area.bottom - area.top + 1) {
        if (width_ <= 0 || height_ <= 0 || boxes.empty()) return;
        words_ = (static_cast<std::size_t>(width_) + 63) / 64;
        bits_.assign(words_ * static_cast<std::size_t>(height_), 0);
        for (const PixelBox& box : boxes) {
            const int l = std::max(box.left, area.left) - left_, r = std::min(box.right, area.right) - left_;
            const int t = std::max(box.top, area.top) - top_, b = std::min(box.bottom, area.bottom) - top_;
            if (l > r || t > b) continue;
            for (int y = t; y <= b; ++y) setRun(y, l, r);
        }
    }

    // The covered pixels of box, within the area.
    long long covered(const PixelBox& box) const {
        if (bits_.empty()) return 0;
        const int l = std::max(box.left - left_, 0), r = std::min(box.right - left_, width_ - 1);
        const int t = std::max(box.top - top_, 0), b = std::min(box.bottom - top_, height_ - 1);
        if (l > r || t > b) return 0;
        long long count = 0;
        for (int y = t; y <= b; ++y) {
            const uint64_t* row = &bits_[static_cast<std::size_t>(y) * words_];
            const int first = l / 64, last = r / 64;
            for (int w = first; w <= last; ++w) {
                uint64_t word = row[w];
                if (w == first) word &= ~uint64_t{0} << (l % 64);
                if (w == last && r % 64 != 63) word &= (uint64_t{1} << (r % 64 + 1)) - 1;
                count += std::popcount(word);
            }
        }
        return count;
    }

private:
    void setRun(int y, int l, int r) {
        uint64_t* row = &bits_[static_cast<std::size_t>(y) * words_];
        for (int x = l; x <= r;) {
            const int w = x / 64, end = std::min(r, w * 64 + 63);
            const int from = x % 64, to = end % 64;
            const uint64_t high = to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
            row[w] |= high & (~uint64_t{0} << from);
            x = end + 1;
        }
    }

    int left_, top_, width_, height_;
    std::size_t words_ = 0;
    std::vector<uint64_t> bits_;  // height rows of words_; empty when nothing is covered
};

// A leader as placed: its two ends.
struct Segment {
    int x0, y0, x1, y1;
};

// True when the segment passes through the box (Liang and Barsky's clipping).
bool crosses(const Segment& s, const PixelBox& box) {
    const double ax = s.x0 + 0.5, ay = s.y0 + 0.5;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const ClipBox pixels{static_cast<double>(box.left), static_cast<double>(box.top), static_cast<double>(box.right + 1),
                         static_cast<double>(box.bottom + 1)};
    double low = 0.0, high = 1.0;
    return clipSpan(ax, ay, dx, dy, pixels, low, high);
}

// The spots round a point at distance near, as the inked box's top left corner,
// in the order they are tried: right, left, above right, below right, above
// left, below left, above, below.
constexpr int spotCount = 8;
void spotsBeside(int x, int y, int near, int width, int height, int (&left)[spotCount], int (&top)[spotCount]) {
    const int rightOf = x + near + 1;
    const int leftOf = x - near - width;
    const int beside = y - height / 2;
    const int above = y - near - height;
    const int below = y + near + 1;
    const int centred = x - width / 2;
    // The corners' boxes start one pixel past the symbol's centre column.
    const int lefts[spotCount] = {rightOf, leftOf, x + 1, x + 1, x - width, x - width, centred, centred};
    const int tops[spotCount] = {beside, beside, above, below, above, below, above, below};
    for (int i = 0; i < spotCount; ++i) {
        left[i] = lefts[i];
        top[i] = tops[i];
    }
}
// The spots of a farther ring: the box's nearest point at distance far from
// the symbol's centre in each of farDirections directions, from the right
// round by way of above; the box lies beyond that point, across it where the
// direction is nearly along an axis.
constexpr int farDirections = 16;
void spotsFarOff(int x, int y, int far, int width, int height, int (&left)[farDirections], int (&top)[farDirections]) {
    // Directions' cosines and sines, a sixteenth of a turn apart.
    static constexpr double cosines[farDirections] = {1,  0.9239,  0.7071,  0.3827,  0, -0.3827, -0.7071, -0.9239,
                                                      -1, -0.9239, -0.7071, -0.3827, 0, 0.3827,  0.7071,  0.9239};
    constexpr double across = 0.3;  // a direction this near an axis centres the box across it
    for (int i = 0; i < farDirections; ++i) {
        const double c = cosines[i], s = -cosines[(i + 12) % farDirections];  // up is negative y
        const int px = x + static_cast<int>(std::lround(far * c)), py = y + static_cast<int>(std::lround(far * s));
        left[i] = c > across ? px : c < -across ? px - width + 1 : px - width / 2;
        top[i] = s > across ? py : s < -across ? py - height + 1 : py - height / 2;
    }
}

class Placer {
public:
    Placer(std::size_t count, const LabelObstacles& obstacles, const PixelBox& area)
        : symbols_(area, obstacles.symbols), lines_(area, obstacles.lines), area_(area), placed_(obstacles.placed) {
        taken_.reserve(count + obstacles.placed.size());
        restart();
    }

    // Nothing placed but what was placed before.
    void restart() {
        taken_.assign(placed_.begin(), placed_.end());
        leaders_.clear();
    }

    // A placement made before, kept clear of as one just placed.
    void keep(const LabelPlacement& placement) {
        taken_.push_back(placement.box);
        if (placement.leader)
            leaders_.push_back(
                {placement.leaderFromX, placement.leaderFromY, placement.leaderToX, placement.leaderToY});
    }

    // The best free spot for the label, if any.
    bool place(const LabelRequest& label, LabelPlacement& placement) {
        const PixelBox shape = labelBox(label.text, 0, 0);
        if (shape.left > shape.right) return false;  // nothing to ink
        width_ = shape.right - shape.left + 1;
        height_ = shape.bottom - shape.top + 1;
        best_ = Candidate{};
        int left[spotCount];
        int top[spotCount];
        const int reach = std::max(label.symbolReach, 0);
        if (label.anchor == LabelAnchor::centred) {
            consider(label, label.x - width_ / 2, label.y - height_ / 2, false);
            for (int ring = 1; ring <= centredRings && !best_.free(); ++ring) {
                spotsBeside(label.x, label.y, ring * ringStep, width_, height_, left, top);
                for (int s = 0; s < spotCount; ++s) consider(label, left[s], top[s], false);
            }
        } else {
            spotsBeside(label.x, label.y, reach + labelGap, width_, height_, left, top);
            for (int s = 0; s < spotCount; ++s) consider(label, left[s], top[s], false);
            // Farther off only while nothing beside it is free, and while a
            // farther spot could still cost less than the best.
            int farLeft[farDirections];
            int farTop[farDirections];
            for (int far = reach + labelGap + ringStep;
                 label.essential && !best_.free() && far <= reach + labelGap + farthestLeader &&
                 (!best_.found || leaderCost + leaderPixelCost * (far - reach - labelGap) < best_.cost);
                 far += ringStep) {
                spotsFarOff(label.x, label.y, far, width_, height_, farLeft, farTop);
                for (int s = 0; s < farDirections; ++s) consider(label, farLeft[s], farTop[s], true);
            }
        }
        if (!best_.found) return false;
        placement.placed = true;
        placement.textLeft = best_.box.left - shape.left;
        placement.textTop = best_.box.top - shape.top;
        placement.box = labelBox(label.text, placement.textLeft, placement.textTop);
        taken_.push_back(placement.box);
        if (best_.leader) {
            placement.leader = true;
            placement.leaderFromX = best_.segment.x0;
            placement.leaderFromY = best_.segment.y0;
            placement.leaderToX = best_.segment.x1;
            placement.leaderToY = best_.segment.y1;
            leaders_.push_back(best_.segment);
        }
        return true;
    }

private:
    struct Candidate {
        bool found = false;
        long long cost = std::numeric_limits<long long>::max();
        PixelBox box{};
        bool leader = false;
        Segment segment{};
        // Free of every obstacle, and beside its symbol: nothing better is to be had.
        bool free() const { return found && cost == 0; }
    };

    void consider(const LabelRequest& label, int left, int top, bool withLeader) {
        PixelBox box{left, top, left + width_ - 1, top + height_ - 1};
        // A spot farther off may be moved within the area, as its leader still finds it.
        if (withLeader) box = movedInside(box);
        if (!boxInside(box, area_)) return;
        long long cost = symbolPixelCost * symbols_.covered(box) + linePixelCost * lines_.covered(box);
        Segment segment{};
        if (withLeader) {
            if (!leaderTo(label, box, segment)) return;
            const double length = std::hypot(segment.x1 - segment.x0, segment.y1 - segment.y0);
            cost += leaderCost + leaderPixelCost * static_cast<long long>(std::lround(length));
        }
        if (cost >= best_.cost) return;
        const PixelBox spaced = widened(box, labelSpacing);
        for (const PixelBox& other : taken_)
            if (boxesOverlap(spaced, other)) return;
        for (const Segment& other : leaders_)
            if (crosses(other, spaced)) return;
        if (withLeader)
            for (const PixelBox& other : taken_)
                if (crosses(segment, widened(other, labelSpacing))) return;
        best_ = {true, cost, box, withLeader, segment};
    }

    PixelBox movedInside(PixelBox box) const {
        const int dx = box.left < area_.left ? area_.left - box.left : box.right > area_.right ? area_.right - box.right : 0;
        const int dy = box.top < area_.top ? area_.top - box.top : box.bottom > area_.bottom ? area_.bottom - box.bottom : 0;
        return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    }

    // The leader from the symbol's edge to a pixel short of the box; false when
    // the two are too close for one.
    static bool leaderTo(const LabelRequest& label, const PixelBox& box, Segment& segment) {
        const int nearX = std::clamp(label.x, box.left, box.right);
        const int nearY = std::clamp(label.y, box.top, box.bottom);
        const double dx = nearX - label.x, dy = nearY - label.y;
        const double length = std::hypot(dx, dy);
        const double start = std::max(label.symbolReach, 0) + 1.5;
        constexpr double short_of_box = 1.5;
        if (!(length > start + short_of_box + 1)) return false;
        segment = {label.x + static_cast<int>(std::lround(dx / length * start)),
                   label.y + static_cast<int>(std::lround(dy / length * start)),
                   nearX - static_cast<int>(std::lround(dx / length * short_of_box)),
                   nearY - static_cast<int>(std::lround(dy / length * short_of_box))};
        return true;
    }

    Coverage symbols_;
    Coverage lines_;
    PixelBox area_;
    std::span<const PixelBox> placed_;
    std::vector<PixelBox> taken_;
    std::vector<Segment> leaders_;
    int width_ = 0;
    int height_ = 0;
    Candidate best_;
};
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

std::vector<LabelPlacement> placeLabels(std::span<const LabelRequest> labels, const LabelObstacles& obstacles,
                                        const PixelBox& area) {
    std::vector<LabelPlacement> placements(labels.size());
    if (area.left > area.right || area.top > area.bottom) return placements;
    Placer placer(labels.size(), obstacles, area);
    // The essential labels first. When one finds no room, they are placed
    // again with it first, for as many tries as there are of them; the try
    // that places the most is kept (the first of those).
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].essential) order.push_back(i);
    std::vector<LabelPlacement> best;
    std::size_t bestPlaced = 0;
    for (std::size_t attempt = 0; attempt <= order.size(); ++attempt) {
        placer.restart();
        std::vector<LabelPlacement> tried(labels.size());
        std::size_t placed = 0;
        std::size_t failed = order.size();
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (placer.place(labels[order[k]], tried[order[k]])) ++placed;
            else if (failed == order.size()) failed = k;
        }
        if (attempt == 0 || placed > bestPlaced) {
            best = std::move(tried);
            bestPlaced = placed;
        }
        if (failed == order.size() || attempt == order.size()) break;
        std::rotate(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(failed),
                    order.begin() + static_cast<std::ptrdiff_t>(failed) + 1);
    }
    // The best try again, so that the placer holds its labels, then the rest.
    placer.restart();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].essential && best[i].placed) placer.keep(best[i]);
    placements = std::move(best);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (!labels[i].essential) placer.place(labels[i], placements[i]);
    return placements;
}

std::vector<LabelPlacement> placeLabels(std::span<const LabelRequest> labels, std::span<const PixelBox> symbols,
                                        const PixelBox& area) {
    return placeLabels(labels, LabelObstacles{symbols, {}, {}}, area);
}

void drawLabels(Screen& screen, std::span<const LabelRequest> labels, std::span<const LabelPlacement> placements) {
    const std::size_t count = labels.size() < placements.size() ? labels.size() : placements.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!placements[i].placed) continue;
        const uint8_t colour = labels[i].colour & 0x0F;
        auto ink = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
            if (isSkyColour(screen.colourAt(x, y))) screen.setColour(x, y, colour);
        };
        forEachTextPixel(labels[i].text, placements[i].textLeft, placements[i].textTop, ink);
        forEachLeaderPixel(placements[i], ink);
    }
}
