#pragma once
// The page a chart is printed on (the PDF): its paper and orientation, its
// margins, and where the chart's sheet goes on it, as large as it fits with its
// panel below the map or beside it, whichever gives the larger map.

#include <cstdint>
#include <string_view>

#include "map/chartSheet.h"

enum class Paper : uint8_t { a4, a3, letter, tabloid };

struct PaperChoice {
    Paper paper = Paper::a4;
    bool portrait = false;  // landscape by default
};

// The paper named "a4", "a3", "letter" or "tabloid"; false for another name.
bool paperNamed(std::string_view name, Paper& paper);

// The margin kept clear on every side of the page, in points (1/72 inch): 12 mm.
constexpr double pageMargin = 12.0 * 72.0 / 25.4;

struct PageLayout {
    double width;   // the page in points, as it is read (landscape: the long side across)
    double height;
    PanelPlace panel;
    double scale;   // points per unit of the sheet
    double left;    // the sheet's top left corner on the page, in points from the page's
    double top;
};
// With deepSkyKey, the sheet's panel holds the key to the deep-sky symbols.
PageLayout layoutPage(const PaperChoice& paper, bool deepSkyKey = false);
