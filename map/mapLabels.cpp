/*
 * Chooses which objects of a map get a label and where each one goes. The planning first gathers
 * the obstacles, then fixes the names that belong at their own points, and last has placeLabels
 * fit the others around all of these. In the resulting plan labels and placements run in parallel,
 * entry for entry, so whatever is added to one has to be added to the other. A label that finds no
 * place stays in both lists with placed false.
 */
#include "map/mapLabels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "display/font.h"
#include "driver/unproject.h"
#include "map/atlasStyle.h"

namespace {
// Both edges belong to the box, so a reach of 2 around x = 100 covers 98 to 102, five pixels.
PixelBox around(const MapPoint& point, int reach) {
    return {point.x - reach, point.y - reach, point.x + reach, point.y + reach};
}

int reachOf(const MapObject& object, double starScale) {
    const int screen = object.symbol.reach;
    // A star's disc on a chart grows with its magnitude and starScale, while other shapes are
    // scaled from their reach on the screen.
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
    // A box for each pixel rather than one round the whole stroke: a slanting line then blocks
    // only the pixels it covers, not the rectangle it spans.
    for (const MapStroke& stroke : strokes)
        forEachStrokePixel(stroke, [&boxes](int x, int y) { boxes.push_back({x, y, x, y}); });
    return boxes;
}

MapLabels planMapLabels(const MapObjects& objects, double magnitudeLimit, std::span<const MapStroke> strokes,
                        double starScale, bool namesAsked) {
    MapLabels plan;
    plan.symbols = symbolBoxes(objects, starScale);
    plan.lines = strokeBoxes(strokes);
    // The names written at their points, which the others keep clear of.
    std::vector<PixelBox> fixedBoxes;
    for (const int32_t index : objects.inReadingOrder()) {
        const MapObject& object = objects.objects[index];
        if (!object.kind->namedAtItsPoint || object.point.place != MapPlace::drawn || object.name.empty()) continue;
        const std::string text(object.name);
        LabelPlacement at;
        at.textLeft = object.point.x - textWidth(text) / 2;
        at.textTop = object.point.y - fontCellHeight / 2;
        at.box = labelBox(text, at.textLeft, at.textTop);
        // These names are tested against the area alone, not against symbols, lines or each other.
        // One that does not fit is still listed, but adds no box for the others to avoid.
        at.placed = boxInside(at.box, labelArea);
        plan.labels.push_back({text, object.point.x, object.point.y, 0, object.symbol.colour});
        plan.placements.push_back(at);
        if (at.placed) fixedBoxes.push_back(at.box);
    }
    // Each other object drawn that has a name (or its own label); one with a
    // magnitude only within the limit, unless its kind is labelled at any. The
    // bodies are always named; a place without a symbol has its name centred
    // on it.
    std::vector<LabelRequest> named;
    for (const int32_t index : objects.inReadingOrder()) {
        const MapObject& object = objects.objects[index];
        // With namesAsked false nothing passes here, and the plan holds only the names fixed
        // above.
        if (!namesAsked || object.kind->namedAtItsPoint) continue;
        const std::string_view text = object.label.empty() ? object.name : object.label;
        if (object.point.place != MapPlace::drawn || text.empty()) continue;
        // An object without a magnitude has not-a-number there and passes. With a limit of 4.0 a
        // star of 4.0 is labelled and one of 4.1 is not.
        if (!object.kind->labelledAtAnyMagnitude && !std::isnan(object.magnitude) && !(object.magnitude <= magnitudeLimit))
            continue;
        LabelRequest label{std::string(text), object.point.x, object.point.y, reachOf(object, starScale),
                           object.symbol.colour};
        // The kind is compared by address: it has to be the bodyObjects object itself, not an
        // equal copy.
        label.essential = object.kind == &bodyObjects;
        if (object.symbol.shape == SymbolShape::none) label.anchor = LabelAnchor::centred;
        named.push_back(std::move(label));
    }
    const std::vector<LabelPlacement> placed =
        placeLabels(named, LabelObstacles{plan.symbols, plan.lines, fixedBoxes}, labelArea);
    // Both lists are extended in the same order, behind the fixed names, which keeps each label
    // and its placement at the same index.
    plan.labels.insert(plan.labels.end(), named.begin(), named.end());
    plan.placements.insert(plan.placements.end(), placed.begin(), placed.end());
    return plan;
}

void keepLabelsAboveHorizon(MapLabels& plan, const MapGeometry& geometry) {
    if (!geometry.hidesBelowHorizon) return;
    const auto above = [&geometry](int x, int y) {
        double ra = 0.0, dec = 0.0;
        // Sines are compared instead of angles, as the sine rises steadily from -90 to 90 degrees
        // of altitude. A pixel that unproject cannot turn into a place in the sky counts as below.
        return unproject(geometry, x, y, ra, dec) && sinAltitudeOf(geometry, ra, dec) >= geometry.sinHorizon;
    };
    for (LabelPlacement& at : plan.placements) {
        const PixelBox& b = at.box;
        // One corner of the text's box below the horizon is enough to drop the label. Only placed
        // is cleared; erasing the entry would shift the placements against the labels.
        if (at.placed && !(above(b.left, b.top) && above(b.right, b.top) && above(b.left, b.bottom) &&
                           above(b.right, b.bottom)))
            at.placed = false;
    }
}

MapLabels planMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit) {
    MapObjects objects;
    buildMapObjects(objects, state, names);
    // Relies on the defaults of the declaration: no strokes to avoid, the default star scale, and
    // names asked for.
    return planMapLabels(objects, magnitudeLimit);
}

void drawMapLabels(const ChartState& state, std::span<const NamedStar> names, double magnitudeLimit, Screen& screen) {
    const MapLabels plan = planMapLabels(state, names, magnitudeLimit);
    drawLabels(screen, plan.labels, plan.placements);
}
