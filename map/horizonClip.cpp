#include "map/horizonClip.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/units.h"

namespace {
// Points round the horizon: the polygon through them lies within 0.02 pixels
// of the ellipse of a whole sky above the place.
constexpr int horizonPoints = 160;
// A point of the horizon this far off lies near the point opposite the map's
// centre, which the projection sends to infinity: the horizon is then taken
// as the straight line through the rest.
constexpr double farOff = 1e6;

// A line of the plane: the points p with a·p + b·q + c >= 0 are on its kept side.
struct HalfPlane {
    double a, b, c;
    double side(const ScreenPoint& p) const { return a * p.x + b * p.y + c; }
};

// The line through an edge from one point to the next, keeping the side
// towards (-dy, dx) of its direction: the inside of a ring whose shoelace sum
// (the sum of x1 y2 - x2 y1 over its edges) is positive, and else the outside.
HalfPlane edgePlane(const ScreenPoint& from, const ScreenPoint& to, bool positiveRing) {
    const double a = from.y - to.y, b = to.x - from.x;
    const HalfPlane line{a, b, -(a * from.x + b * from.y)};
    return positiveRing ? line : HalfPlane{-line.a, -line.b, -line.c};
}

// The ring cut to a half-plane (Sutherland and Hodgman): filled even-odd with
// others so cut, the parts of their fill on the kept side.
std::vector<ScreenPoint> clipRing(const std::vector<ScreenPoint>& ring, const HalfPlane& h) {
    std::vector<ScreenPoint> out;
    if (ring.empty()) return out;
    bool allIn = true;
    for (const ScreenPoint& p : ring)
        if (!(h.side(p) >= 0)) {
            allIn = false;
            break;
        }
    if (allIn) return ring;
    out.reserve(ring.size() + 2);
    ScreenPoint previous = ring.back();
    double previousSide = h.side(previous);
    for (const ScreenPoint& p : ring) {
        const double side = h.side(p);
        const bool in = side >= 0, previousIn = previousSide >= 0;
        if (in != previousIn) {
            const double t = previousSide / (previousSide - side);
            out.push_back({previous.x + (p.x - previous.x) * t, previous.y + (p.y - previous.y) * t});
        }
        if (in) out.push_back(p);
        previous = p;
        previousSide = side;
    }
    if (out.size() < 3) out.clear();
    return out;
}

AreaRings clipToHalfPlanes(std::span<const std::vector<ScreenPoint>> rings, std::span<const HalfPlane> planes) {
    AreaRings out;
    for (const std::vector<ScreenPoint>& ring : rings) {
        std::vector<ScreenPoint> cut = ring;
        for (const HalfPlane& h : planes) {
            cut = clipRing(cut, h);
            if (cut.empty()) break;
        }
        if (cut.size() >= 3) out.push_back(std::move(cut));
    }
    return out;
}

bool usable(const Projected& p) { return std::fabs(p.x) < farOff && std::fabs(p.y) < farOff; }
}  // namespace

AreaRings ringsAboveHorizon(std::span<const std::vector<ScreenPoint>> rings, const MapGeometry& geometry) {
    const AreaRings asGiven(rings.begin(), rings.end());
    if (!geometry.fromGround) return asGiven;
    MapGeometry open = geometry;
    open.hidesBelowHorizon = false;
    const double horizonDegrees = std::asin(std::clamp(geometry.sinHorizon, -1.0, 1.0)) * units::radiansToDegrees;
    const TablePlace zenithPlace = tablePlaceOfHorizontal(open, 90.0, 0.0);
    const Projected zenith = project(open, zenithPlace.ra, zenithPlace.dec);

    std::vector<ScreenPoint> horizon;
    horizon.reserve(horizonPoints);
    bool closed = true;
    for (int i = 0; i < horizonPoints; ++i) {
        const TablePlace place = tablePlaceOfHorizontal(open, horizonDegrees, 360.0 * i / horizonPoints);
        const Projected p = project(open, place.ra, place.dec);
        if (usable(p)) horizon.push_back({p.x, p.y});
        else closed = false;
    }
    if (horizon.size() < 2) return asGiven;

    if (!closed) {
        // The horizon is (all but) a straight line: the sky above it is the
        // side of the line through its points farthest apart that holds the zenith.
        const ScreenPoint from = horizon.front();
        ScreenPoint to = from;
        for (const ScreenPoint& p : horizon)
            if (std::hypot(p.x - from.x, p.y - from.y) > std::hypot(to.x - from.x, to.y - from.y)) to = p;
        if (!usable(zenith) || (from.x == to.x && from.y == to.y)) return asGiven;
        HalfPlane h = edgePlane(from, to, true);
        if (h.side({zenith.x, zenith.y}) < 0) h = {-h.a, -h.b, -h.c};
        return clipToHalfPlanes(rings, std::span<const HalfPlane>(&h, 1));
    }

    double twiceArea = 0;
    for (std::size_t i = 0; i < horizon.size(); ++i) {
        const ScreenPoint& p = horizon[i];
        const ScreenPoint& q = horizon[(i + 1) % horizon.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    if (!(std::fabs(twiceArea) > 0)) return asGiven;
    std::vector<HalfPlane> planes;
    planes.reserve(horizon.size());
    for (std::size_t i = 0; i < horizon.size(); ++i)
        planes.push_back(edgePlane(horizon[i], horizon[(i + 1) % horizon.size()], twiceArea > 0));
    bool zenithInside = usable(zenith);
    for (const HalfPlane& h : planes)
        if (!(h.side({zenith.x, zenith.y}) >= 0)) zenithInside = false;
    AreaRings inside = clipToHalfPlanes(rings, planes);
    if (zenithInside) return inside;
    // The sky above lies outside the ellipse: the area's fill there is its
    // whole fill less the part inside, which the cut rings, filled even-odd
    // with the whole ones, take away.
    AreaRings out = asGiven;
    for (std::vector<ScreenPoint>& ring : inside) out.push_back(std::move(ring));
    return out;
}
