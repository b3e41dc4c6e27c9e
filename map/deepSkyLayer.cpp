#include "map/deepSkyLayer.h"

#include <algorithm>
#include <cmath>

#include "display/clipSpan.h"
#include "display/lineColours.h"
#include "driver/skyVectors.h"
#include "ephemeris/units.h"

namespace {
// The least symbols, in screen pixels round the centre (a pixel is about
// 1.37 times as tall as it is wide, so a round symbol is 9 across and 7 down).
constexpr SymbolPixel dottedCircle[] = {
    {0, -3}, {2, -3}, {4, -1}, {4, 1}, {2, 3}, {0, 3}, {-2, 3}, {-4, 1}, {-4, -1}, {-2, -3},
};
constexpr SymbolPixel crossedCircle[] = {
    {-2, -3}, {-1, -3}, {0, -3}, {1, -3}, {2, -3}, {-3, -2}, {3, -2}, {-4, -1}, {4, -1}, {-4, 0},
    {4, 0},   {-4, 1},  {4, 1},  {-3, 2}, {3, 2},  {-2, 3},  {-1, 3}, {0, 3},   {1, 3},  {2, 3},
    {-2, 0},  {-1, 0},  {0, 0},  {1, 0},  {2, 0},  {0, -2},  {0, -1}, {0, 1},   {0, 2},
};
constexpr SymbolPixel ellipse[] = {
    {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {-4, -1}, {-3, -1}, {3, -1}, {4, -1}, {-5, 0},
    {5, 0},   {-4, 1},  {-3, 1}, {3, 1},  {4, 1},  {-2, 2},  {-1, 2},  {0, 2},  {1, 2},  {2, 2},
};
constexpr SymbolPixel square[] = {
    {-3, -2}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {3, -2}, {-3, -1}, {3, -1}, {-3, 0},
    {3, 0},   {-3, 1},  {3, 1},   {-3, 2}, {-2, 2}, {-1, 2}, {0, 2},  {1, 2},   {2, 2},  {3, 2},
};
constexpr SymbolPixel dottedSquare[] = {
    {-3, -2}, {-1, -2}, {1, -2}, {3, -2}, {-3, 0}, {3, 0}, {-3, 2}, {-1, 2}, {1, 2}, {3, 2},
};
constexpr SymbolPixel tickedCircle[] = {
    {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {2, -1}, {-3, 0}, {3, 0}, {-2, 1}, {2, 1}, {-1, 2}, {0, 2}, {1, 2},
    {-5, 0},  {-4, 0}, {4, 0},  {5, 0},   {0, -4}, {0, -3}, {0, 3}, {0, 4},
};
constexpr SymbolPixel squaredDots[] = {
    {-4, -3}, {-3, -3}, {-2, -3}, {-1, -3}, {0, -3}, {1, -3}, {2, -3}, {3, -3}, {4, -3}, {-4, -2}, {4, -2},
    {-4, -1}, {4, -1},  {-4, 0},  {4, 0},   {-4, 1}, {4, 1},  {-4, 2}, {4, 2},  {-4, 3}, {-3, 3}, {-2, 3},
    {-1, 3},  {0, 3},   {1, 3},   {2, 3},   {3, 3},  {4, 3},  {0, -1}, {2, 0},  {0, 1},  {-2, 0},
};
// How far the least symbols reach across from their centre, in pixels.
constexpr int symbolReach = 4;

// The outlines at apparent size: points round them, and how the cross, the
// ticks and the dots inside are sized against the outline.
constexpr int outlinePoints = 48;
constexpr double crossShare = 0.5;       // a globular cluster's cross, of its radius
constexpr double tickLength = 0.35;      // a planetary nebula's ticks, of its radius
constexpr double innerCircleShare = 0.6;  // a cluster's dotted circle inside its nebula's square
// Points round an outline drawn at apparent size that fall further off than
// this are left out, with the pieces they join.
constexpr double farOff = 1e6;
// An object without a known orientation is drawn with its major axis east-west.
constexpr double unknownPositionAngle = 90.0;

constexpr double radiansPerArcmin = units::degreesToRadians / 60.0;

// The sky round an object: its vector and the east and north there.
struct LocalSky {
    SkyVector centre, east, north;
};
LocalSky localSky(double ra, double dec) {
    const double sinRa = std::sin(ra), cosRa = std::cos(ra), sinDec = std::sin(dec), cosDec = std::cos(dec);
    return {{cosDec * cosRa, cosDec * sinRa, sinDec}, {-sinRa, cosRa, 0.0}, {-sinDec * cosRa, -sinDec * sinRa, cosDec}};
}
// The place northOffset and eastOffset radians from the centre, on the plane
// touching the sky there.
SkyVector offsetPlace(const LocalSky& sky, double northOffset, double eastOffset) {
    const SkyVector v{sky.centre.x + northOffset * sky.north.x + eastOffset * sky.east.x,
                      sky.centre.y + northOffset * sky.north.y + eastOffset * sky.east.y,
                      sky.centre.z + northOffset * sky.north.z + eastOffset * sky.east.z};
    const double length = std::sqrt(dotProduct(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// The kinds of outline at apparent size.
enum class Outline : uint8_t { ellipse, circle, square };
struct TypeDrawing {
    DeepSkyType type;
    std::span<const SymbolPixel> symbol;
    Outline outline;
    bool dotted;
};
constexpr TypeDrawing typeDrawings[] = {
    {DeepSkyType::galaxy, ellipse, Outline::ellipse, false},
    {DeepSkyType::openCluster, dottedCircle, Outline::circle, true},
    {DeepSkyType::globularCluster, crossedCircle, Outline::circle, false},
    {DeepSkyType::nebula, square, Outline::square, false},
    {DeepSkyType::planetaryNebula, tickedCircle, Outline::circle, false},
    {DeepSkyType::supernovaRemnant, square, Outline::square, false},
    {DeepSkyType::clusterWithNebula, squaredDots, Outline::square, false},
    {DeepSkyType::darkNebula, dottedSquare, Outline::square, true},
    {DeepSkyType::asterism, dottedCircle, Outline::circle, true},
};
const TypeDrawing& drawingOf(DeepSkyType type) {
    for (const TypeDrawing& d : typeDrawings)
        if (d.type == type) return d;
    return typeDrawings[0];
}

using Piece = std::vector<ScreenPoint>;

// A closed or open run of places on the map, broken where a place is off
// beyond reach.
void addPiece(const VectorFrame& frame, const std::vector<SkyVector>& places, bool closed, std::vector<Piece>& out) {
    Piece piece;
    const std::size_t count = places.size() + (closed ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        const Projected p = projectVector(frame, places[i % places.size()]);
        if (std::fabs(p.x) < farOff && std::fabs(p.y) < farOff) {
            piece.push_back({p.x, p.y});
            continue;
        }
        if (piece.size() >= 2) out.push_back(piece);
        piece.clear();
    }
    if (piece.size() >= 2) out.push_back(std::move(piece));
}

// The outline of an object at its apparent size, in pieces on the map.
std::vector<Piece> apparentOutline(const VectorFrame& frame, const LocalSky& sky, const DeepSkyObject& object,
                                   const TypeDrawing& drawing) {
    const double a = object.majorArcmin / 2 * radiansPerArcmin;
    const double b = (drawing.outline == Outline::ellipse ? object.minorArcmin : object.majorArcmin) / 2 * radiansPerArcmin;
    const double angle =
        (std::isnan(object.positionAngle) ? unknownPositionAngle : object.positionAngle) * units::degreesToRadians;
    const double cosAngle = std::cos(angle), sinAngle = std::sin(angle);
    // Offsets along the major axis (at the position angle) and the minor one.
    const auto place = [&](double major, double minor) {
        return offsetPlace(sky, major * cosAngle - minor * sinAngle, major * sinAngle + minor * cosAngle);
    };
    std::vector<Piece> pieces;
    std::vector<SkyVector> places;
    if (drawing.outline == Outline::square) {
        const int perSide = outlinePoints / 4;
        const double corners[4][2] = {{a, a}, {a, -a}, {-a, -a}, {-a, a}};
        for (int side = 0; side < 4; ++side)
            for (int i = 0; i < perSide; ++i) {
                const double t = static_cast<double>(i) / perSide;
                const double* from = corners[side];
                const double* to = corners[(side + 1) % 4];
                places.push_back(place(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t));
            }
    } else {
        for (int i = 0; i < outlinePoints; ++i) {
            const double t = units::twoPi * i / outlinePoints;
            places.push_back(place(a * std::cos(t), b * std::sin(t)));
        }
    }
    addPiece(frame, places, true, pieces);
    const auto stroke = [&](double major0, double minor0, double major1, double minor1) {
        addPiece(frame, {place(major0, minor0), place(major1, minor1)}, false, pieces);
    };
    switch (object.type) {
    case DeepSkyType::globularCluster:
        stroke(-a * crossShare, 0, a * crossShare, 0);
        stroke(0, -a * crossShare, 0, a * crossShare);
        break;
    case DeepSkyType::planetaryNebula:
        stroke(a, 0, a * (1 + tickLength), 0);
        stroke(-a, 0, -a * (1 + tickLength), 0);
        stroke(0, a, 0, a * (1 + tickLength));
        stroke(0, -a, 0, -a * (1 + tickLength));
        break;
    case DeepSkyType::clusterWithNebula: {
        std::vector<SkyVector> inner;
        for (int i = 0; i < outlinePoints; ++i) {
            const double t = units::twoPi * i / outlinePoints;
            inner.push_back(place(a * innerCircleShare * std::cos(t), a * innerCircleShare * std::sin(t)));
        }
        addPiece(frame, inner, true, pieces);
        break;
    }
    default:
        break;
    }
    return pieces;
}

// How far the pieces reach from the centre across and down, in pixels.
double reachOf(const std::vector<Piece>& pieces, const Projected& centre) {
    double reach = 0;
    for (const Piece& piece : pieces)
        for (const ScreenPoint& p : piece) reach = std::max({reach, std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)});
    return reach;
}

void plotSkyPixel(Screen& screen, int x, int y) {
    if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
    if (isSkyColour(screen.colourAt(x, y))) screen.setColour(x, y, deepSkyColour);
}

// The part of the segment from a to b within the screen (with a pixel to
// spare), by Liang and Barsky's clipping; false when none of it is.
bool clipToScreen(ScreenPoint& a, ScreenPoint& b) {
    constexpr double spare = 1.0;
    constexpr ClipBox screen{-spare, -spare, screenWidth + spare, screenHeight + spare};
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    if (!clipSpan(a.x, a.y, dx, dy, screen, t0, t1)) return false;
    const ScreenPoint from{a.x + t0 * dx, a.y + t0 * dy};
    b = {a.x + t1 * dx, a.y + t1 * dy};
    a = from;
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y);
}

void drawPieces(Screen& screen, const std::vector<Piece>& pieces, bool dotted) {
    long counted = 0;
    int lastX = -1, lastY = -1;
    auto plot = [&](int x, int y) {
        if (x == lastX && y == lastY) return;  // a joint's pixel comes once
        lastX = x;
        lastY = y;
        if (!dotted || (counted++ & 1) == 0) plotSkyPixel(screen, x, y);
    };
    for (const Piece& piece : pieces)
        for (std::size_t i = 1; i < piece.size(); ++i) {
            ScreenPoint a = piece[i - 1], b = piece[i];
            if (clipToScreen(a, b)) forEachSegmentPixel(a, b, plot);
        }
}
}  // namespace

bool selected(const DeepSkySelection& selection, const DeepSkyObject& object) {
    if (selection.all) return true;
    if (object.type == DeepSkyType::darkNebula) return false;
    if (selection.byDefault) return shownByDefault(object);
    return object.magnitude <= selection.limit;
}

std::span<const SymbolPixel> deepSkySymbol(DeepSkyType type) { return drawingOf(type).symbol; }

std::vector<DeepSkyOnMap> drawDeepSky(const ChartState& state, EphemerisModel& model, std::span<const DeepSkyObject> objects,
                                      const DeepSkySelection& selection, Display& display) {
    std::vector<DeepSkyOnMap> shown;
    const VectorFrame frame = vectorFrameFor(state.geometry);
    if (!frame.finite) return shown;
    const bool ofDate = model.movesPlaces();
    for (const DeepSkyObject& object : objects) {
        if (!selected(selection, object)) continue;
        double raHours = object.raHours, decDegrees = object.decDegrees;
        if (ofDate) model.placeOfDate(state.dayCount, raHours, decDegrees);
        const double ra = raHours * units::hoursToRadians, dec = decDegrees * units::degreesToRadians;
        const Projected at = project(state.geometry, ra, dec);
        if (at.placement != Placement::onMap) continue;
        DeepSkyOnMap entry;
        entry.object = &object;
        entry.raHours = raHours;
        entry.decDegrees = decDegrees;
        entry.at = at;
        entry.reach = symbolReach;
        const TypeDrawing& drawing = drawingOf(object.type);
        entry.dotted = drawing.dotted;
        // The projection's scale where the object is, in pixels a radian
        // (across; the outline itself is found only when it may outgrow the symbol).
        const double localScale = std::fabs(state.geometry.scale) / (1 + dotProduct(skyVectorOf(ra, dec), frame.centre));
        const double halfMajor = object.majorArcmin / 2 * radiansPerArcmin;
        if (std::isfinite(object.majorArcmin) && !(halfMajor * localScale < symbolReach / 2.0)) {
            std::vector<Piece> outline = apparentOutline(frame, localSky(ra, dec), object, drawing);
            const double reach = reachOf(outline, at);
            if (reach > symbolReach + 0.5) {
                entry.apparentSize = true;
                entry.outline = std::move(outline);
                entry.reach = static_cast<int>(std::min(reach, static_cast<double>(screenWidth)));
            }
        }
        if (entry.apparentSize) {
            drawPieces(display.screen, entry.outline, entry.dotted);
        } else {
            for (const SymbolPixel& pixel : drawing.symbol) plotSkyPixel(display.screen, at.pixelX + pixel.dx, at.pixelY + pixel.dy);
        }
        entry.label = deepSkyLabel(object);
        shown.push_back(std::move(entry));
    }
    return shown;
}

std::string deepSkyLabel(const DeepSkyObject& object) {
    if (messierNumber(object) > 0) return object.name.empty() ? object.designation : object.designation + " " + object.name;
    return object.name;
}
