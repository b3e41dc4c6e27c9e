#include "map/mapLabels.h"

#include <algorithm>

#include "display/bodyGlyphs.h"

namespace {
// How far the symbols reach from their centre pixel.
constexpr int bodyReach = 2;
constexpr int saturnReach = 3;
constexpr int16_t saturnSlot = 5;
// Star dots reach two pixels across below this magnitude, one below the next.
constexpr double widestDotMagnitude = 0.5;
constexpr double wideDotMagnitude = 4.0;

int starReach(double magnitude) {
    if (magnitude < widestDotMagnitude) return 2;
    if (magnitude < wideDotMagnitude) return 1;
    return 0;
}

PixelBox around(const MapPoint& point, int reach) {
    return {point.x - reach, point.y - reach, point.x + reach, point.y + reach};
}
}  // namespace

MapLabels planMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit) {
    MapLabels plan;
    const BodyTable& bodies = state.bodies;
    const int16_t lastSlot = std::min(bodies.lastSlot, highestSlot);
    for (int16_t slot = 0; slot <= lastSlot; ++slot) {
        const MapPoint point = locateSlot(state, slot);
        if (point.place != MapPlace::drawn) continue;
        const int reach = slot < firstStarSlot ? (slot == saturnSlot ? saturnReach : bodyReach)
                                               : starReach(bodies.magnitude[slot]);
        plan.symbols.push_back(around(point, reach));
    }
    for (const int16_t slot : bodyListOrder) {
        const MapPoint point = locateSlot(state, slot);
        if (point.place != MapPlace::drawn) continue;
        plan.labels.push_back({bodyName(slot), point.x, point.y, slot == saturnSlot ? saturnReach : bodyReach,
                               bodySymbol(slot, state.moonAge).colour});
    }
    for (const auto& entry : namedStarsOnMap(state, names)) {
        const int16_t slot = entry.star->slot;
        if (entry.star->properName.empty() || !(bodies.magnitude[slot] <= magnitudeLimit)) continue;
        const auto colour = static_cast<uint8_t>(bodies.colour[slot] & 0x0F);
        plan.labels.push_back({entry.star->properName, entry.point.x, entry.point.y,
                               starReach(bodies.magnitude[slot]), colour});
    }
    plan.placements = placeLabels(plan.labels, plan.symbols, labelArea);
    return plan;
}

void drawMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit, Screen& screen) {
    const MapLabels plan = planMapLabels(state, names, magnitudeLimit);
    drawLabels(screen, plan.labels, plan.placements);
}
