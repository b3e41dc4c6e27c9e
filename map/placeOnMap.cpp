#include "map/placeOnMap.h"

#include <algorithm>
#include <cmath>

#include "driver/projection.h"
#include "ephemeris/units.h"

namespace {
using units::degreesToRadians;
using units::hoursPerTurn;
using units::hoursToRadians;
using units::radiansToDegrees;
constexpr double quarterTurnDegrees = 90.0;

// The angle between the slot and the field centre, in degrees. The table's
// right ascensions are in its own radians (hours x hoursToRadians) for stars,
// bodies and centre alike, so they are turned back into hours first.
double distanceFromCentre(const ChartState& state, int16_t slot) {
    const double raHours = state.bodies.ra[slot] / hoursToRadians;
    const double centreHours = state.field.centreRaHours;
    const double deltaRa = (raHours - centreHours) * (units::pi / 12.0);
    const double dec = state.bodies.dec[slot];
    const double centreDec = degreesToRadians * state.field.centreDecDegrees;
    const double cosine =
        std::sin(dec) * std::sin(centreDec) + std::cos(dec) * std::cos(centreDec) * std::cos(deltaRa);
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * radiansToDegrees;
}
}  // namespace

MapPoint locateSlot(const ChartState& state, int16_t slot) {
    MapPoint point;
    if (slot < 0 || slot > highestSlot) {
        point.distanceDegrees = std::nan("");
        return point;
    }
    point.distanceDegrees = distanceFromCentre(state, slot);
    const Projected p = project(state.geometry, state.bodies.ra[slot], state.bodies.dec[slot]);
    if (p.placement == Placement::onMap) {
        point.place = MapPlace::drawn;
        point.x = p.pixelX;
        point.y = p.pixelY;
        point.exactX = p.x;
        point.exactY = p.y;
    } else if (p.placement == Placement::belowHorizon) {
        point.place = MapPlace::belowHorizon;
    } else if (point.distanceDegrees > quarterTurnDegrees) {
        point.place = MapPlace::otherHalf;
    }
    return point;
}

double reducedIntoTurn(double value, double turn) {
    if (!std::isfinite(value)) return value;
    double r = std::fmod(value, turn);
    if (r < 0) r += turn;
    if (r >= turn) r -= turn;
    return r;
}

double slotRaHours(const BodyTable& bodies, int16_t slot) {
    return reducedIntoTurn(bodies.ra[slot] / hoursToRadians, hoursPerTurn);
}

double slotDecDegrees(const BodyTable& bodies, int16_t slot) { return bodies.dec[slot] / degreesToRadians; }
