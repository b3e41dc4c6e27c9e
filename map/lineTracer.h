#pragma once
// Following one line of the sky through a map: the line is sampled along the
// sky, each sample projected with the map's own projection, and an arc is
// halved until it is straight on the screen; the pieces that leave what the
// screen can show are dropped. Used by the map's lines (map/skyLines.cpp).

#include <algorithm>
#include <cmath>
#include <vector>

#include "display/clipSpan.h"
#include "driver/projection.h"
#include "ephemeris/units.h"
#include "map/skyLines.h"

namespace lineTrace {
using units::degreesToRadians;

// A unit vector of the map's sphere.
struct Vector {
    double x, y, z;
};
inline Vector vectorOf(double ra, double dec) {
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}
inline double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The angle between two unit vectors, accurate at every size.
inline double angleBetween(const Vector& a, const Vector& b) {
    const Vector c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(dot(c, c)), dot(a, b));
}

// Within the screen's bounds, where a projected point is finite and not so
// far off that the segment arithmetic loses it.
constexpr double farOff = 1e7;
// A projected arc is taken as straight when its middle lies this close to the
// chord, in screen pixels.
constexpr double straightEnough = 0.1;
// The steps a line is first cut into, in radians along the sky, and how often
// each may be halved.
constexpr double firstStep = degreesToRadians;
constexpr int deepestHalving = 30;
// The most arcs looked at for one map, however odd the field: a map of the
// whole sky with the figures and the grid takes under 10 000.
constexpr long arcBudget = 200'000;

struct Sample {
    double t;
    Vector v;            // and fromCentre: measured for the ends of arcs only
    ScreenPoint p;
    bool usable;  // finite, not far off, and not below the horizon
    bool below;   // below the horizon of a map that hides it
    double fromCentre;  // the angle from the map's centre, radians
    SkyPoint sky;
};

// Follows one line of the sky through the map: at(t) gives its position for t
// in [t0, t1]; no part of it moves faster along the sky than rate x t.
class LineTracer {
public:
    LineTracer(const MapGeometry& g, std::vector<MapStroke>& out, long& budget)
        : g_(g), out_(out), budget_(budget) {
        const double c = std::cos(g.centreRa);
        const double s = std::sin(g.centreRa);
        centre_ = {g.cosCentreDec * c, g.cosCentreDec * s, g.sinCentreDec};
        // The screen's corners are the farthest of its points from the centre.
        const double across = screenWidth / 2.0;
        const double down = (screenHeight / 2.0) / mapVerticalCompression;
        reach_ = 2 * std::atan(std::sqrt(across * across + down * down) / std::fabs(g.scale));
    }

    bool usable() const { return std::isfinite(reach_) && std::isfinite(dot(centre_, centre_)); }
    Vector centre() const { return centre_; }
    // The angle from the centre within which the screen lies.
    double reach() const { return reach_; }

    // A line that bends only as a circle does may start from longer steps,
    // stepLength along the sky, which are halved where they are not straight.
    template <class At>
    void trace(SkyLineKind kind, At&& at, double t0, double t1, double rate, GridAxis axis = GridAxis::none,
               double value = 0.0, double stepLength = firstStep) {
        kind_ = kind;
        axis_ = axis;
        value_ = value;
        open_ = false;
        if (!(t1 > t0) || !std::isfinite(t0) || !std::isfinite(t1)) return;
        const double length = (t1 - t0) * rate;
        const int steps = static_cast<int>(std::min(1e5, std::ceil(length / stepLength)));
        Sample last = sample(at, t0);
        // A short line wholly beyond the screen's reach is let go at once.
        if (length < units::pi) {
            const Sample end = sample(at, t1);
            if (std::min(last.fromCentre, end.fromCentre) - length / 2 > reach_) return;
        }
        for (int i = 1; i <= std::max(steps, 1) && budget_ >= 0; ++i) {
            const double t = i == std::max(steps, 1) ? t1 : t0 + (t1 - t0) * i / std::max(steps, 1);
            const Sample next = sample(at, t);
            arc(at, last, next, rate, 0);
            last = next;
        }
        close();
    }

private:
    // The sample at t, its direction and angle from the centre measured
    // unless it is a middle, whose are needed only when its arc is halved.
    template <class At>
    Sample sample(At& at, double t, bool measured = true) {
        const SkyPoint sky = at(t);
        Sample s{t, {}, {}, false, false, 0.0, sky};
        if (measured) measure(s);
        const Projected p = project(g_, sky.ra, sky.dec);
        s.p = {p.x, p.y};
        s.below = p.placement == Placement::belowHorizon;
        s.usable = std::fabs(p.x) < farOff && std::fabs(p.y) < farOff && !s.below;  // false for not-a-number too
        return s;
    }

    template <class At>
    void arc(At& at, const Sample& a, const Sample& b, double rate, int depth) {
        if (--budget_ < 0) return close();
        // Every point of the arc is within half its length of one end: an arc
        // whose ends are both that far beyond the screen's reach is all beyond it.
        const double halfLength = (b.t - a.t) * rate / 2;
        if (std::min(a.fromCentre, b.fromCentre) - halfLength > reach_) return close();
        Sample middle = sample(at, (a.t + b.t) / 2, false);
        if (a.usable && b.usable && middle.usable && nearChord(a.p, b.p, middle.p)) return segment(a.p, b.p);
        // Wholly below the horizon: a step is too short to rise above it between.
        if (a.below && b.below && middle.below) return close();
        // Still bent (or off to infinity) after every halving: the line goes
        // round the back of the sky here.
        if (depth >= deepestHalving) return close();
        measure(middle);
        arc(at, a, middle, rate, depth + 1);
        arc(at, middle, b, rate, depth + 1);
    }

    void measure(Sample& s) const {
        s.v = vectorOf(s.sky.ra, s.sky.dec);
        s.fromCentre = angleBetween(s.v, centre_);
    }

    static bool nearChord(ScreenPoint a, ScreenPoint b, ScreenPoint m) {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double u = length2 > 0 ? ((m.x - a.x) * dx + (m.y - a.y) * dy) / length2 : 0.0;
        u = std::clamp(u, 0.0, 1.0);
        const double ex = a.x + u * dx - m.x, ey = a.y + u * dy - m.y;
        return ex * ex + ey * ey <= straightEnough * straightEnough;
    }

    void segment(ScreenPoint a, ScreenPoint b) {
        if (!open_ || line_.empty() || line_.back().x != a.x || line_.back().y != a.y) {
            close();
            line_.assign({a});
            open_ = true;
        }
        line_.push_back(b);
    }

    // Ends the piece being followed: its parts on the screen become strokes.
    void close() {
        if (open_ && line_.size() >= 2) clipToScreen();
        open_ = false;
        line_.clear();
    }

    void clipToScreen() {
        MapStroke piece{kind_, {}, axis_, value_};
        auto finish = [&] {
            if (piece.points.size() >= 2) out_.push_back(std::move(piece));
            piece = MapStroke{kind_, {}, axis_, value_};
        };
        for (std::size_t i = 1; i < line_.size(); ++i) {
            ScreenPoint a = line_[i - 1], b = line_[i];
            if (!clipSegment(a, b)) {
                finish();
                continue;
            }
            if (piece.points.empty() || piece.points.back().x != a.x || piece.points.back().y != a.y) {
                finish();
                piece.points.push_back(a);
            }
            piece.points.push_back(b);
            // Leaving the screen ends the piece.
            if (b.x != line_[i].x || b.y != line_[i].y) finish();
        }
        finish();
    }

    // The part of a segment within the screen's bounds (Liang and Barsky);
    // false when there is none.
    static bool clipSegment(ScreenPoint& a, ScreenPoint& b) {
        constexpr ClipBox screen{0.0, 0.0, screenWidth, screenHeight};
        const double dx = b.x - a.x, dy = b.y - a.y;
        double low = 0.0, high = 1.0;
        if (!clipSpan(a.x, a.y, dx, dy, screen, low, high)) return false;
        const ScreenPoint from = a;
        if (low > 0) a = {from.x + low * dx, from.y + low * dy};
        if (high < 1) b = {from.x + high * dx, from.y + high * dy};
        // Rounding may leave an end a hair outside.
        for (ScreenPoint* e : {&a, &b}) {
            e->x = std::clamp(e->x, 0.0, static_cast<double>(screenWidth));
            e->y = std::clamp(e->y, 0.0, static_cast<double>(screenHeight));
        }
        return true;
    }

    const MapGeometry& g_;
    std::vector<MapStroke>& out_;
    long& budget_;
    Vector centre_{};
    double reach_ = 0;
    SkyLineKind kind_ = SkyLineKind::grid;
    GridAxis axis_ = GridAxis::none;
    double value_ = 0.0;
    bool open_ = false;
    std::vector<ScreenPoint> line_;
};

// The great-circle arc from a to b, for t the angle along it from a.
struct GreatArc {
    Vector a;
    Vector towards;  // unit, perpendicular to a, in the plane of a and b
    double angle;

    GreatArc(const Vector& from, const Vector& to) : a(from) {
        angle = angleBetween(from, to);
        const double d = dot(from, to);
        Vector w{to.x - d * from.x, to.y - d * from.y, to.z - d * from.z};
        const double n = std::sqrt(dot(w, w));
        towards = n > 0 ? Vector{w.x / n, w.y / n, w.z / n} : Vector{0, 0, 0};
    }
    SkyPoint at(double t) const {
        const double c = std::cos(t), s = std::sin(t);
        const Vector v{c * a.x + s * towards.x, c * a.y + s * towards.y, c * a.z + s * towards.z};
        return {std::atan2(v.y, v.x), std::atan2(v.z, std::hypot(v.x, v.y))};
    }
};

}  // namespace lineTrace
