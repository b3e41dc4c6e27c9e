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
        if (object.point.place == MapPlace::drawn && object.symbol.shape != SymbolShape::none &&
            object.kind->avoidedByLabels)
            plan.symbols.push_back(around(object.point, object.symbol.reach));
    // Each object drawn that has a name; one with a magnitude only within the
    // limit, unless its kind is labelled at any. A place without a symbol has
    // its name centred on it.
    for (const int32_t index : objects.inReadingOrder()) {
        const MapObject& object = objects.objects[index];
        const std::string_view text = object.label.empty() ? object.name : object.label;
        if (object.point.place != MapPlace::drawn || text.empty()) continue;
        if (!object.kind->labelledAtAnyMagnitude && !std::isnan(object.magnitude) && !(object.magnitude <= magnitudeLimit))
            continue;
        plan.labels.push_back({std::string(text), object.point.x, object.point.y, object.symbol.reach,
                               object.symbol.colour, object.symbol.shape == SymbolShape::none});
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
