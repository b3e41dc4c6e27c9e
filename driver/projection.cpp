#include "driver/projection.h"

#include <cmath>

#include "display/Screen.h"
#include "ephemeris/units.h"

namespace {
// Pixels x degrees: the scale of a map is this over its width.
constexpr double scaleNumerator = 67840.0;
// The screen the projection lands on; both bounds of each axis are inside.
constexpr double fieldRight = screenWidth;
constexpr double fieldBottom = screenHeight;
// Vertical distances are compressed by this factor.
constexpr double verticalCompression = 0.68;

static_assert(MapGeometry{}.screenCentreX == screenWidth / 2.0 && MapGeometry{}.screenCentreY == screenHeight / 2.0,
              "a field centre lands in the middle of the screen");
}  // namespace

double mapScaleFor(double widthDegrees) { return scaleNumerator / widthDegrees; }

MapGeometry mapGeometryFor(const FieldSpec& field) {
    MapGeometry geometry;
    geometry.scale = mapScaleFor(field.widthDegrees);
    geometry.centreRa = units::hoursToRadians * field.centreRaHours;
    const double centreDec = units::degreesToRadians * field.centreDecDegrees;
    geometry.sinCentreDec = std::sin(centreDec);
    geometry.cosCentreDec = std::cos(centreDec);
    return geometry;
}

Projected project(const MapGeometry& g, double ra, double dec) {
    const double deltaRa = ra - g.centreRa;
    const double sinDec = std::sin(dec);
    const double cosDec = std::cos(dec);
    const double t = std::cos(deltaRa) * cosDec;
    // The stereographic stretch: scale at the centre, infinite at the opposite point.
    const double stretch = g.scale / (g.cosCentreDec * t + (1 + g.sinCentreDec * sinDec));
    return placeOnScreen(g.screenCentreX - std::sin(deltaRa) * (stretch * cosDec),
                         g.screenCentreY - verticalCompression * ((g.cosCentreDec * sinDec - g.sinCentreDec * t) * stretch));
}

Projected placeOnScreen(double x, double y) {
    Projected p{};
    p.x = x;
    p.y = y;
    // Written so that a position that is not a number fails the tests too.
    if (!(p.x >= 0 && p.x <= fieldRight)) {
        p.placement = std::isfinite(p.x) ? Placement::beside : Placement::noPosition;
    } else if (!(p.y >= 0 && p.y <= fieldBottom)) {
        p.placement = Placement::aboveOrBelow;
    } else {
        p.placement = Placement::onMap;
        p.pixelX = static_cast<int16_t>(p.x);
        p.pixelY = static_cast<int16_t>(p.y);
    }
    return p;
}
