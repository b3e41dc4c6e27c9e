#include "driver/mapMoves.h"

#include <algorithm>
#include <cmath>

#include "display/MapMove.h"
#include "display/Screen.h"
#include "display/consoleFormat.h"
#include "driver/projection.h"
#include "driver/unproject.h"
#include "ephemeris/units.h"

namespace {
struct KeyBinding {
    int key;
    KeyMove move;
};
constexpr KeyBinding keyBindings[] = {
    {keyArrowLeft, KeyMove::panLeft}, {keyArrowRight, KeyMove::panRight}, {keyArrowUp, KeyMove::panUp},
    {keyArrowDown, KeyMove::panDown}, {'+', KeyMove::zoomIn},             {'=', KeyMove::zoomIn},
    {'-', KeyMove::zoomOut},          {']', KeyMove::later},              {'[', KeyMove::earlier},
    {'}', KeyMove::longerStep},       {'{', KeyMove::shorterStep},        {'T', KeyMove::present},
    {'L', KeyMove::labels},           {'F', KeyMove::figures},            {'G', KeyMove::grid},
    {'S', KeyMove::save},             {'N', KeyMove::next},               {'Q', KeyMove::quit},
};

constexpr double panSteps = 8.0;          // an arrow moves the view width / 8
constexpr double degreesPerHour = 15.0;
constexpr double hoursPerTurn = 24.0;
constexpr double mostDeclination = 90.0;  // degrees
constexpr double degreesPerTurn = 360.0;
constexpr double zenithAltitude = 90.0;   // the highest a view from the ground looks
constexpr double horizonAltitude = 0.0;   // where Down stops
constexpr double southAzimuth = 180.0;    // a zenith view is the view facing south turned up to 90
// The aim's gesture is solved by Newton's steps on its altitude and azimuth,
// with differences of this many degrees, at most this often, until its point
// is this close; a step is at most this many degrees.
constexpr double aimDifference = 1e-5;
constexpr int aimRefinements = 10;
constexpr double closeEnoughAimPixels = 1e-6;
constexpr double longestAimStep = 30.0;
constexpr double widestField = 360.0;     // degrees, as --width takes
constexpr int pointerDecimalsOfAPixel = 1;  // a pointer's field to a tenth of a pixel
constexpr int widthDigits = 4;
// A gesture's centre is corrected this often at most, until its point is this close.
constexpr int gestureRefinements = 6;
constexpr double closeEnoughPixels = 1e-9;

// hours brought into [0, 24).
double withinADay(double hours) {
    double wrapped = std::fmod(hours, hoursPerTurn);
    if (wrapped < 0.0) wrapped += hoursPerTurn;
    if (wrapped >= hoursPerTurn) wrapped = 0.0;  // -1e-17 + 24
    return wrapped + 0.0;
}

// value rounded to decimals places, as the decimal with them reads back.
double roundedTo(double value, int decimals) {
    if (!std::isfinite(value) || decimals > 22) return value;
    if (decimals >= 0) {
        const double scale = std::pow(10.0, decimals);
        const double scaled = std::round(value * scale);
        return std::fabs(scaled) < 9e15 ? scaled / scale : value;
    }
    const double scale = std::pow(10.0, -decimals);
    return std::round(value / scale) * scale;
}

// The field centred on ra and dec (radians, as the body table holds them).
void setCentre(FieldSpec& field, double ra, double dec) {
    field.centreRaHours = withinADay(ra / units::hoursToRadians);
    const double degrees = dec / units::degreesToRadians;
    field.centreDecDegrees = degrees > mostDeclination ? mostDeclination : degrees < -mostDeclination ? -mostDeclination : degrees;
}

// The decimals that resolve a tenth of step.
int decimalsFor(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) return 0;
    return static_cast<int>(std::ceil(-std::log10(step))) + pointerDecimalsOfAPixel;
}

// degrees brought into [0, 360).
double withinATurn(double degrees) {
    double wrapped = std::fmod(degrees, degreesPerTurn);
    if (wrapped < 0.0) wrapped += degreesPerTurn;
    if (wrapped >= degreesPerTurn) wrapped = 0.0;
    return wrapped + 0.0;
}

// width to four significant digits, when that is a width of finite scale
// within 360.
double widthToFourDigits(double width) {
    if (!std::isfinite(width) || !(width > 0.0)) return width;
    const int magnitude = static_cast<int>(std::floor(std::log10(width)));
    const double rounded = roundedTo(width, widthDigits - 1 - magnitude);
    return rounded > 0.0 && rounded <= widestField && std::isfinite(mapScaleFor(rounded)) ? rounded : width;
}

// The altitude moved by degrees: up to the zenith at most, down to the
// horizon at the least, where it was not lower already.
double altitudeMoved(double altitude, double degrees) {
    if (degrees > 0.0) return altitude >= zenithAltitude ? altitude : std::fmin(altitude + degrees, zenithAltitude);
    if (degrees < 0.0) return altitude <= horizonAltitude ? altitude : std::fmax(altitude + degrees, horizonAltitude);
    return altitude;
}

// A view from the ground as a direction faced, and the width of that view
// with the same scale (unrounded).
void asFacing(const GroundAim& aim, double width, GroundAim& facing, double& facingWidth) {
    facing = aim;
    facingWidth = width;
    if (aim.look != GroundLook::zenith) return;
    facing = {GroundLook::facing, southAzimuth, zenithAltitude};
    facingWidth = std::fmin(mapScaleFor(zenithScaleFor(width)), widestField);  // the width of that scale
}

bool turnGroundView(ChartState& state, int across, int up) {
    const double step = state.field.widthDegrees / panSteps;
    if (!std::isfinite(step)) return false;
    GroundAim aim;
    double width = 0.0;
    asFacing(state.ground, state.field.widthDegrees, aim, width);
    const GroundAim before = aim;
    if (across != 0) aim.azimuthDegrees = withinATurn(aim.azimuthDegrees + across * step);
    if (up != 0) aim.altitudeDegrees = altitudeMoved(aim.altitudeDegrees, up * step);
    if (aim.azimuthDegrees == before.azimuthDegrees && aim.altitudeDegrees == before.altitudeDegrees) return false;
    if (state.ground.look == GroundLook::zenith) {
        const double facingWidth = facingWidthOfZenith(state.field.widthDegrees);
        if (!(facingWidth > 0.0) || !std::isfinite(mapScaleFor(facingWidth))) return false;
        state.field.widthDegrees = facingWidth;
    }
    state.ground = aim;
    return true;
}

// The map of geometryOf with nothing hidden below the horizon: a gesture may
// hold a point of the ground.
MapGeometry showingAll(const AimedGeometry& geometryOf, const GroundAim& aim, double width) {
    MapGeometry g = geometryOf(aim, width);
    g.hidesBelowHorizon = false;
    return g;
}

double altitudeWithin(double altitude, double lowest) {
    return altitude > zenithAltitude ? zenithAltitude : altitude < lowest ? lowest : altitude;
}
}  // namespace

KeyMove keyMoveOf(int key) {
    const int upper = upperCase(key);
    for (const KeyBinding& binding : keyBindings) {
        if (binding.key == upper) return binding.move;
    }
    return KeyMove::none;
}

bool panView(ChartState& state, int across, int up) {
    if (state.ground.look != GroundLook::none) return turnGroundView(state, across, up);
    // The equatorial map, east on the left.
    FieldSpec& field = state.field;
    const double step = field.widthDegrees / panSteps;
    const FieldSpec before = field;
    if (across != 0) field.centreRaHours = withinADay(field.centreRaHours - across * step / degreesPerHour);
    if (up != 0) {
        const double dec = field.centreDecDegrees + up * step;
        field.centreDecDegrees = dec > mostDeclination ? mostDeclination : dec < -mostDeclination ? -mostDeclination : dec;
    }
    return field.centreRaHours != before.centreRaHours || field.centreDecDegrees != before.centreDecDegrees;
}

bool zoomView(ChartState& state, double factor) {
    double width = state.field.widthDegrees * factor;
    if (width > widestField) width = widestField;
    if (!(width > 0.0) || !std::isfinite(mapScaleFor(width)) || width == state.field.widthDegrees) return false;
    // Wider than --width takes (a width the dialogue took) is left only towards it.
    if (factor > 1.0 && state.field.widthDegrees >= widestField) return false;
    state.field.widthDegrees = width;
    return true;
}

bool fieldAfterGesture(const FieldSpec& start, double startX, double startY, double x, double y, double zoom,
                       FieldSpec& field) {
    if (!(zoom > 0.0) || !std::isfinite(zoom)) return false;
    const MapGeometry geometry = mapGeometryFor(start);
    // The new centre, where it lies on the map of start: the start point less
    // the point's distance from the centre on the new map, in start's pixels.
    const double centreX = startX - (x - geometry.screenCentreX) / zoom;
    const double centreY = startY - (y - geometry.screenCentreY) / zoom;
    double ra = 0.0;
    double dec = 0.0;
    if (!unproject(geometry, centreX, centreY, ra, dec)) return false;
    field = start;
    setCentre(field, ra, dec);
    double width = start.widthDegrees / zoom;
    if (width > widestField) width = widestField;
    if (!(width > 0.0) || !std::isfinite(mapScaleFor(width))) return false;
    field.widthDegrees = width;
    // The map is not flat: the centre moved by the error that is left, until
    // the sky of the start point lies under (x, y).
    double skyRa = 0.0;
    double skyDec = 0.0;
    if (!unproject(geometry, startX, startY, skyRa, skyDec)) return true;
    for (int round = 0; round < gestureRefinements; ++round) {
        const MapGeometry now = mapGeometryFor(field);
        const Projected p = project(now, skyRa, skyDec);
        const double errorX = x - p.x;
        const double errorY = y - p.y;
        if (!std::isfinite(errorX) || !std::isfinite(errorY) || std::hypot(errorX, errorY) < closeEnoughPixels) break;
        if (!unproject(now, now.screenCentreX - errorX, now.screenCentreY - errorY, ra, dec)) break;
        setCentre(field, ra, dec);
    }
    return true;
}

bool fieldCentredAt(const FieldSpec& field, double x, double y, FieldSpec& centred) {
    const MapGeometry geometry = mapGeometryFor(field);
    return fieldAfterGesture(field, x, y, geometry.screenCentreX, geometry.screenCentreY, 1.0, centred);
}

FieldSpec roundedForPointer(const FieldSpec& field) {
    FieldSpec rounded = field;
    const double pixelDegrees = field.widthDegrees / screenWidth;
    rounded.centreDecDegrees = roundedTo(field.centreDecDegrees, decimalsFor(pixelDegrees));
    rounded.centreRaHours = withinADay(roundedTo(field.centreRaHours, decimalsFor(pixelDegrees / degreesPerHour)));
    rounded.widthDegrees = widthToFourDigits(field.widthDegrees);
    return rounded;
}

double facingWidthOfZenith(double zenithWidthDegrees) {
    GroundAim facing;
    double width = 0.0;
    asFacing({GroundLook::zenith}, zenithWidthDegrees, facing, width);
    return widthToFourDigits(width);
}

bool aimAfterGesture(const AimedGeometry& geometryOf, const GroundAim& start, double startWidth, double startX,
                     double startY, double x, double y, double zoom, GroundAim& aim, double& width) {
    if (!(zoom > 0.0) || !std::isfinite(zoom)) return false;
    const MapGeometry before = showingAll(geometryOf, start, startWidth);
    double ra = 0.0;
    double dec = 0.0;
    double underRa = 0.0;
    double underDec = 0.0;
    if (!unproject(before, startX, startY, ra, dec) || !unproject(before, x, y, underRa, underDec)) return false;
    GroundAim from;
    double fromWidth = 0.0;
    asFacing(start, startWidth, from, fromWidth);
    width = std::fmin(fromWidth / zoom, widestField);
    if (!(width > 0.0) || !std::isfinite(mapScaleFor(width))) return false;
    const double lowest = std::fmin(horizonAltitude, from.altitudeDegrees);
    // First the aim turned by what lies between the two points on the sky, then
    // Newton's steps until the point held lies under (x, y).
    const HorizontalPlace held = horizontalOfTablePlace(before, ra, dec);
    const HorizontalPlace under = horizontalOfTablePlace(before, underRa, underDec);
    const double acrossTurn = std::fmod(held.azimuthDegrees - under.azimuthDegrees + 540.0, degreesPerTurn) - 180.0;
    aim = from;
    aim.azimuthDegrees = withinATurn(from.azimuthDegrees + acrossTurn);
    aim.altitudeDegrees = altitudeWithin(from.altitudeDegrees + held.altitudeDegrees - under.altitudeDegrees, lowest);
    for (int round = 0; round < aimRefinements; ++round) {
        const Projected p = project(showingAll(geometryOf, aim, width), ra, dec);
        const double errorX = x - p.x;
        const double errorY = y - p.y;
        if (!std::isfinite(errorX) || !std::isfinite(errorY) || std::hypot(errorX, errorY) < closeEnoughAimPixels) break;
        GroundAim turned = aim;
        turned.azimuthDegrees += aimDifference;
        GroundAim raised = aim;
        const double rise = aim.altitudeDegrees + aimDifference > zenithAltitude ? -aimDifference : aimDifference;
        raised.altitudeDegrees += rise;
        const Projected byTurn = project(showingAll(geometryOf, turned, width), ra, dec);
        const Projected byRaise = project(showingAll(geometryOf, raised, width), ra, dec);
        const double xa = (byTurn.x - p.x) / aimDifference;
        const double ya = (byTurn.y - p.y) / aimDifference;
        const double xh = (byRaise.x - p.x) / rise;
        const double yh = (byRaise.y - p.y) / rise;
        const double determinant = xa * yh - xh * ya;
        if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12) break;
        double turn = std::clamp((yh * errorX - xh * errorY) / determinant, -longestAimStep, longestAimStep);
        const double raise = std::clamp((xa * errorY - ya * errorX) / determinant, -longestAimStep, longestAimStep);
        const double altitude = aim.altitudeDegrees + raise;
        if (altitude != altitudeWithin(altitude, lowest)) {
            // Held at the zenith or the horizon: the azimuth alone brings the
            // point as near the pointer as it comes.
            const double norm = xa * xa + ya * ya;
            if (!(norm > 1e-12)) break;
            turn = std::clamp((xa * errorX + ya * errorY) / norm, -longestAimStep, longestAimStep);
        }
        aim.azimuthDegrees = withinATurn(aim.azimuthDegrees + turn);
        aim.altitudeDegrees = altitudeWithin(altitude, lowest);
    }
    return std::isfinite(aim.azimuthDegrees) && std::isfinite(aim.altitudeDegrees);
}

bool aimCentredAt(const AimedGeometry& geometryOf, const GroundAim& start, double startWidth, double x, double y,
                  GroundAim& aim, double& width) {
    const MapGeometry before = showingAll(geometryOf, start, startWidth);
    double ra = 0.0;
    double dec = 0.0;
    if (!unproject(before, x, y, ra, dec)) return false;
    GroundAim from;
    asFacing(start, startWidth, from, width);
    const HorizontalPlace at = horizontalOfTablePlace(before, ra, dec);
    aim = {GroundLook::facing, at.azimuthDegrees,
           altitudeWithin(at.altitudeDegrees, std::fmin(horizonAltitude, from.altitudeDegrees))};
    return std::isfinite(aim.azimuthDegrees) && std::isfinite(aim.altitudeDegrees) && std::isfinite(mapScaleFor(width));
}

void roundAimForPointer(GroundAim& aim, double& width) {
    const int decimals = decimalsFor(width / screenWidth);
    aim.azimuthDegrees = withinATurn(roundedTo(aim.azimuthDegrees, decimals));
    aim.altitudeDegrees = roundedTo(aim.altitudeDegrees, decimals) + 0.0;
    width = widthToFourDigits(width);
}
