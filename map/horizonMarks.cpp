// The horizon's cardinal points as objects of a map seen from a place.
#include <cmath>

#include "display/lineColours.h"
#include "driver/projection.h"
#include "map/mapObjects.h"
#include "map/placeOnMap.h"

namespace {
struct CardinalPoint {
    const char* name;
    double azimuthDegrees;
};
constexpr CardinalPoint cardinalPoints[] = {{"N", 0.0}, {"E", 90.0}, {"S", 180.0}, {"W", 270.0}};

// A letter's centre lies this far above the horizon on the screen, in pixels,
// found by climbing its azimuth in steps of altitude, no higher than the
// deepest: half a cell of the font and a gap.
constexpr double letterInsetPixels = 9.0;
constexpr double insetStepDegrees = 0.25;
constexpr double deepestInsetDegrees = 45.0;
}  // namespace

void addHorizonMarks(MapObjects& objects, const ChartState& state) {
    MapGeometry open = state.geometry;
    open.hidesBelowHorizon = false;
    const double horizonDegrees = std::asin(open.sinHorizon) * units::radiansToDegrees;
    for (int i = 0; i < static_cast<int>(std::size(cardinalPoints)); ++i) {
        const CardinalPoint& point = cardinalPoints[i];
        const TablePlace onHorizon = tablePlaceOfHorizontal(open, horizonDegrees, point.azimuthDegrees);
        const Projected line = project(open, onHorizon.ra, onHorizon.dec);
        if (!std::isfinite(line.x) || !std::isfinite(line.y)) continue;
        TablePlace at = onHorizon;
        Projected p = line;
        for (double rise = insetStepDegrees; rise <= deepestInsetDegrees; rise += insetStepDegrees) {
            at = tablePlaceOfHorizontal(open, horizonDegrees + rise, point.azimuthDegrees);
            p = project(open, at.ra, at.dec);
            if (!(std::hypot(p.x - line.x, p.y - line.y) < letterInsetPixels)) break;
        }
        MapObject mark;
        mark.kind = &horizonMarkObjects;
        mark.raHours = reducedIntoTurn(at.ra / units::hoursToRadians, units::hoursPerTurn);
        mark.decDegrees = at.dec * units::radiansToDegrees;
        mark.point.distanceDegrees = std::nan("");
        if (p.placement == Placement::onMap) {
            mark.point = {MapPlace::drawn, p.pixelX, p.pixelY, p.x, p.y, std::nan("")};
        }
        mark.symbol = {SymbolShape::none, horizonMarkColour, 0, -1};
        mark.name = point.name;
        mark.rank = i;
        addMapObject(objects, mark);
    }
}
