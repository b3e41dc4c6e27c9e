#include "driver/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/Screen.h"
#include "ephemeris/units.h"

namespace {
// Pixels x degrees: the scale of a map is this over its width.
constexpr double scaleNumerator = 67840.0;

// Right ascensions in the table's radians (hours x units::hoursToRadians)
// turned into true angles, for the altitude above a horizon.
constexpr double trueRadiansPerTableRadian = (units::pi / 12.0) / units::hoursToRadians;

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

namespace {
// The cosine of the true hour angle of a position deltaRa (the table's
// radians) east of a zenith at the centre, from the cosine and sine of deltaRa
// itself: the table's radians exceed true ones by under two parts in 10 000,
// so the difference's own cosine and sine are a few terms of their series.
double cosHourAngleAtCentre(double deltaRa, double cosDelta, double sinDelta) {
    const double e = deltaRa * (trueRadiansPerTableRadian - 1.0);
    const double e2 = e * e;
    return cosDelta * (1.0 - e2 / 2.0 + e2 * e2 / 24.0) - sinDelta * (e - e * e2 / 6.0);
}

Projected projectFromGround(const MapGeometry& g, double ra, double dec) {
    const double sinDec = std::sin(dec);
    const double cosDec = std::cos(dec);
    const double deltaRa = ra - g.centreRa;
    const double cosDelta = std::cos(deltaRa);
    const double sinDelta = std::sin(deltaRa);
    // What lies below the horizon is let go before it is projected.
    if (g.hidesBelowHorizon) {
        const double cosHourAngle = g.zenithRa == g.centreRa
                                        ? cosHourAngleAtCentre(deltaRa, cosDelta, sinDelta)
                                        : std::cos((g.zenithRa - ra) * trueRadiansPerTableRadian);
        if (!(g.sinLatitude * sinDec + g.cosLatitude * cosDec * cosHourAngle >= g.sinHorizon)) {
            const double nan = std::numeric_limits<double>::quiet_NaN();
            return Projected{nan, nan, Placement::belowHorizon, 0, 0};
        }
    }
    const double t = cosDelta * cosDec;
    const double stretch = g.scale / (g.cosCentreDec * t + (1 + g.sinCentreDec * sinDec));
    // Across (to the left is east) and up, in pixels before the compression.
    const double across = -sinDelta * (stretch * cosDec);
    const double up = (g.cosCentreDec * sinDec - g.sinCentreDec * t) * stretch;
    return placeOnScreen(g.screenCentreX + (g.cosTurn * across - g.sinTurn * up),
                  g.screenCentreY - mapVerticalCompression * (g.sinTurn * across + g.cosTurn * up));
}
}  // namespace

MapGeometry groundGeometryFor(const FieldSpec& field, const HorizonSpec& horizon, double turnDegrees,
                              bool hideBelowHorizon) {
    MapGeometry g = mapGeometryFor(field);
    g.fromGround = true;
    g.sinTurn = std::sin(turnDegrees * units::degreesToRadians);
    g.cosTurn = std::cos(turnDegrees * units::degreesToRadians);
    g.hidesBelowHorizon = hideBelowHorizon;
    g.zenithRa = horizon.zenithRaHours * units::hoursToRadians;
    g.sinLatitude = std::sin(horizon.latitudeDegrees * units::degreesToRadians);
    g.cosLatitude = std::cos(horizon.latitudeDegrees * units::degreesToRadians);
    g.sinHorizon = std::sin(horizon.horizonAltitudeDegrees * units::degreesToRadians);
    return g;
}

double zenithScaleFor(double widthDegrees) {
    constexpr double widestZenithField = 358.0;
    const double width = std::fmin(widthDegrees, widestZenithField);
    return (mapBottom / 2.0) / (mapVerticalCompression * std::tan(width / 4.0 * units::degreesToRadians));
}

namespace {
// The direction (degrees counter-clockwise from up) of the position ra, dec
// (the table's radians) from the centre of the unturned map of field; false
// when it lies at the centre or is sent to infinity, and gives none.
bool directionOnMap(const FieldSpec& field, double ra, double dec, double& degrees) {
    const MapGeometry g = mapGeometryFor(field);
    const Projected p = project(g, ra, dec);
    const double across = p.x - g.screenCentreX;
    const double up = (g.screenCentreY - p.y) / mapVerticalCompression;
    if (!std::isfinite(across) || !std::isfinite(up) || std::hypot(across, up) < 1e-9) return false;
    degrees = std::atan2(across, up) * units::radiansToDegrees;
    return true;
}
}  // namespace

double zenithUpTurnDegrees(const FieldSpec& field, const HorizonSpec& horizon) {
    double degrees = 0.0;
    return directionOnMap(field, horizon.zenithRaHours * units::hoursToRadians,
                          horizon.latitudeDegrees * units::degreesToRadians, degrees)
               ? degrees
               : 0.0;
}

double facingUpTurnDegrees(const FieldSpec& field, const HorizonSpec& horizon, double azimuthDegrees) {
    double degrees = 0.0;
    if (directionOnMap(field, horizon.zenithRaHours * units::hoursToRadians,
                       horizon.latitudeDegrees * units::degreesToRadians, degrees))
        return degrees;
    const MapGeometry g = groundGeometryFor(field, horizon, 0.0, false);
    const TablePlace below = tablePlaceOfHorizontal(g, 0.0, azimuthDegrees);
    if (!directionOnMap(field, below.ra, below.dec, degrees)) return 0.0;
    const bool atZenith = sinAltitudeOf(g, g.centreRa, units::degreesToRadians * field.centreDecDegrees) > 0.0;
    return atZenith ? degrees + 180.0 : degrees;
}

double sinAltitudeOf(const MapGeometry& g, double ra, double dec) {
    const double hourAngle = (g.zenithRa - ra) * trueRadiansPerTableRadian;
    return g.sinLatitude * std::sin(dec) + g.cosLatitude * std::cos(dec) * std::cos(hourAngle);
}

TablePlace tablePlaceOfHorizontal(const MapGeometry& g, double altitudeDegrees, double azimuthDegrees) {
    const double a = altitudeDegrees * units::degreesToRadians;
    const double z = azimuthDegrees * units::degreesToRadians;
    const double sinDec = g.sinLatitude * std::sin(a) + g.cosLatitude * std::cos(a) * std::cos(z);
    // The hour angle, west of the meridian positive, as a true angle.
    const double hourAngle = std::atan2(-std::cos(a) * std::sin(z),
                                        g.cosLatitude * std::sin(a) - g.sinLatitude * std::cos(a) * std::cos(z));
    return {g.zenithRa - hourAngle / trueRadiansPerTableRadian, std::asin(std::clamp(sinDec, -1.0, 1.0))};
}

HorizontalPlace horizontalOfTablePlace(const MapGeometry& g, double ra, double dec) {
    const double hourAngle = (g.zenithRa - ra) * trueRadiansPerTableRadian;
    const double sinAltitude = g.sinLatitude * std::sin(dec) + g.cosLatitude * std::cos(dec) * std::cos(hourAngle);
    const double azimuth = std::atan2(-std::cos(dec) * std::sin(hourAngle),
                                      g.cosLatitude * std::sin(dec) - g.sinLatitude * std::cos(dec) * std::cos(hourAngle));
    double degrees = azimuth * units::radiansToDegrees;
    if (degrees < 0.0) degrees += 360.0;
    if (degrees >= 360.0) degrees = 0.0;
    return {std::asin(std::clamp(sinAltitude, -1.0, 1.0)) * units::radiansToDegrees, degrees + 0.0};
}

Projected project(const MapGeometry& g, double ra, double dec) {
    if (g.fromGround) return projectFromGround(g, ra, dec);
    const double deltaRa = ra - g.centreRa;
    const double sinDec = std::sin(dec);
    const double cosDec = std::cos(dec);
    const double t = std::cos(deltaRa) * cosDec;
    // The stereographic stretch: scale at the centre, infinite at the opposite point.
    const double stretch = g.scale / (g.cosCentreDec * t + (1 + g.sinCentreDec * sinDec));
    return placeOnScreen(g.screenCentreX - std::sin(deltaRa) * (stretch * cosDec),
                         g.screenCentreY - mapVerticalCompression * ((g.cosCentreDec * sinDec - g.sinCentreDec * t) * stretch));
}
