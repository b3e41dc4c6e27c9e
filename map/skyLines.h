#pragma once
// Lines on the sky under the stars of a map: the constellation figures, the
// grid of right ascension and declination, and the ecliptic. Each line is
// followed along the sky and projected point by point with the map's own
// projection, so that it bends as the sky does; it is broken where it leaves
// the part of the sky the screen can show (and so never runs round the back of
// the sky), and clipped to the screen. The screen and the vector chart draw the
// same strokes.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "display/Screen.h"
#include "display/lineColours.h"
#include "driver/projection.h"

enum class SkyLineKind : uint8_t { figure, grid, ecliptic, boundary, horizon };

// A position in screen pixels, before any rounding: x to the right, y down.
struct ScreenPoint {
    double x;
    double y;
};

// Which line of the grid a stroke is part of, for its number at the map's edge.
enum class GridAxis : uint8_t {
    none,            // not a line of the grid (a figure, the ecliptic)
    declination,     // a line of equal declination; value in degrees
    rightAscension,  // a line of equal right ascension; value in hours, [0, 24)
    altitude,        // seen from a place: a line of equal altitude; value in degrees
    azimuth,         // seen from a place: a line of equal azimuth, from the horizon up; value in degrees, [0, 360)
};

// One unbroken piece of a line: points joined by straight segments, every one
// within the screen's bounds, 0 <= x <= 640 and 0 <= y <= 350.
struct MapStroke {
    SkyLineKind kind;
    std::vector<ScreenPoint> points;  // two or more
    GridAxis axis = GridAxis::none;
    double value = 0.0;
};

// A position on the sphere of the map, in the body table's units (radians,
// right ascension through units::hoursToRadians).
struct SkyPoint {
    double ra;
    double dec;
};

// The lines of sky positions joined by great-circle arcs: figures, as the
// catalogue's stars stand on the map.
using SkyPolyline = std::vector<SkyPoint>;

// The spacing of the grid's lines for a field: declination in degrees, about a
// quarter of the width or less, and right ascension in hours, about as far
// apart at the centre's declination; both round values (30°, 15°, 10°, 5°, 2°,
// 1°, then minutes and seconds of arc; 2 h, 1 h, 30 min ... seconds of time).
struct GridSpacing {
    double decDegrees;
    double raHours;
};
GridSpacing gridSpacingFor(double widthDegrees, double centreDecDegrees);

struct SkyLineRequest {
    bool figures = false;
    bool grid = false;  // and the ecliptic with it
    // For a map seen from a place (a geometry from groundGeometryFor): the
    // grid's lines of altitude and azimuth instead of right ascension and
    // declination, and the horizon, at the geometry's horizon altitude.
    bool altAzGrid = false;
    bool horizon = false;
    std::span<const SkyPolyline> figureLines;
    bool boundaries = false;  // drawn dotted
    std::span<const SkyPolyline> boundaryLines;
    double obliquity = 0.0;  // of the ecliptic, radians
};

// The strokes of the map of geometry and field: figures first, then the
// boundaries, then the grid's declination and right-ascension lines (or
// altitude and azimuth lines), then the ecliptic, then the horizon. Any input gives a
// defined result (no strokes for a geometry that is not finite).
std::vector<MapStroke> mapStrokes(const MapGeometry& geometry, const FieldSpec& field, const SkyLineRequest& request);

// The pixels of a stroke's segments: calls plot(x, y) for each pixel a segment
// passes through, 0 <= x < 640, 0 <= y < 350; a pixel at a joint may come twice.
// A segment along y = k (an integer) runs in row k, as a dot at (x, k) would.
template <class Plot>
void forEachStrokePixel(const MapStroke& stroke, Plot&& plot);

// The colour number a kind of line is drawn in.
uint8_t strokeColour(SkyLineKind kind);
// True for the kinds drawn dotted: every other pixel.
constexpr bool dottedStroke(SkyLineKind kind) { return kind == SkyLineKind::boundary; }

// ---- implementation of the template ----


// One pixel per column of a segment that runs more across than down (per row
// otherwise), where the segment is at the pixel's middle, or at its end.
template <class Plot>
void forEachSegmentPixel(ScreenPoint from, ScreenPoint to, Plot& plot) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const bool across = std::fabs(dx) >= std::fabs(dy);
    const double a0 = across ? from.x : from.y, a1 = across ? to.x : to.y;
    const double b0 = across ? from.y : from.x;
    const double slope = (a1 != a0) ? (across ? dy : dx) / (a1 - a0) : 0.0;
    const double low = std::fmin(a0, a1), high = std::fmax(a0, a1);
    const int limitA = across ? screenWidth : screenHeight, limitB = across ? screenHeight : screenWidth;
    const int first = static_cast<int>(std::floor(low)), last = static_cast<int>(std::floor(high));
    for (int i = first < 0 ? 0 : first; i <= last && i < limitA; ++i) {
        const double a = std::fmin(std::fmax(i + 0.5, low), high);
        const double b = b0 + (a - a0) * slope;
        const int j = static_cast<int>(std::floor(b));
        if (j < 0 || j >= limitB) continue;
        if (across) plot(i, j);
        else plot(j, i);
    }
}

template <class Plot>
void forEachStrokePixel(const MapStroke& stroke, Plot&& plot) {
    for (std::size_t i = 1; i < stroke.points.size(); ++i) forEachSegmentPixel(stroke.points[i - 1], stroke.points[i], plot);
}
