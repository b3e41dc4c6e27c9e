#include "driver/projection.h"

#include <cmath>

#include "display/Screen.h"
#include "ephemeris/units.h"

namespace {
// Pixels x degrees: the scale of a map is this over its width.
constexpr double scaleNumerator = 67840.0;
// Vertical distances are compressed by this factor.
constexpr double verticalCompression = 0.68;

static_assert(MapGeometry{}.screenCentreX == screenWidth / 2.0 && MapGeometry{}.screenCentreY == screenHeight / 2.0,
              "a field centre lands in the middle of the screen");
static_assert(mapRight == screenWidth && mapBottom == screenHeight, "the map's bounds are the screen's");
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
