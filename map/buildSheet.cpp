#include "map/buildSheet.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "display/font.h"
#include "display/lineColours.h"
#include "map/horizonClip.h"
#include "map/sheetParts.h"

namespace {
// The labels' text: set in the box of the pixels the screen's font inks, its
// baseline on the font's, at about the size the box allows.
constexpr double labelTextSize = 12.0;
constexpr int baselineRow = 11;
// Lines' widths in the chart's units.
constexpr double gridWidth = 0.5;
constexpr double figureWidth = 0.9;
constexpr double eclipticWidth = 0.7;
constexpr double screenLineWidth = 1.0;
constexpr double leaderWidth = 0.6;
constexpr double boundaryWidth = 0.6;
constexpr double outlineWidth = 0.7;
constexpr double frameWidth = 1.2;
// The ring that parts a disc or a symbol from what it touches.
constexpr double discRing = 0.35;
constexpr double symbolBacking = 1.0;

Rgb colourOf(const SheetRequest& request, uint8_t number) {
    if (request.inks.paper || request.palette == nullptr) return request.inks.text;
    return request.palette[number & 0x0F];
}

SheetPoint sheetPoint(const ScreenPoint& p) { return {p.x, p.y * chartRowHeight}; }

// The areas under everything else (the Milky Way's levels), in their order;
// on a map that hides the sky below a horizon, cut to the sky above it, as the
// screen leaves out their pixels below it.
void addAreas(ChartSheet& sheet, const SheetRequest& request) {
    const AtlasInks& inks = request.inks;
    const MapGeometry& geometry = request.state.geometry;
    const bool aboveHorizon = geometry.fromGround && geometry.hidesBelowHorizon;
    for (const MapArea& area : request.objects.areas) {
        SheetArea filled{{},
                         !inks.paper                               ? colourOf(request, area.colour)
                         : area.colour == milkyWayBrightColour ? inks.milkyWayBright
                                                                   : inks.milkyWayFaint};
        AreaRings cut;
        if (aboveHorizon) {
            cut = ringsAboveHorizon(area.rings, geometry);
            if (cut.empty()) continue;  // all of it below the horizon
        }
        const std::span<const std::vector<ScreenPoint>> rings = aboveHorizon ? cut : area.rings;
        filled.rings.reserve(rings.size());
        for (const std::vector<ScreenPoint>& ring : rings) {
            std::vector<SheetPoint>& points = filled.rings.emplace_back();
            points.reserve(ring.size());
            for (const ScreenPoint& p : ring) points.push_back(sheetPoint(p));
        }
        sheet.map.areas.push_back(std::move(filled));
    }
}

void addLines(ChartSheet& sheet, const SheetRequest& request) {
    const AtlasInks& inks = request.inks;
    // The grid lowest, the figures on top.
    for (const SkyLineKind kind :
         {SkyLineKind::grid, SkyLineKind::ecliptic, SkyLineKind::boundary, SkyLineKind::figure, SkyLineKind::horizon}) {
        const Rgb colour = kind == SkyLineKind::grid       ? inks.grid
                           : kind == SkyLineKind::figure   ? inks.figure
                           : kind == SkyLineKind::boundary ? (inks.paper ? inks.boundary : inks.frame)
                           : kind == SkyLineKind::horizon  ? inks.horizon
                                                           : inks.ecliptic;
        const double width = !inks.paper                      ? screenLineWidth
                             : kind == SkyLineKind::grid     ? gridWidth
                             : kind == SkyLineKind::figure   ? figureWidth
                             : kind == SkyLineKind::horizon  ? figureWidth
                             : kind == SkyLineKind::boundary ? boundaryWidth
                                                             : eclipticWidth;
        const bool dashed = kind == SkyLineKind::boundary || (kind == SkyLineKind::ecliptic && inks.paper);
        for (const MapStroke& stroke : request.strokes) {
            if (stroke.kind != kind) continue;
            SheetLine line{{}, width, colour, dashed};
            line.points.reserve(stroke.points.size());
            for (const ScreenPoint& p : stroke.points) line.points.push_back(sheetPoint(p));
            sheet.map.lines.push_back(std::move(line));
        }
    }
}

void addObjects(ChartSheet& sheet, const SheetRequest& request) {
    const AtlasInks& inks = request.inks;
    const MapObjects& objects = request.objects;
    // What lies beyond the stars first, under them: the outlines at their
    // apparent size as lines, the symbols as cells with no backing.
    for (const MapObject& object : objects.inDrawingOrder()) {
        if (object.point.place != MapPlace::drawn || object.symbol.shape != SymbolShape::outline) continue;
        const Rgb colour = colourOf(request, object.symbol.colour);
        for (const std::vector<ScreenPoint>& piece : object.outline) {
            if (piece.size() < 2) continue;
            SheetLine line{{}, outlineWidth, colour, object.dotted};
            line.points.reserve(piece.size());
            for (const ScreenPoint& p : piece) line.points.push_back(sheetPoint(p));
            sheet.map.lines.push_back(std::move(line));
        }
    }
    // The discs, then the symbols over them, as the plotting pass draws the
    // stars and then the bodies: whatever lands on it.
    for (const MapObject& object : objects.inDrawingOrder()) {
        if (object.point.place != MapPlace::drawn || object.symbol.shape != SymbolShape::dot) continue;
        sheet.map.discs.push_back({object.point.exactX, object.point.exactY * chartRowHeight,
                                   atlasStarRadius(object.magnitude, request.starScale),
                                   colourOf(request, object.symbol.colour), discRing, inks.ring});
    }
    for (const MapObject& object : objects.inDrawingOrder()) {
        const int pattern = object.symbol.pattern;
        if (object.point.place != MapPlace::drawn || object.symbol.shape != SymbolShape::pattern || pattern < 0 ||
            pattern >= objects.patternCount)
            continue;
        const BodySymbol& symbol = objects.patterns[pattern];
        if (symbol.count == 0) continue;
        const double x = object.point.exactX, y = object.point.exactY * chartRowHeight;
        // A backing of the sky's colour under the symbol, so that it reads
        // over the stars; none for one under them.
        const bool under = object.kind != nullptr && object.kind->drawnUnderTheStars;
        const double reach = (std::clamp(static_cast<int>(object.symbol.reach), 0, 16) + 0.5) * atlasSymbolScale;
        SheetCells cells{{}, atlasSymbolScale, atlasSymbolScale * chartRowHeight, colourOf(request, object.symbol.colour),
                         {x, y}, under ? 0.0 : reach + symbolBacking, inks.page};
        cells.centres.reserve(static_cast<std::size_t>(symbol.count));
        for (int i = 0; i < symbol.count; ++i)
            cells.centres.push_back({x + symbol.pixels[i].dx * atlasSymbolScale,
                                     y + symbol.pixels[i].dy * atlasSymbolScale * chartRowHeight});
        (under ? sheet.map.cellsUnder : sheet.map.cells).push_back(std::move(cells));
    }
}

// A placed label as text filling the box of the screen font's ink.
SheetText labelText(const std::string& words, const LabelPlacement& at, Rgb colour) {
    SheetText text{words, static_cast<double>(at.box.left), (at.textTop + baselineRow) * chartRowHeight, labelTextSize,
                   colour};
    text.fitWidth = at.box.right - at.box.left + 1;
    return text;
}

void addLabels(ChartSheet& sheet, const SheetRequest& request) {
    if (request.labels != nullptr) {
        const MapLabels& plan = *request.labels;
        for (std::size_t i = 0; i < plan.labels.size() && i < plan.placements.size(); ++i) {
            const LabelPlacement& at = plan.placements[i];
            if (!at.placed) continue;
            // A name centred on its place is an area's (a constellation's).
            const Rgb colour = plan.labels[i].anchor == LabelAnchor::centred ? request.inks.constellation
                                                                             : colourOf(request, plan.labels[i].colour);
            if (at.leader) {
                sheet.map.lines.push_back({{{at.leaderFromX + 0.5, (at.leaderFromY + 0.5) * chartRowHeight},
                                            {at.leaderToX + 0.5, (at.leaderToY + 0.5) * chartRowHeight}},
                                           leaderWidth,
                                           colour});
            }
            sheet.map.texts.push_back(labelText(plan.labels[i].text, at, colour));
        }
    }
    for (const PlacedName& name :
         placeAreaNames(request.areaNames, request.objects, request.labels, request.strokes, request.starScale))
        sheet.map.texts.push_back(labelText(name.text, name.placement, request.inks.constellation));
}

// The name in capitals (the letters of ASCII; others as they are).
std::string capitals(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}
}  // namespace

SheetSize sheetSizeFor(PanelPlace place, bool deepSkyKey) {
    const double width = screenWidth + 2 * sideMargin, height = squareMapHeight + 2 * endMargin;
    if (place == PanelPlace::below)
        return {width, height + panelGap + panelStripHeight + (deepSkyKey ? deepSkyBandHeight : 0.0)};
    return {width + panelGap + panelColumnWidth, height};
}

std::vector<PlacedName> placeAreaNames(std::span<const AreaName> names, const MapObjects& objects,
                                       const MapLabels* plan, std::span<const MapStroke> strokes, double starScale) {
    std::vector<PlacedName> placed;
    if (names.empty()) return placed;
    std::vector<LabelRequest> requests;
    requests.reserve(names.size());
    for (const AreaName& name : names) {
        LabelRequest request{capitals(name.name), name.x, name.y, 0, 0};
        request.anchor = LabelAnchor::centred;
        requests.push_back(std::move(request));
    }
    // What the labels already hold: their boxes and their leaders' pixels.
    std::vector<PixelBox> taken;
    if (plan != nullptr)
        for (const LabelPlacement& at : plan->placements) {
            if (!at.placed) continue;
            taken.push_back(at.box);
            forEachLeaderPixel(at, [&taken](int x, int y) { taken.push_back({x, y, x, y}); });
        }
    // The plan's own obstacles when there is one: the same symbols and lines.
    std::vector<PixelBox> symbols, lines;
    if (plan == nullptr) {
        symbols = symbolBoxes(objects, starScale);
        lines = strokeBoxes(strokes);
    }
    const LabelObstacles obstacles{plan != nullptr ? std::span<const PixelBox>(plan->symbols) : symbols,
                                   plan != nullptr ? std::span<const PixelBox>(plan->lines) : lines, taken};
    const std::vector<LabelPlacement> placements = placeLabels(requests, obstacles, labelArea);
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (placements[i].placed) placed.push_back({requests[i].text, placements[i]});
    return placed;
}

ChartSheet buildChartSheet(const SheetRequest& request) {
    ChartSheet sheet;
    const SheetSize size = sheetSizeFor(request.panel, !deepSkyTypesShown(request.objects).empty());
    sheet.width = size.width;
    sheet.height = size.height;
    sheet.page = request.inks.page;
    sheet.mapLeft = sideMargin;
    sheet.mapTop = endMargin;
    sheet.title = request.facts.empty() ? "NOCTA map" : request.facts[0];
    for (std::size_t i = 1; i < request.facts.size(); ++i)
        sheet.description += (sheet.description.empty() ? "" : ", ") + request.facts[i];

    addAreas(sheet, request);
    addLines(sheet, request);
    addObjects(sheet, request);
    addLabels(sheet, request);
    if (request.state.options.frameLine)
        sheet.around.rects.push_back({sheet.mapLeft, sheet.mapTop, sheet.mapWidth, sheet.mapHeight, request.inks.frame,
                                      request.inks.paper ? frameWidth : screenLineWidth});
    addGridNumbers(sheet, request.strokes, request.state.geometry, request.inks);
    if (request.panel == PanelPlace::below)
        addPanel(sheet, request, sheet.mapLeft, sheet.mapTop + sheet.mapHeight + endMargin + panelGap);
    else
        addPanel(sheet, request, sheet.mapLeft + sheet.mapWidth + sideMargin + panelGap, sheet.mapTop);
    return sheet;
}
