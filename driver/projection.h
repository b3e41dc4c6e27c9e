#pragma once
// Where a position on the sky lands on the map: a stereographic projection
// about the field centre onto the 640 x 350 screen, with vertical distances
// compressed by 0.68 so that the map looks round on the 4:3 monitor. Pure
// arithmetic, no drawing and no state: the plotting pass, and anything else
// that puts something on the map, places it with project().

#include <cmath>
#include <cstdint>

// Vertical distances on the map are compressed by this factor.
constexpr double mapVerticalCompression = 0.68;

// The field as the user gives it.
struct FieldSpec {
    double centreRaHours = 0.0;
    double centreDecDegrees = 0.0;
    double widthDegrees = 90.0;
};

// A place's sky on the map: its zenith and the altitude of its horizon.
struct HorizonSpec {
    double zenithRaHours = 0.0;      // the local sidereal time
    double latitudeDegrees = 0.0;    // geodetic: the zenith's declination
    double horizonAltitudeDegrees = 0.0;  // true altitude of the horizon drawn (apparent 0 is about -0.57)
};

// The projection's values for one map, worked out once from the field.
struct MapGeometry {
    double scale = 0.0;         // pixels; mapScaleFor(width)
    double centreRa = 0.0;      // radians, in the body table's units
    double sinCentreDec = 0.0;
    double cosCentreDec = 1.0;
    double screenCentreX = 320.0;  // where the field centre lands: the middle of the screen
    double screenCentreY = 175.0;
    // A map seen from a place (groundGeometryFor) is projected on a path of
    // its own: turned about its centre, and with the sky below the horizon off
    // the map. A map of a field alone never takes it.
    bool fromGround = false;
    double sinTurn = 0.0;  // counter-clockwise on the screen
    double cosTurn = 1.0;
    bool hidesBelowHorizon = false;
    double zenithRa = 0.0;  // the body table's radians
    double sinLatitude = 0.0;
    double cosLatitude = 1.0;
    double sinHorizon = 0.0;  // of the horizon's true altitude
};

// 67840 / widthDegrees. A point theta from the field centre lands
// scale x tan(theta / 2) pixels from it (before the vertical compression), so
// that a field about widthDegrees wide spans the screen. Not finite for a width
// of 0 or one so small that the quotient overflows.
double mapScaleFor(double widthDegrees);

// The geometry of a map of this field, centred on the screen.
MapGeometry mapGeometryFor(const FieldSpec& field);

// The geometry of field seen from the place of horizon: as mapGeometryFor's,
// the map turned counter-clockwise by turnDegrees about its centre, and when
// hideBelowHorizon, every position below the horizon's altitude off the map.
MapGeometry groundGeometryFor(const FieldSpec& field, const HorizonSpec& horizon, double turnDegrees,
                              bool hideBelowHorizon);

// The scale at which a field widthDegrees across fills the screen's height,
// for a view of the sky round the zenith: 180 degrees is the whole sky above
// the horizon. Widths beyond 358 degrees are taken as 358.
double zenithScaleFor(double widthDegrees);

// The turn, in degrees counter-clockwise, that puts the zenith of horizon
// straight above the centre of field on the map; 0 when the centre is the
// zenith, or the zenith lies nowhere on the map's plane.
double zenithUpTurnDegrees(const FieldSpec& field, const HorizonSpec& horizon);

// The turn, in degrees counter-clockwise, of a view facing azimuthDegrees
// with its centre on field: the zenith straight up, as zenithUpTurnDegrees;
// where the centre is the zenith (or the nadir), the horizon at that azimuth
// straight below (above) the centre, as the same view a little lower shows it.
double facingUpTurnDegrees(const FieldSpec& field, const HorizonSpec& horizon, double azimuthDegrees);

// The sine of the true altitude of a position (the table's radians) above the
// horizon of horizon, as the ground path tells what lies below it.
double sinAltitudeOf(const MapGeometry& geometry, double ra, double dec);

// The right ascension and declination, in the table's radians, of the true
// altitude and azimuth (from north through east) given in degrees, at the
// place of a geometry from groundGeometryFor.
struct TablePlace {
    double ra;
    double dec;
};
TablePlace tablePlaceOfHorizontal(const MapGeometry& geometry, double altitudeDegrees, double azimuthDegrees);
// The inverse: the true altitude and azimuth (degrees, the azimuth within
// [0, 360)) of the table's ra and dec at the place of geometry.
struct HorizontalPlace {
    double altitudeDegrees;
    double azimuthDegrees;
};
HorizontalPlace horizontalOfTablePlace(const MapGeometry& geometry, double ra, double dec);

// Where a projected position falls. The map's bounds are inclusive on both
// sides: 0 <= x <= 640 and 0 <= y <= 350.
constexpr double mapRight = 640.0;
constexpr double mapBottom = 350.0;
enum class Placement : uint8_t {
    onMap,
    // x is finite but left of 0 or right of 640.
    beside,
    // x is on the map but y is not: above 0, below 350, or not a number.
    aboveOrBelow,
    // x is not finite: the point straight opposite the field centre, which the
    // projection sends to infinity, or a position that is not a number.
    noPosition,
    // Below the horizon of a map seen from a place that hides it: not
    // projected, x and y not numbers.
    belowHorizon,
};

struct Projected {
    // The exact position in screen pixels, before any rounding: x grows to the
    // right, y downwards. x is infinite or not a number only when the placement
    // is noPosition; y then too, and also when the geometry is not finite.
    double x;
    double y;
    Placement placement;
    // The pixel a dot is drawn on: x and y truncated toward zero when the
    // placement is onMap, else 0. 640 and 350 are on the map but just off the
    // screen's last pixel, so only a dot's pixels to the left or above show.
    int16_t pixelX;
    int16_t pixelY;
};

// Where right ascension ra and declination dec (radians, as the body table
// holds them) land on the map of geometry. Any input gives a defined result.
Projected project(const MapGeometry& geometry, double ra, double dec);

// The placement and pixel of an exact screen position (x, y), by the rules
// above: what project() gives for a position that lands there.
inline Projected placeOnScreen(double x, double y) {
    Projected p{};
    p.x = x;
    p.y = y;
    // Written so that a position that is not a number fails the tests too.
    if (!(p.x >= 0 && p.x <= mapRight)) {
        p.placement = std::isfinite(p.x) ? Placement::beside : Placement::noPosition;
    } else if (!(p.y >= 0 && p.y <= mapBottom)) {
        p.placement = Placement::aboveOrBelow;
    } else {
        p.placement = Placement::onMap;
        p.pixelX = static_cast<int16_t>(p.x);
        p.pixelY = static_cast<int16_t>(p.y);
    }
    return p;
}
