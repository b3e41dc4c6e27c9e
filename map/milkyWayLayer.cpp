#include "map/milkyWayLayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "display/lineColours.h"
#include "driver/projection.h"
#include "driver/skyVectors.h"
#include "driver/unproject.h"
#include "ephemeris/units.h"
#include "map/milkyWayFill.h"

namespace {
using milkyWayFill::clearBelowHorizon;
using milkyWayFill::fill;
using milkyWayFill::Toggles;
// The cap's edge lies this many times as far from the screen's middle as the
// screen's corners, on the plane of the projection, and at most this far
// round the sky.
constexpr double capBeyondCorners = 2.0;
constexpr double widestCap = 170.0 * units::degreesToRadians;
// Edges are followed in pieces at most this long, so that each piece lands
// on the map as nearly a straight line; the cap's edge in steps of at most
// this angle round the screen's middle.
constexpr double longestPiece = 1.0 * units::degreesToRadians;
const double shortestCosine = std::cos(longestPiece);  // of a piece no longer
constexpr double connectorStep = 10.0 * units::degreesToRadians;
// Halvings of an edge that may reach into the cap, at most.
constexpr int deepestSplit = 24;
// Bisections that find where an edge crosses the cap's edge.
constexpr int crossingSteps = 48;
// The most pieces followed for one map, however odd the file: the shipped
// outline takes some 20 000 on a map of the whole sky; a file past this is
// drawn as far as it goes.
constexpr long pieceBudget = 400000;

// The file's units as the body table's angles.
constexpr double raUnitsPerHour = milkyWayUnitsPerDegree * units::degreesPerHour;
constexpr int32_t decUnitsAtEquator = 90 * milkyWayUnitsPerDegree;

// The north galactic pole, J2000 (12h 51m 26.28s, +27 07' 41.7"), outside
// every level; the south pole is the opposite point.
constexpr double galacticPoleRaHours = 12.857300;
constexpr double galacticPoleDecDegrees = 27.128250;


const AngleSteps& raSteps() {
    static const AngleSteps steps(units::hoursToRadians / raUnitsPerHour, milkyWayRaUnitsLimit - 1);
    return steps;
}
const AngleSteps& decSteps() {
    static const AngleSteps steps(units::degreesToRadians / milkyWayUnitsPerDegree, decUnitsAtEquator);
    return steps;
}

SkyVector cross(const SkyVector& a, const SkyVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
SkyVector normalised(const SkyVector& a) {
    const double length = std::sqrt(dotProduct(a, a));
    return {a.x / length, a.y / length, a.z / length};
}
SkyVector between(const SkyVector& a, const SkyVector& b, double t) {
    return normalised({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
}
// The angle between two unit vectors, accurate at every size, where the arc
// cosine of their dot product is not.
double angleBetween(const SkyVector& a, const SkyVector& b) {
    const SkyVector c = cross(a, b);
    return std::atan2(std::sqrt(dotProduct(c, c)), dotProduct(a, b));
}

// True when the great-circle arcs p0-p1 and q0-q1 (each under half a turn)
// cross; an arc that ends on the other's circle counts on one side only, so
// that a ring's crossings are counted once where two of its edges meet.
bool arcsCross(const SkyVector& p0, const SkyVector& p1, const SkyVector& pPole, const SkyVector& q0,
               const SkyVector& q1) {
    if ((dotProduct(q0, pPole) > 0) == (dotProduct(q1, pPole) > 0)) return false;
    const SkyVector qPole = cross(q0, q1);
    if ((dotProduct(p0, qPole) > 0) == (dotProduct(p1, qPole) > 0)) return false;
    // Both circles meet at two opposite points: the one on both arcs.
    const SkyVector meet = cross(pPole, qPole);
    const SkyVector pMiddle{p0.x + p1.x, p0.y + p1.y, p0.z + p1.z};
    const SkyVector qMiddle{q0.x + q1.x, q0.y + q1.y, q0.z + q1.z};
    return (dotProduct(meet, pMiddle) > 0) == (dotProduct(meet, qMiddle) > 0);
}

// One level's rings cut to the cap and closed along its edge, into the
// toggles and, when kept, into rings; and the level's crossings of the arc
// from a galactic pole to the screen's middle.
class LevelTracer {
public:
    LevelTracer(const VectorFrame& frame, double capCosine, double capRadius, Toggles& toggles,
                MilkyWayLayer::Rings* rings,
                const SkyVector& pole, const SkyVector& middle)
        : frame_(frame), capCosine_(capCosine), capRadius_(capRadius), toggles_(toggles), rings_(rings), pole_(pole),
          middle_(middle), arcPole_(cross(pole, middle)),
          capAngle_(std::acos(std::clamp(capCosine, -1.0, 1.0))),
          shortReachCosine_(std::cos(std::min(units::pi, capAngle_ + longestPiece / 2))) {}

    void beginRing() {
        points_ = 0;
        exitPending_ = false;
        entrySeen_ = false;
        penDown_ = false;
    }
    void point(const SkyVector& v) {
        if (points_ == 0) first_ = v;
        else edge(last_, v);
        last_ = v;
        ++points_;
    }
    void endRing() {
        if (points_ >= 2) edge(last_, first_);
        if (exitPending_ && entrySeen_) connect(exit_, firstEntry_);
        points_ = 0;
    }
    bool middleInside() const { return (crossings_ & 1) != 0; }

private:
    bool inCap(const SkyVector& v) const { return dotProduct(v, frame_.centre) >= capCosine_; }
    ScreenPoint screenOf(const SkyVector& v) const {
        const Projected p = projectVector(frame_, v);
        return {p.x, p.y};
    }
    // The angle round the screen's middle of a screen point, on the plane.
    double angleOf(ScreenPoint p) const {
        return std::atan2((p.y - frame_.geometry.screenCentreY) / mapVerticalCompression, p.x - frame_.geometry.screenCentreX);
    }
    ScreenPoint onCapEdge(double angle) const {
        return {frame_.geometry.screenCentreX + capRadius_ * std::cos(angle),
                frame_.geometry.screenCentreY + mapVerticalCompression * capRadius_ * std::sin(angle)};
    }

    void edge(const SkyVector& a, const SkyVector& b) {
        if (arcsCross(pole_, middle_, arcPole_, a, b)) ++crossings_;
        piece(a, b, 0);
    }

    void piece(const SkyVector& a, const SkyVector& b, int depth) {
        if (--budget_ < 0) return;
        const double towardA = dotProduct(a, frame_.centre);
        const double towardB = dotProduct(b, frame_.centre);
        const bool inA = towardA >= capCosine_;
        const bool inB = towardB >= capCosine_;
        // The outline's pieces are short: a short one whose ends are both
        // beyond the cap's reach is let go without more ado.
        const bool shortPiece = dotProduct(a, b) >= shortestCosine;
        if (shortPiece && !inA && !inB && std::max(towardA, towardB) < shortReachCosine_) return;
        if (!shortPiece && depth < deepestSplit && (inA || inB || mayReachCap(a, b, angleBetween(a, b)))) {
            const SkyVector middle = between(a, b, 0.5);
            piece(a, middle, depth + 1);
            piece(middle, b, depth + 1);
            return;
        }
        if (inA && inB) {
            line(screenOf(a), screenOf(b));
        } else if (inA) {
            const ScreenPoint exit = screenOf(capCrossing(a, b));
            line(screenOf(a), exit);
            exitPending_ = true;
            exit_ = exit;
        } else if (inB) {
            const ScreenPoint entry = screenOf(capCrossing(b, a));
            if (exitPending_) {
                connect(exit_, entry);
                exitPending_ = false;
            } else if (!entrySeen_) {
                entrySeen_ = true;
                firstEntry_ = entry;
            }
            line(entry, screenOf(b));
        } else if (depth < deepestSplit && mayReachCap(a, b, angleBetween(a, b))) {
            const SkyVector middle = between(a, b, 0.5);
            piece(a, middle, depth + 1);
            piece(middle, b, depth + 1);
        }
    }
    // Every point of an arc lies within half its length of one end.
    bool mayReachCap(const SkyVector& a, const SkyVector& b, double length) const {
        return std::min(angleBetween(a, frame_.centre), angleBetween(b, frame_.centre)) <= capAngle_ + length / 2;
    }
    // Where the arc from inside (in the cap) to outside crosses the cap's edge.
    SkyVector capCrossing(const SkyVector& inside, const SkyVector& outside) const {
        double low = 0.0, high = 1.0;
        for (int i = 0; i < crossingSteps; ++i) {
            const double t = (low + high) / 2;
            if (inCap(between(inside, outside, t))) low = t;
            else high = t;
        }
        return between(inside, outside, low);
    }
    // From where a ring left the cap to where it comes back: out to the cap's
    // edge, along it the short way round, and in again.
    void connect(ScreenPoint exit, ScreenPoint entry) {
        const double from = angleOf(exit);
        const double turn = std::remainder(angleOf(entry) - from, units::twoPi);
        if (!std::isfinite(turn)) return;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / connectorStep)));
        ScreenPoint previous = exit;
        for (int i = 0; i <= steps; ++i) {
            const ScreenPoint next = onCapEdge(from + turn * i / steps);
            line(previous, next);
            previous = next;
        }
        line(previous, entry);
    }
    // A straight piece of the ring on the map; kept, every piece of a ring
    // joins one kept ring, so that it is filled as one closed ring.
    void line(ScreenPoint a, ScreenPoint b) {
        toggles_.edge(a, b);
        if (rings_ == nullptr) return;
        if (!penDown_) {
            rings_->emplace_back();
            rings_->back().push_back(a);
            penDown_ = true;
        } else if (!(a.x == pen_.x && a.y == pen_.y)) {
            rings_->back().push_back(a);
        }
        rings_->back().push_back(b);
        pen_ = b;
    }

    const VectorFrame& frame_;
    double capCosine_;
    double capRadius_;
    Toggles& toggles_;
    MilkyWayLayer::Rings* rings_;
    SkyVector pole_, middle_, arcPole_;
    long crossings_ = 0;
    long points_ = 0;
    long budget_ = pieceBudget;
    double capAngle_;
    double shortReachCosine_;  // a short piece with neither end nearer than this misses the cap
    SkyVector first_, last_;
    bool exitPending_ = false;
    ScreenPoint exit_{};
    bool entrySeen_ = false;
    ScreenPoint firstEntry_{};
    bool penDown_ = false;
    ScreenPoint pen_{};
};

// The place on the sky at the middle of screen pixel (x, y): the projection
// inverted.
SkyVector placeAtPixel(const VectorFrame& f, int x, int y) {
    const MapGeometry& g = f.geometry;
    const double east = -((x + 0.5) - g.screenCentreX) / g.scale;
    const double north = -((y + 0.5) - g.screenCentreY) / (mapVerticalCompression * g.scale);
    const double rho2 = east * east + north * north;
    const double along = (1 - rho2) / (1 + rho2);
    const double e = 2 * east / (1 + rho2);
    const double n = 2 * north / (1 + rho2);
    return normalised({along * f.centre.x + e * f.east.x + n * f.north.x,
                       along * f.centre.y + e * f.east.y + n * f.north.y,
                       along * f.centre.z + e * f.east.z + n * f.north.z});
}
}  // namespace

uint8_t milkyWayColour(int level) { return level <= 2 ? milkyWayFaintColour : milkyWayBrightColour; }

MilkyWayLayer::MilkyWayLayer(DataFile& file, bool keepRings) : file_(file), keepRings_(keepRings) {}

bool MilkyWayLayer::draw(const ChartState& state, EphemerisModel& model, Display& display) {
    for (Rings& rings : rings_) rings.clear();
    problem_.clear();
    // A map that hides the sky below a horizon fills the levels whole, and
    // then leaves out what lies below it.
    MapGeometry whole = state.geometry;
    whole.hidesBelowHorizon = false;
    const VectorFrame frame = vectorFrameFor(whole);
    if (!frame.finite || !(state.geometry.scale > 0)) return true;
    setPaletteEntry(display, milkyWayFaintColour, milkyWayFaintColourValue);
    setPaletteEntry(display, milkyWayBrightColour, milkyWayBrightColourValue);

    const double across = screenWidth / 2.0;
    const double down = (screenHeight / 2.0) / mapVerticalCompression;
    const double corner = std::sqrt(across * across + down * down);
    const double capAngle = std::min(widestCap, 2 * std::atan(capBeyondCorners * corner / state.geometry.scale));
    const double capCosine = std::cos(capAngle);
    const double capRadius = state.geometry.scale * std::tan(capAngle / 2);

    const bool ofDate = model.movesPlaces();
    const auto placeOf = [&](double raHours, double decDegrees) {
        model.placeOfDate(state.dayCount, raHours, decDegrees);
        return skyVectorOf(raHours * units::hoursToRadians, decDegrees * units::degreesToRadians);
    };
    // The galactic pole nearer the screen's middle, outside every level.
    const SkyVector middle = placeAtPixel(frame, screenWidth / 2, screenHeight / 2);
    SkyVector pole = ofDate ? placeOf(galacticPoleRaHours, galacticPoleDecDegrees)
                            : skyVectorOf(galacticPoleRaHours * units::hoursToRadians,
                                          galacticPoleDecDegrees * units::degreesToRadians);
    if (dotProduct(pole, middle) < 0) pole = {-pole.x, -pole.y, -pole.z};

    static Toggles toggles;
    int level = 0;
    std::optional<LevelTracer> tracer;
    const auto finishLevel = [&] {
        if (!tracer) return;
        tracer->endRing();
        const bool flipped = toggles.inside(screenWidth / 2, screenHeight / 2) != tracer->middleInside();
        fill(display.screen, toggles, flipped, milkyWayColour(level));
        // The whole map, once more, turns the even-odd fill inside out.
        if (keepRings_ && flipped)
            rings_[static_cast<std::size_t>(level - 1)].push_back(
                {{-1, -1}, {screenWidth + 1, -1}, {screenWidth + 1, screenHeight + 1}, {-1, screenHeight + 1}});
        tracer.reset();
    };
    std::string reason;
    const bool read = forEachMilkyWayLine(
        file_, milkyWayFileName,
        [&](const MilkyWayLine& line) {
            if (line.level != 0 && line.level != level) {
                finishLevel();
                level = line.level;
                toggles.clear();
                Rings* rings = keepRings_ ? &rings_[static_cast<std::size_t>(level - 1)] : nullptr;
                tracer.emplace(frame, capCosine, capRadius, toggles, rings, pole, middle);
                tracer->beginRing();
            } else if (line.level != 0) {
                tracer->endRing();
                tracer->beginRing();
            }
            const std::size_t count = milkyWayPointCount(line);
            if (ofDate) {
                for (std::size_t i = 0; i < count; ++i) {
                    const MilkyWayPoint p = milkyWayPoint(line, i);
                    tracer->point(placeOf(p.raUnits / raUnitsPerHour,
                                          static_cast<double>(p.decUnits) / milkyWayUnitsPerDegree - 90.0));
                }
                return;
            }
            // Two points' sines at once, lane by lane the numbers of one.
            for (std::size_t i = 0; i < count; i += 2) {
                const MilkyWayPoint p = milkyWayPoint(line, i);
                const MilkyWayPoint q = i + 1 < count ? milkyWayPoint(line, i + 1) : p;
                DoublePair sinRa, cosRa, sinDec, cosDec;
                raSteps().sinCos(p.raUnits, q.raUnits, sinRa, cosRa);
                decSteps().signedSinCos(p.decUnits - decUnitsAtEquator, q.decUnits - decUnitsAtEquator, sinDec, cosDec);
                const DoublePair x = cosDec * cosRa, y = cosDec * sinRa;
                tracer->point({x[0], y[0], sinDec[0]});
                if (i + 1 < count) tracer->point({x[1], y[1], sinDec[1]});
            }
        },
        reason);
    finishLevel();
    if (state.geometry.hidesBelowHorizon) clearBelowHorizon(display.screen, state.geometry);
    if (!read) problem_ = reason;
    return read;
}
