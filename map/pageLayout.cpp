#include "map/pageLayout.h"

#include <algorithm>

#include "map/buildSheet.h"

namespace {
struct PaperSize {
    const char* name;
    double shortSide;  // points
    double longSide;
};
// ISO 216 in millimetres turned into points, and the two North American sizes in inches.
constexpr double pointsPerMillimetre = 72.0 / 25.4;
constexpr PaperSize papers[] = {
    {"a4", 210 * pointsPerMillimetre, 297 * pointsPerMillimetre},
    {"a3", 297 * pointsPerMillimetre, 420 * pointsPerMillimetre},
    {"letter", 8.5 * 72, 11 * 72},
    {"tabloid", 11 * 72, 17 * 72},
};
}  // namespace

bool paperNamed(std::string_view name, Paper& paper) {
    for (std::size_t i = 0; i < std::size(papers); ++i)
        if (name == papers[i].name) {
            paper = static_cast<Paper>(i);
            return true;
        }
    return false;
}

PageLayout layoutPage(const PaperChoice& paper, bool deepSkyKey) {
    const PaperSize& size = papers[static_cast<std::size_t>(paper.paper) % std::size(papers)];
    PageLayout page{};
    page.width = paper.portrait ? size.shortSide : size.longSide;
    page.height = paper.portrait ? size.longSide : size.shortSide;
    const double roomAcross = page.width - 2 * pageMargin, roomDown = page.height - 2 * pageMargin;
    // The sheet's map is 4:3 at every size: the larger scale gives the larger map.
    double best = -1;
    for (const PanelPlace place : {PanelPlace::beside, PanelPlace::below}) {
        const SheetSize sheet = sheetSizeFor(place, deepSkyKey);
        const double scale = std::min(roomAcross / sheet.width, roomDown / sheet.height);
        if (scale <= best) continue;
        best = scale;
        page.panel = place;
        page.scale = scale;
        page.left = (page.width - sheet.width * scale) / 2;
        page.top = (page.height - sheet.height * scale) / 2;
    }
    return page;
}
