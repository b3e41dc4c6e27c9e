#include "map/mapLabels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "map/atlasStyle.h"

namespace {
PixelBox around(const MapPoint& point, int reach) {
    return {point.x - reach, point.y - reach, point.x + reach, point.y + reach};
}

int reachOf(const MapObject& object, double starScale) {
    const int screen = object.symbol.reach;
    const int atlas = object.symbol.shape == SymbolShape::dot ? atlasDiscReach(object.magnitude, starScale)
                                                              : atlasPatternReach(screen);
    return std::max(screen, atlas);
}
}  // namespace

std::vector<PixelBox> symbolBoxes(const MapObjects& objects, double starScale) {
    std::vector<PixelBox> boxes;
    // Labels keep clear of every symbol but the least: the fainter stars' dots
    // are too many to keep clear of, and a name without a symbol has none.
    for (const MapObject& object : objects.inDrawingOrder())
        if (object.point.place == MapPlace::drawn && object.symbol.shape != SymbolShape::none &&
            object.kind->avoidedByLabels)
            boxes.push_back(around(object.point, reachOf(object, starScale)));
    return boxes;
}

std::vector<PixelBox> strokeBoxes(std::span<const MapStroke> strokes) {
    std::vector<PixelBox> boxes;
    for (const MapStroke& stroke : strokes)
        forEachStrokePixel(stroke, [&boxes](int x, int y) { boxes.push_back({x, y, x, y}); });
    return boxes;
}

MapLabels planMapLabels(const MapObjects& objects, double magnitudeLimit, std::span<const MapStroke> strokes,
                        double starScale) {
    MapLabels plan;
    plan.symbols = symbolBoxes(objects, starScale);
    plan.lines = strokeBoxes(strokes);
    // Each object drawn that has a name (or its own label); one with a
    // magnitude only within the limit, unless its kind is labelled at any. The
    // bodies are always named; a place without a symbol has its name centred
    // on it.
    for (const int32_t index : objects.inReadingOrder()) {
        const MapObject& object = objects.objects[index];
        const std::string_view text = object.label.empty() ? object.name : object.label;
        if (object.point.place != MapPlace::drawn || text.empty()) continue;
        if (!object.kind->labelledAtAnyMagnitude && !std::isnan(object.magnitude) && !(object.magnitude <= magnitudeLimit))
            continue;
        LabelRequest label{std::string(text), object.point.x, object.point.y, reachOf(object, starScale),
                           object.symbol.colour};
        label.essential = object.kind == &bodyObjects;
        if (object.symbol.shape == SymbolShape::none) label.anchor = LabelAnchor::centred;
        plan.labels.push_back(std::move(label));
    }
    plan.placements = placeLabels(plan.labels, LabelObstacles{plan.symbols, plan.lines, {}}, labelArea);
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
