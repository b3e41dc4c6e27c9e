#include "map/mapLabels.h"

#include <cmath>
#include <string>

namespace {
PixelBox around(const MapPoint& point, int reach) {
    return {point.x - reach, point.y - reach, point.x + reach, point.y + reach};
}
}  // namespace

MapLabels planMapLabels(const MapObjects& objects, double magnitudeLimit) {
    MapLabels plan;
    for (const MapObject& object : objects.inDrawingOrder())
        if (object.point.place == MapPlace::drawn) plan.symbols.push_back(around(object.point, object.symbol.reach));
    // Each object drawn that has a name; one with a magnitude only within the limit.
    for (const int16_t index : objects.inReadingOrder()) {
        const MapObject& object = objects.objects[index];
        if (object.point.place != MapPlace::drawn || object.name.empty()) continue;
        if (!std::isnan(object.magnitude) && !(object.magnitude <= magnitudeLimit)) continue;
        plan.labels.push_back({std::string(object.name), object.point.x, object.point.y, object.symbol.reach,
                               object.symbol.colour});
    }
    plan.placements = placeLabels(plan.labels, plan.symbols, labelArea);
    return plan;
}

MapLabels planMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit) {
    MapObjects objects;
    buildMapObjects(objects, state, names);
    return planMapLabels(objects, magnitudeLimit);
}

void drawMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit, Screen& screen) {
    const MapLabels plan = planMapLabels(state, names, magnitudeLimit);
    drawLabels(screen, plan.labels, plan.placements);
}
