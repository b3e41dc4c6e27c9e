#include "driver/mapMoves.h"

#include <cmath>

#include "display/MapMove.h"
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
constexpr double widestField = 360.0;     // degrees, as --width takes
constexpr double pixelsAcross = 640.0;    // the screen's width, in pixels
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
}  // namespace

KeyMove keyMoveOf(int key) {
    const int upper = upperCase(key);
    for (const KeyBinding& binding : keyBindings) {
        if (binding.key == upper) return binding.move;
    }
    return KeyMove::none;
}

bool panView(ChartState& state, int across, int up) {
    // The equatorial map, east on the left. The views from the ground turn
    // their azimuth and altitude here instead, as one more kind of view.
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
    const double pixelDegrees = field.widthDegrees / pixelsAcross;
    rounded.centreDecDegrees = roundedTo(field.centreDecDegrees, decimalsFor(pixelDegrees));
    rounded.centreRaHours = withinADay(roundedTo(field.centreRaHours, decimalsFor(pixelDegrees / degreesPerHour)));
    if (std::isfinite(field.widthDegrees) && field.widthDegrees > 0.0) {
        const int magnitude = static_cast<int>(std::floor(std::log10(field.widthDegrees)));
        const double width = roundedTo(field.widthDegrees, widthDigits - 1 - magnitude);
        if (width > 0.0 && width <= widestField && std::isfinite(mapScaleFor(width))) rounded.widthDegrees = width;
    }
    return rounded;
}
