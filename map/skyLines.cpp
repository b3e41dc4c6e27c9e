#include "map/skyLines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ephemeris/ecliptic.h"
#include "ephemeris/units.h"

namespace {
using units::degreesToRadians;

// Round spacings, largest first: degrees of declination, hours of right ascension.
constexpr double arcMinute = 1.0 / 60.0;
constexpr double arcSecond = 1.0 / 3600.0;
constexpr std::array<double, 18> decSteps = {30, 15, 10, 5, 2, 1,
                                             30 * arcMinute, 20 * arcMinute, 10 * arcMinute, 5 * arcMinute,
                                             2 * arcMinute, arcMinute,
                                             30 * arcSecond, 20 * arcSecond, 10 * arcSecond, 5 * arcSecond,
                                             2 * arcSecond, arcSecond};
constexpr std::array<double, 15> raSteps = {2, 1, 0.5, 20 * arcMinute, 10 * arcMinute, 5 * arcMinute,
                                            2 * arcMinute, arcMinute,
                                            30 * arcSecond, 20 * arcSecond, 10 * arcSecond, 5 * arcSecond,
                                            2 * arcSecond, arcSecond, 0.5 * arcSecond};
// About this many declination lines across the width.
constexpr double linesAcross = 4.0;

// The largest step of steps at most target; below the smallest, halvings of it.
template <std::size_t n>
double roundStep(const std::array<double, n>& steps, double target) {
    for (const double step : steps)
        if (step <= target) return step;
    double step = steps.back();
    for (int i = 0; i < 64 && step > target; ++i) step /= 2;
    return step;
}

// A unit vector of the map's sphere.
struct Vector {
    double x, y, z;
};
Vector vectorOf(double ra, double dec) {
    return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}
double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The angle between two unit vectors, accurate at every size.
double angleBetween(const Vector& a, const Vector& b) {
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
        const double down = (screenHeight / 2.0) / 0.68;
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
        const double dx = b.x - a.x, dy = b.y - a.y;
        double low = 0.0, high = 1.0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x, screenWidth - a.x, a.y, screenHeight - a.y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            const double r = q[i] / p[i];
            if (p[i] < 0) low = std::max(low, r);
            else high = std::min(high, r);
            if (low > high) return false;
        }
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

// Right ascension in the table's radians of hours, and back.
double tableRa(double hours) { return hours * units::hoursToRadians; }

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

// The declination band and right-ascension range (in hours, from - to +
// around the centre, or all of it) that the screen can show.
struct Coverage {
    double lowDec, highDec;  // degrees
    double centreDec;
    double centreHours;
    double halfHours;        // 12 or more: every hour
};
Coverage coverageOf(const Vector& centre, double reach) {
    const double dec = std::atan2(centre.z, std::hypot(centre.x, centre.y)) / degreesToRadians;
    double hours = std::atan2(centre.y, centre.x) / units::hoursToRadians;
    if (hours < 0) hours += units::twoPi / units::hoursToRadians;
    const double reachDegrees = reach / degreesToRadians;
    Coverage c{std::max(-90.0, dec - reachDegrees), std::min(90.0, dec + reachDegrees), dec, hours, 24.0};
    const double fromPole = 90.0 - std::fabs(dec);
    if (reachDegrees < fromPole) {
        const double half = std::asin(std::min(1.0, std::sin(reach) / std::cos(dec * degreesToRadians)));
        c.halfHours = half / units::hoursToRadians;
    }
    return c;
}

constexpr int mostGridLines = 400;

// The table's hours stretch right ascension by a hair: a line's rate allows for it.
constexpr double tableStretch = 1.001;
// The first steps along the horizon and the circles of altitude, which bend
// evenly: eight degrees, halved where needed.
constexpr double circleStep = 8.0 * degreesToRadians;

// Lines of right ascension, from pole to pole where the screen reaches.
void traceRaLines(LineTracer& tracer, const Coverage& cover, const GridSpacing& spacing) {
    const double raStep = spacing.raHours;
    const bool whole = cover.halfHours >= 12.0;
    const double lowHours = whole ? 0.0 : cover.centreHours - cover.halfHours;
    const double highHours = whole ? 24.0 - raStep / 2 : cover.centreHours + cover.halfHours;
    const double firstRa = std::ceil(lowHours / raStep), lastRa = std::floor(highHours / raStep);
    const double lowDec = cover.lowDec * degreesToRadians, highDec = cover.highDec * degreesToRadians;
    if (lastRa - firstRa >= 0 && lastRa - firstRa < mostGridLines) {
        for (int i = 0; i <= static_cast<int>(lastRa - firstRa); ++i) {
            double hours = std::fmod((firstRa + i) * raStep, 24.0);
            if (hours < 0) hours += 24.0;
            const double ra = tableRa(hours);
            tracer.trace(SkyLineKind::grid, [ra](double dec) { return SkyPoint{ra, dec}; }, lowDec, highDec, 1.0,
                         GridAxis::rightAscension, hours);
        }
    }
}

// Lines of altitude above the horizon and of azimuth up to the zenith, at the
// spacing the grid of right ascension and declination would have at the
// centre's altitude, of the place of a geometry seen from the ground.
void traceAltAzGrid(LineTracer& tracer, const MapGeometry& g, const FieldSpec& field) {
    const double centreAltitude =
        std::asin(std::clamp(sinAltitudeOf(g, g.centreRa, std::asin(g.sinCentreDec)), -1.0, 1.0)) / degreesToRadians;
    const GridSpacing spacing = gridSpacingFor(field.widthDegrees, centreAltitude);
    const double altitudeStep = spacing.decDegrees;
    const double azimuthStep = spacing.raHours * units::degreesPerHour;
    const auto at = [&g](double altitudeDegrees, double azimuthDegrees) {
        const TablePlace p = tablePlaceOfHorizontal(g, altitudeDegrees, azimuthDegrees);
        return SkyPoint{p.ra, p.dec};
    };
    const double altitudeLines = std::floor(90.0 / altitudeStep);
    if (altitudeLines >= 1 && altitudeLines < mostGridLines) {
        for (int i = 1; i <= static_cast<int>(altitudeLines); ++i) {
            const double altitude = i * altitudeStep;
            if (altitude >= 90.0) break;
            tracer.trace(SkyLineKind::grid, [&at, altitude](double z) { return at(altitude, z / degreesToRadians); },
                         0.0, units::twoPi, tableStretch, GridAxis::altitude, altitude, circleStep);
        }
    }
    const double azimuthLines = std::floor(360.0 / azimuthStep - 0.5);
    if (azimuthLines >= 0 && azimuthLines < mostGridLines) {
        for (int i = 0; i <= static_cast<int>(azimuthLines); ++i) {
            const double azimuth = i * azimuthStep;
            tracer.trace(SkyLineKind::grid, [&at, azimuth](double a) { return at(a / degreesToRadians, azimuth); },
                         0.0, units::halfPi, tableStretch, GridAxis::azimuth, azimuth);
        }
    }
}
}  // namespace

GridSpacing gridSpacingFor(double widthDegrees, double centreDecDegrees) {
    const double width = std::fabs(widthDegrees);
    const double target = std::isfinite(width) ? width / linesAcross : decSteps.front();
    const double decStep = roundStep(decSteps, target);
    const double cosDec = std::cos(centreDecDegrees * degreesToRadians);
    const double raTarget = std::fabs(cosDec) > 1e-9 ? decStep / std::fabs(cosDec) / units::degreesPerHour : 1e9;
    return {decStep, roundStep(raSteps, std::isfinite(raTarget) ? raTarget : raSteps.front())};
}

uint8_t strokeColour(SkyLineKind kind) {
    switch (kind) {
    case SkyLineKind::figure: return figureColour;
    case SkyLineKind::ecliptic: return eclipticColour;
    case SkyLineKind::horizon: return horizonColour;
    case SkyLineKind::boundary: return boundaryColour;
    case SkyLineKind::grid: break;
    }
    return gridColour;
}

std::vector<MapStroke> mapStrokes(const MapGeometry& geometry, const FieldSpec& field, const SkyLineRequest& request) {
    std::vector<MapStroke> strokes;
    long budget = arcBudget;
    LineTracer tracer(geometry, strokes, budget);
    if (!tracer.usable()) return strokes;

    if (request.figures) {
        for (const SkyPolyline& line : request.figureLines) {
            for (std::size_t i = 1; i < line.size(); ++i) {
                const GreatArc arc(vectorOf(line[i - 1].ra, line[i - 1].dec), vectorOf(line[i].ra, line[i].dec));
                if (!std::isfinite(arc.angle)) continue;
                tracer.trace(SkyLineKind::figure, [&arc](double t) { return arc.at(t); }, 0.0, arc.angle, 1.0);
            }
        }
    }
    if (request.boundaries) {
        for (const SkyPolyline& line : request.boundaryLines) {
            for (std::size_t i = 1; i < line.size(); ++i) {
                const GreatArc arc(vectorOf(line[i - 1].ra, line[i - 1].dec), vectorOf(line[i].ra, line[i].dec));
                if (!std::isfinite(arc.angle)) continue;
                tracer.trace(SkyLineKind::boundary, [&arc](double t) { return arc.at(t); }, 0.0, arc.angle, 1.0);
            }
        }
    }
    const bool fromGround = geometry.fromGround;
    if (request.grid && request.altAzGrid && fromGround) traceAltAzGrid(tracer, geometry, field);
    if (request.grid && !(request.altAzGrid && fromGround)) {
        const Coverage cover = coverageOf(tracer.centre(), tracer.reach());
        const GridSpacing spacing = gridSpacingFor(field.widthDegrees, cover.centreDec);
        // Lines of declination, short of the poles.
        const double decStep = spacing.decDegrees;
        const double firstDec = std::ceil(cover.lowDec / decStep), lastDec = std::floor(cover.highDec / decStep);
        // Counted in whole lines: far from zero, k + 1 may round back to k.
        if (lastDec - firstDec >= 0 && lastDec - firstDec < mostGridLines) {
            for (int i = 0; i <= static_cast<int>(lastDec - firstDec); ++i) {
                const double dec = (firstDec + i) * decStep;
                if (std::fabs(dec) >= 90.0) continue;
                const double decRadians = dec * degreesToRadians;
                const bool whole = cover.halfHours >= 12.0;
                const double from = whole ? 0.0 : tableRa(cover.centreHours - cover.halfHours - spacing.raHours);
                const double to = whole ? units::twoPi : tableRa(cover.centreHours + cover.halfHours + spacing.raHours);
                tracer.trace(SkyLineKind::grid, [decRadians](double ra) { return SkyPoint{ra, decRadians}; }, from, to,
                             std::cos(decRadians), GridAxis::declination, dec);
            }
        }
        traceRaLines(tracer, cover, spacing);
    }
    if (request.grid) {
        // The ecliptic, all round; the table's hours stretch right ascension
        // by a hair, so the rate allows for it.
        const double epsilon = request.obliquity;
        tracer.trace(
            SkyLineKind::ecliptic,
            [epsilon](double longitude) {
                const Equatorial e = eclipticToEquatorial(longitude, 0.0, epsilon);
                return SkyPoint{tableRa(e.raHours), e.decDegrees * degreesToRadians};
            },
            0.0, units::twoPi, tableStretch);
    }
    if (request.horizon && fromGround) {
        // Drawn where the sky is hidden below it, by the same projection.
        MapGeometry open = geometry;
        open.hidesBelowHorizon = false;
        LineTracer horizonTracer(open, strokes, budget);
        const double altitude = std::asin(geometry.sinHorizon) / degreesToRadians;
        horizonTracer.trace(
            SkyLineKind::horizon,
            [&open, altitude](double azimuth) {
                const TablePlace p = tablePlaceOfHorizontal(open, altitude, azimuth / degreesToRadians);
                return SkyPoint{p.ra, p.dec};
            },
            0.0, units::twoPi, tableStretch, GridAxis::none, 0.0, circleStep);
    }
    return strokes;
}
