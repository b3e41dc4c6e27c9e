#include <algorithm>
#include <cmath>
#include <vector>

#include "display/font.h"
#include "driver/projection.h"
#include "map/mapText.h"
#include "map/sheetParts.h"

namespace {
// A stroke's end this close to an edge of the screen meets it, in screen pixels.
constexpr double atEdge = 0.01;
// The gap between the frame and a number, and between two numbers on a side.
constexpr double numberGap = 3.0;
constexpr double numberSpacing = 2.0;
constexpr long long mostSeconds = 360LL * 3600LL;

enum Side { left, right, top, bottom, sideCount };

struct Taken {
    double from;
    double to;
};
}  // namespace

double estimatedWidth(const std::string& text, double size) { return textCells(text) * averageAdvance * size; }

std::string gridNumberText(GridAxis axis, double value) {
    if (!std::isfinite(value) || axis == GridAxis::none) return "";
    const bool altAz = axis == GridAxis::altitude || axis == GridAxis::azimuth;
    const double whole = axis == GridAxis::rightAscension ? 24.0 : axis == GridAxis::azimuth ? 360.0 : 90.0;
    long long seconds = std::llround(std::clamp(std::fabs(value), 0.0, whole) * 3600.0);
    if (axis == GridAxis::azimuth) seconds %= 360LL * 3600LL;
    seconds %= mostSeconds + 1;
    const long long first = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (axis == GridAxis::rightAscension) {
        const long long hours = first % 24;
        if (minutes == 0 && rest == 0) return printed("%lldh", hours);
        if (rest == 0) return printed("%lldh%02lldm", hours, minutes);
        return printed("%lldh%02lldm%02llds", hours, minutes, rest);
    }
    // Altitudes on the grid lie above the horizon and azimuths go round from
    // north: neither takes a sign.
    const char* sign = altAz || seconds == 0 ? "" : value < 0 ? "-" : "+";
    if (minutes == 0 && rest == 0) return printed("%s%lld°", sign, first);
    if (rest == 0) return printed("%s%lld°%lld′", sign, first, minutes);
    return printed("%s%lld°%lld′%lld″", sign, first, minutes, rest);
}

namespace {
// The numbers already set on each side of the frame and inside it, so that
// none is set over another.
struct NumberRoom {
    std::vector<Taken> sides[sideCount];
    std::vector<SheetRect> inside;  // in the map's units
};

bool clearOf(const std::vector<Taken>& taken, double from, double to) {
    for (const Taken& other : taken)
        if (from < other.to + numberSpacing && other.from < to + numberSpacing) return false;
    return true;
}

// The number text at (x, y) of the map's units on the frame's side, outside
// it: beside the frame centred on the line's row, or above or below it
// centred on its column; left out where it would touch one before it.
void addOnSide(ChartSheet& sheet, NumberRoom& room, Side side, double x, double y, const std::string& text,
               const AtlasInks& inks) {
    const double size = marginTextSize;
    const double width = estimatedWidth(text, size);
    x += sheet.mapLeft;
    y += sheet.mapTop;
    SheetText number{text, x, y, size, inks.text};
    double from, to;
    if (side == left || side == right) {
        number.baseline = y + 0.35 * size;
        number.x = side == left ? sheet.mapLeft - numberGap : sheet.mapLeft + sheet.mapWidth + numberGap;
        number.anchor = side == left ? TextAnchor::end : TextAnchor::start;
        from = y - 0.5 * size;
        to = y + 0.5 * size;
    } else {
        number.anchor = TextAnchor::middle;
        number.baseline =
            side == top ? sheet.mapTop - numberGap : sheet.mapTop + sheet.mapHeight + numberGap + 0.75 * size;
        from = x - width / 2;
        to = x + width / 2;
    }
    if (!clearOf(room.sides[side], from, to)) return;
    room.sides[side].push_back({from, to});
    sheet.around.texts.push_back(std::move(number));
}

// The side of the frame a stroke's end meets, or sideCount for none.
Side sideAt(const ScreenPoint& end) {
    if (end.x <= atEdge) return left;
    if (end.x >= screenWidth - atEdge) return right;
    if (end.y <= atEdge) return top;
    if (end.y >= screenHeight - atEdge) return bottom;
    return sideCount;
}

// A line of azimuth starts on the horizon: where a map seen from a place puts
// the point of altitude 0 at that azimuth, in screen pixels, this close to its end.
constexpr double onHorizon = 0.01;
// A number at the horizon lies this far beyond the line's end, in the map's
// units: clear of the horizon's own line, drawn a little lower.
constexpr double horizonGap = 4.5;

bool startsOnHorizon(const MapGeometry& geometry, double azimuthDegrees, const ScreenPoint& end) {
    const TablePlace place = tablePlaceOfHorizontal(geometry, 0.0, azimuthDegrees);
    MapGeometry open = geometry;
    open.hidesBelowHorizon = false;
    const Projected p = project(open, place.ra, place.dec);
    return std::fabs(p.x - end.x) <= onHorizon && std::fabs(p.y - end.y) <= onHorizon;
}

bool overlaps(const SheetRect& a, const SheetRect& b) {
    return a.x < b.x + b.width + numberSpacing && b.x < a.x + a.width + numberSpacing &&
           a.y < b.y + b.height + numberSpacing && b.y < a.y + a.height + numberSpacing;
}

// The number of a line of azimuth where it stands on the horizon, on the
// hidden sky just beyond its end, along the line (end is on the horizon,
// next the line's next point): inside the frame, or in the margin above or
// below it where the number would reach past the frame's top or bottom.
void addAtHorizon(ChartSheet& sheet, NumberRoom& room, const ScreenPoint& end, const ScreenPoint& next,
                  const std::string& text, const AtlasInks& inks) {
    const double size = marginTextSize;
    const double width = estimatedWidth(text, size), height = 0.75 * size;
    const double x = end.x, y = end.y * chartRowHeight;
    double dx = x - next.x, dy = y - next.y * chartRowHeight;
    const double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) return;
    dx /= length;
    dy /= length;
    // Far enough along that the text's box clears the end by the gap.
    const double away = horizonGap + std::fabs(dx) * width / 2 + std::fabs(dy) * height / 2;
    double cx = x + dx * away;
    const double cy = y + dy * away;
    // Past the top or the bottom of the frame (the north and south of a
    // whole sky): in the margin there, level with the line's end; past a side,
    // moved in along the edge.
    if (cy - height / 2 < numberGap || cy + height / 2 > sheet.mapHeight - numberGap) {
        addOnSide(sheet, room, cy < sheet.mapHeight / 2 ? top : bottom, x, y, text, inks);
        return;
    }
    const double least = numberGap + width / 2, most = sheet.mapWidth - numberGap - width / 2;
    if (!(least <= most)) return;
    cx = std::clamp(cx, least, most);
    const SheetRect box{cx - width / 2, cy - height / 2, width, height, inks.text};
    for (const SheetRect& other : room.inside)
        if (overlaps(box, other)) return;
    room.inside.push_back(box);
    SheetText number{text, cx, cy + 0.35 * size, size, inks.text, TextAnchor::middle};
    sheet.map.texts.push_back(std::move(number));
}
}  // namespace

void addGridNumbers(ChartSheet& sheet, std::span<const MapStroke> strokes, const MapGeometry& geometry,
                    const AtlasInks& inks) {
    NumberRoom room;
    // Below the horizon of a map that hides it nothing is drawn: the lines of
    // azimuth are numbered there too, as round a planisphere's rim.
    const bool atHorizon = geometry.fromGround && geometry.hidesBelowHorizon;
    for (const MapStroke& stroke : strokes) {
        if (stroke.kind != SkyLineKind::grid || stroke.axis == GridAxis::none || stroke.points.size() < 2) continue;
        const std::string text = gridNumberText(stroke.axis, stroke.value);
        if (text.empty()) continue;
        for (const bool first : {true, false}) {
            const ScreenPoint& end = first ? stroke.points.front() : stroke.points.back();
            const Side side = sideAt(end);
            if (side != sideCount) {
                // Seen from a place both are degrees: each has sides of its
                // own, the altitudes left and right, the azimuths above and below.
                if (stroke.axis == GridAxis::altitude && (side == top || side == bottom)) continue;
                if (stroke.axis == GridAxis::azimuth && (side == left || side == right)) continue;
                addOnSide(sheet, room, side, end.x, end.y * chartRowHeight, text, inks);
            } else if (first && atHorizon && stroke.axis == GridAxis::azimuth &&
                       startsOnHorizon(geometry, stroke.value, end)) {
                addAtHorizon(sheet, room, end, stroke.points[1], text, inks);
            }
        }
    }
}
