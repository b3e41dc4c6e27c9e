#include "map/skyLines.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ephemeris/ecliptic.h"
#include "ephemeris/units.h"
#include "map/lineTracer.h"

namespace {
using lineTrace::arcBudget;
using lineTrace::GreatArc;
using lineTrace::LineTracer;
using lineTrace::Vector;
using lineTrace::vectorOf;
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

// Right ascension in the table's radians of hours, and back.
double tableRa(double hours) { return hours * units::hoursToRadians; }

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
