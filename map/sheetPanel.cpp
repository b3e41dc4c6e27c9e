#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "display/bodyGlyphs.h"
#include "driver/projection.h"
#include "ephemeris/units.h"
#include "map/deepSkyLayer.h"
#include "map/mapText.h"
#include "map/sheetParts.h"
#include "names/skyNames.h"

// The key's deep-sky types: those drawn on the map, in the order of their kinds.
std::vector<DeepSkyType> deepSkyTypesShown(const MapObjects& objects) {
    constexpr int typeCount = static_cast<int>(DeepSkyType::asterism) + 1;
    bool shown[typeCount] = {};
    for (const MapObject& object : objects.inDrawingOrder()) {
        if (object.kind == nullptr || !object.kind->typeAndSize || object.type == nullptr ||
            object.point.place != MapPlace::drawn)
            continue;
        for (int t = 0; t < typeCount; ++t)
            if (std::string_view(object.type) == deepSkyTypeName(static_cast<DeepSkyType>(t))) shown[t] = true;
    }
    std::vector<DeepSkyType> types;
    for (int t = 0; t < typeCount; ++t)
        if (shown[t]) types.push_back(static_cast<DeepSkyType>(t));
    return types;
}

namespace {
// The blocks of the panel, each of a fixed size in the sheet's units, so that
// every chart of a run has the same layout.
constexpr double padding = 6.0;
constexpr double blockGap = 12.0;
constexpr double headingDrop = 10.0;  // from a block's top to its heading's baseline
constexpr double lineStep = 11.0;
constexpr double titleWidth = 178.0;
constexpr double titleHeight = 58.0;
constexpr double magnitudeWidth = 150.0;
constexpr double magnitudeHeight = 80.0;
constexpr double bodiesWidth = 150.0;
constexpr double bodiesHeight = 80.0;
// The key's symbols a little smaller than the chart's, so that the tallest
// (seven rows of cells) keeps within its row.
constexpr double deepSkyKeyScale = 1.2;
constexpr double deepSkyRowStep = 13.0;
constexpr int deepSkyBandColumns = 4;  // the key's columns in the band below the map
constexpr double compassWidth = 110.0;
constexpr double compassHeight = 80.0;
// The magnitudes the scale shows, brightest first, and the least room each disc takes.
constexpr double scaleMagnitudes[] = {-1, 0, 1, 2, 3, 4, 5, 6};
// With the fainter stars of --stars on the map, on to theirs.
constexpr double fainterScaleMagnitudes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// True when the map draws a star fainter than the discs' faintest magnitude.
bool fainterStarsDrawn(const MapObjects& objects) {
    for (const MapObject& object : objects.inDrawingOrder())
        if (object.point.place == MapPlace::drawn && object.symbol.shape == SymbolShape::dot &&
            object.magnitude > faintestDiscMagnitude)
            return true;
    return false;
}
constexpr double leastDiscSpacing = 18.0;
constexpr double bodyRowStep = 13.0;
constexpr int bodyRows = 5;
constexpr double compassArrow = 24.0;
constexpr double arrowHead = 5.0;
constexpr double longestScaleBar = 96.0;

struct Block {
    double width;
    double height;
};

SheetText text(const std::string& words, double x, double baseline, double size, Rgb colour,
               TextAnchor anchor = TextAnchor::start, TextWeight weight = TextWeight::regular) {
    return {words, x, baseline, size, colour, anchor, weight};
}

void heading(ChartSheet& sheet, const char* words, double x, double y, const AtlasInks& inks) {
    sheet.around.texts.push_back(text(words, x, y + headingDrop, panelHeadingSize, inks.text, TextAnchor::start,
                                      TextWeight::bold));
}

void titleBlock(ChartSheet& sheet, const SheetRequest& request, double x, double y) {
    const AtlasInks& inks = request.inks;
    for (std::size_t i = 0; i < request.facts.size(); ++i) {
        if (i == 0) {
            sheet.around.texts.push_back(text(request.facts[0], x, y + 12.0, titleSize, inks.text, TextAnchor::start,
                                              TextWeight::bold));
            continue;
        }
        sheet.around.texts.push_back(
            text(request.facts[i], x, y + 12.0 + static_cast<double>(i) * lineStep + 2.0, panelTextSize, inks.text));
    }
}

void magnitudeScale(ChartSheet& sheet, const SheetRequest& request, double x, double y) {
    const AtlasInks& inks = request.inks;
    heading(sheet, "Magnitude", x, y, inks);
    const std::span<const double> magnitudes =
        fainterStarsDrawn(request.objects) ? std::span<const double>(fainterScaleMagnitudes) : scaleMagnitudes;
    const double largest = atlasStarRadius(magnitudes[0], request.starScale);
    // The longer scale closer, so that it fits whole at the usual sizes.
    const double least = std::min(leastDiscSpacing, magnitudeWidth / static_cast<double>(magnitudes.size()));
    const double spacing = std::max(least, 2 * largest + 4);
    // Every magnitude when there is room, else every other one.
    const int count = static_cast<int>(magnitudes.size());
    const int stride = spacing * count <= magnitudeWidth ? 1 : spacing * ((count + 1) / 2) <= magnitudeWidth ? 2 : 4;
    const double centreY = y + headingDrop + 6 + std::min(largest, magnitudeHeight / 2 - 12);
    double at = x + spacing / 2;
    for (int i = 0; i < count; i += stride, at += spacing) {
        const double magnitude = magnitudes[static_cast<std::size_t>(i)];
        SheetDisc disc{at, centreY, atlasStarRadius(magnitude, request.starScale), inks.paper ? inks.text : Rgb{0xFF, 0xFF, 0xFF}};
        sheet.around.discs.push_back(disc);
        sheet.around.texts.push_back(
            text(printed("%.0f", magnitude), at, centreY + std::min(largest, 30.0) + 10, panelTextSize, inks.text,
                 TextAnchor::middle));
    }
}

void bodySymbols(ChartSheet& sheet, const SheetRequest& request, double x, double y) {
    const AtlasInks& inks = request.inks;
    heading(sheet, "Sun, Moon and planets", x, y, inks);
    int shown = 0;
    for (const int32_t index : request.objects.inReadingOrder()) {
        const MapObject& object = request.objects.objects[index];
        if (object.kind != &bodyObjects || object.point.place != MapPlace::drawn) continue;
        const int pattern = object.symbol.pattern;
        if (pattern < 0 || pattern >= request.objects.patternCount) continue;
        const BodySymbol& symbol = request.objects.patterns[pattern];
        const int column = shown / bodyRows, row = shown % bodyRows;
        if (column >= 2) break;
        ++shown;
        const double cx = x + 8 + column * (bodiesWidth / 2), cy = y + headingDrop + 10 + row * bodyRowStep;
        SheetCells cells{{}, atlasSymbolScale, atlasSymbolScale * chartRowHeight,
                         inks.paper ? inks.text
                         : request.palette != nullptr ? request.palette[object.symbol.colour & 0x0F]
                                                      : inks.text,
                         {cx, cy}};
        for (int i = 0; i < symbol.count; ++i)
            cells.centres.push_back({cx + symbol.pixels[i].dx * atlasSymbolScale,
                                     cy + symbol.pixels[i].dy * atlasSymbolScale * chartRowHeight});
        sheet.around.cells.push_back(std::move(cells));
        sheet.around.texts.push_back(text(std::string(object.name), cx + 10, cy + 3, panelTextSize, inks.text));
    }
    if (shown == 0)
        sheet.around.texts.push_back(text("none on this map", x, y + headingDrop + 13, panelTextSize, inks.text));
}

// The type's name as the key writes it: its first letter a capital.
std::string keyName(DeepSkyType type) {
    std::string name = deepSkyTypeName(type);
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// The key to the deep-sky symbols on the map, each type's least symbol as the
// chart draws it (a little smaller), with its name: in columns across a band (below the map) or
// down one column (beside it).
void deepSkyKey(ChartSheet& sheet, const SheetRequest& request, std::span<const DeepSkyType> types, double x,
                double y, bool across) {
    const AtlasInks& inks = request.inks;
    heading(sheet, "Deep-sky objects", x, y, inks);
    const Rgb colour = inks.paper || request.palette == nullptr ? inks.text : request.palette[deepSkyColour & 0x0F];
    const int rows = across ? (static_cast<int>(types.size()) + deepSkyBandColumns - 1) / deepSkyBandColumns
                            : static_cast<int>(types.size());
    const double columnWidth = sheet.mapWidth / deepSkyBandColumns;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const int column = across ? static_cast<int>(i) / rows : 0, row = across ? static_cast<int>(i) % rows
                                                                                 : static_cast<int>(i);
        const double cx = x + 10 + column * columnWidth, cy = y + headingDrop + 10 + row * deepSkyRowStep;
        SheetCells cells{{}, deepSkyKeyScale, deepSkyKeyScale * chartRowHeight, colour, {cx, cy}};
        for (const SymbolPixel& pixel : deepSkySymbol(types[i]))
            cells.centres.push_back(
                {cx + pixel.dx * deepSkyKeyScale, cy + pixel.dy * deepSkyKeyScale * chartRowHeight});
        sheet.around.cells.push_back(std::move(cells));
        sheet.around.texts.push_back(text(keyName(types[i]), cx + 12, cy + 3, panelTextSize, inks.text));
    }
}

void arrow(ChartSheet& sheet, SheetPoint from, SheetPoint direction, const char* letter, const AtlasInks& inks) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) return;
    const SheetPoint tip{from.x + direction.x * compassArrow, from.y + direction.y * compassArrow};
    sheet.around.lines.push_back({{from, tip}, 1.0, inks.text});
    // The head: two strokes back from the tip, 30° either side.
    const double c = std::cos(units::pi / 6), s = std::sin(units::pi / 6);
    for (const double side : {1.0, -1.0}) {
        const double bx = -direction.x * c + side * direction.y * s;
        const double by = -direction.y * c - side * direction.x * s;
        sheet.around.lines.push_back({{tip, {tip.x + bx * arrowHead, tip.y + by * arrowHead}}, 1.0, inks.text});
    }
    const double away = compassArrow + 7;
    sheet.around.texts.push_back(text(letter, from.x + direction.x * away, from.y + direction.y * away + 3.0,
                                      panelTextSize, inks.text, TextAnchor::middle, TextWeight::bold));
}

void compassAndScale(ChartSheet& sheet, const SheetRequest& request, double x, double y) {
    const AtlasInks& inks = request.inks;
    const MapGeometry& geometry = request.state.geometry;
    const Compass compass = compassAt(geometry);
    const SheetPoint origin{x + compassWidth / 2, y + 40};
    arrow(sheet, origin, compass.north, "N", inks);
    arrow(sheet, origin, compass.east, "E", inks);
    const ScaleBar bar = scaleBarFor(unitsPerDegree(geometry), longestScaleBar);
    if (bar.length <= 0) return;
    const double barY = y + compassHeight - 4;
    const double left = x + (compassWidth - bar.length) / 2, right = left + bar.length;
    sheet.around.lines.push_back({{{left, barY - 3}, {left, barY}, {right, barY}, {right, barY - 3}}, 1.0, inks.text});
    sheet.around.texts.push_back(
        text(bar.text, (left + right) / 2, barY - 3, panelTextSize, inks.text, TextAnchor::middle));
}
}  // namespace

Compass compassAt(const MapGeometry& shown) {
    // A centre below the horizon of a map that hides it still has its directions.
    MapGeometry geometry = shown;
    geometry.hidesBelowHorizon = false;
    const double nan = std::nan("");
    Compass compass{{nan, nan}, {nan, nan}};
    const double ra = geometry.centreRa;
    const double dec = std::atan2(geometry.sinCentreDec, geometry.cosCentreDec);
    const Projected centre = project(geometry, ra, dec);
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return compass;
    // A small step, well within any field the map can have.
    constexpr double step = 1e-5;
    auto towards = [&](double toRa, double toDec) {
        const Projected p = project(geometry, toRa, toDec);
        const double dx = p.x - centre.x, dy = (p.y - centre.y) * chartRowHeight;
        const double length = std::hypot(dx, dy);
        if (!std::isfinite(length) || length <= 0) return SheetPoint{nan, nan};
        return SheetPoint{dx / length, dy / length};
    };
    if (dec + step < units::halfPi) compass.north = towards(ra, dec + step);
    if (std::cos(dec) > 1e-6) compass.east = towards(ra + step / std::cos(dec), dec);
    return compass;
}

double unitsPerDegree(const MapGeometry& geometry) {
    // A point theta from the centre lands scale x tan(theta / 2) pixels across
    // from it: scale / 2 pixels a radian there.
    return std::fabs(geometry.scale) / 2 * units::degreesToRadians;
}

ScaleBar scaleBarFor(double perDegree, double longest) {
    struct Step {
        double degrees;
        const char* text;
    };
    static constexpr Step steps[] = {
        {90, "90°"},         {60, "60°"},          {45, "45°"},          {30, "30°"},        {20, "20°"},
        {15, "15°"},         {10, "10°"},          {5, "5°"},            {2, "2°"},          {1, "1°"},
        {30.0 / 60, "30′"},  {20.0 / 60, "20′"},   {10.0 / 60, "10′"},   {5.0 / 60, "5′"},   {2.0 / 60, "2′"},
        {1.0 / 60, "1′"},    {30.0 / 3600, "30″"}, {10.0 / 3600, "10″"}, {5.0 / 3600, "5″"}, {1.0 / 3600, "1″"},
    };
    if (!(perDegree > 0) || !std::isfinite(perDegree) || !(longest > 0)) return {0, ""};
    for (const Step& step : steps)
        if (step.degrees * perDegree <= longest) return {step.degrees * perDegree, step.text};
    return {0, ""};
}

void addPanel(ChartSheet& sheet, const SheetRequest& request, double left, double top) {
    const bool below = request.panel == PanelPlace::below;
    const std::vector<DeepSkyType> types = deepSkyTypesShown(request.objects);
    const double width = below ? sheet.mapWidth : panelColumnWidth;
    const double height = below ? panelStripHeight + (types.empty() ? 0.0 : deepSkyBandHeight) : sheet.mapHeight;
    // On paper the panel is ruled off from the margins.
    if (request.inks.paper) sheet.around.rects.push_back({left, top, width, height, request.inks.grid, 0.5});
    double x = left + padding, y = top + padding;
    auto next = [&](const Block& block) {
        if (below) x += block.width + blockGap;
        else y += block.height + blockGap;
    };
    if (!request.facts.empty()) {
        titleBlock(sheet, request, x, y);
        next({titleWidth, titleHeight});
    }
    magnitudeScale(sheet, request, x, y);
    next({magnitudeWidth, magnitudeHeight});
    bodySymbols(sheet, request, x, y);
    next({bodiesWidth, bodiesHeight});
    if (!types.empty() && !below) {
        deepSkyKey(sheet, request, types, x, y, false);
        next({panelColumnWidth, headingDrop + static_cast<double>(types.size()) * deepSkyRowStep});
    }
    compassAndScale(sheet, request, x, y);
    // Below the map the key has a band of its own under the other blocks.
    if (!types.empty() && below) deepSkyKey(sheet, request, types, left + padding, top + panelStripHeight - 4, true);
}
