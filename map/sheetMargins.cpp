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
    const double whole = axis == GridAxis::rightAscension ? 24.0 : 90.0;
    const long long seconds = std::llround(std::clamp(std::fabs(value), 0.0, whole) * 3600.0) % (mostSeconds + 1);
    const long long first = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (axis == GridAxis::rightAscension) {
        const long long hours = first % 24;
        if (minutes == 0 && rest == 0) return printed("%lldh", hours);
        if (rest == 0) return printed("%lldh%02lldm", hours, minutes);
        return printed("%lldh%02lldm%02llds", hours, minutes, rest);
    }
    const char* sign = value < 0 && seconds != 0 ? "-" : value > 0 && seconds != 0 ? "+" : "";
    if (minutes == 0 && rest == 0) return printed("%s%lld°", sign, first);
    if (rest == 0) return printed("%s%lld°%lld′", sign, first, minutes);
    return printed("%s%lld°%lld′%lld″", sign, first, minutes, rest);
}

void addGridNumbers(ChartSheet& sheet, std::span<const MapStroke> strokes, const AtlasInks& inks) {
    std::vector<Taken> taken[sideCount];
    const double size = marginTextSize;
    for (const MapStroke& stroke : strokes) {
        if (stroke.kind != SkyLineKind::grid || stroke.axis == GridAxis::none || stroke.points.size() < 2) continue;
        const std::string text = gridNumberText(stroke.axis, stroke.value);
        if (text.empty()) continue;
        const double width = estimatedWidth(text, size);
        for (const ScreenPoint& end : {stroke.points.front(), stroke.points.back()}) {
            Side side;
            if (end.x <= atEdge) side = left;
            else if (end.x >= screenWidth - atEdge) side = right;
            else if (end.y <= atEdge) side = top;
            else if (end.y >= screenHeight - atEdge) side = bottom;
            else continue;
            const double x = sheet.mapLeft + end.x;
            const double y = sheet.mapTop + end.y * chartRowHeight;
            SheetText number{text, x, y, size, inks.text};
            double from, to;
            if (side == left || side == right) {
                // Beside the frame, centred on the line's row.
                number.baseline = y + 0.35 * size;
                number.x = side == left ? sheet.mapLeft - numberGap : sheet.mapLeft + sheet.mapWidth + numberGap;
                number.anchor = side == left ? TextAnchor::end : TextAnchor::start;
                from = y - 0.5 * size;
                to = y + 0.5 * size;
            } else {
                number.anchor = TextAnchor::middle;
                number.baseline = side == top ? sheet.mapTop - numberGap
                                              : sheet.mapTop + sheet.mapHeight + numberGap + 0.75 * size;
                from = x - width / 2;
                to = x + width / 2;
            }
            bool clear = true;
            for (const Taken& other : taken[side])
                if (from < other.to + numberSpacing && other.from < to + numberSpacing) clear = false;
            if (!clear) continue;
            taken[side].push_back({from, to});
            sheet.around.texts.push_back(std::move(number));
        }
    }
}
