// The vector chart: one circle per star the map plots, at its exact projected
// position; each body's symbol a path of its glyph's cells; valid SVG 1.1 with
// lines, labels and caption, whatever the names hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/bodyGlyphs.h"
#include "map/mapLines.h"
#include "map/mapSvg.h"
#include "map/savedForms.h"
#include "tests/RunProgram.h"
#include "tests/mapFixture.h"
#include "tests/svgCircles.h"

namespace {
using Circle = SvgCircle;
std::vector<Circle> circlesOf(const std::string& svg) { return svgCircles(svg); }

// The search goes on one character after each match, so overlapping matches would count
// separately; the tags and path endings counted here cannot overlap themselves.
int countOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// xmllint's verdict on the chart against the SVG 1.1 DTD (the part of it the
// charts use, found through a catalogue, offline): empty when valid.
std::string validity(const std::string& svg) {
    // Lives only as long as this call; the chart is needed on disk just while xmllint reads it.
    ScratchFolder folder;
    folder.write("map.svg", svg);
    const std::string catalogue = std::string(NOCTA_TEST_DATA) + "/svg-catalog.xml";
    const ProgramResult result = runProgram("/usr/bin/env",
                                            {"XML_CATALOG_FILES=" + catalogue, "xmllint", "--noout", "--nonet",
                                             "--valid", folder.file("map.svg")},
                                            "");
    // Warnings count as invalid too. Returning the report instead of a bool puts xmllint's own
    // words into the message of a failed EXPECT_EQ.
    if (result.exitCode == 0 && result.err.empty()) return "";
    return "exit " + std::to_string(result.exitCode) + ": " + result.err;
}
}  // namespace

TEST(MapSvg, OneCirclePerPlottedStarAtItsExactPosition) {
    MapFixture fixture(12, 22, 2026, 5.5, 0, 60);
    const auto display = drawnMap(fixture);
    const ChartState& state = *fixture.state;
    const std::string svg = mapSvg(SvgChart{state, display->screen, {}, nullptr, {}, false, 1});
    const std::vector<Circle> circles = circlesOf(svg);
    std::vector<Circle> expected;
    for (int16_t slot = firstStarSlot; slot <= state.bodies.lastSlot; ++slot) {
        const Projected p = project(state.geometry, state.bodies.ra[slot], state.bodies.dec[slot]);
        if (p.placement != Placement::onMap) continue;
        const Rgb fill = egaColourRgb(display->screen.palette[state.bodies.colour[slot]]);
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", fill.red, fill.green, fill.blue);
        expected.push_back({p.x, p.y * 480 / 350, svgStarRadius(state.bodies.magnitude[slot]), hex});
    }
    ASSERT_GE(expected.size(), 8u);
    ASSERT_EQ(circles.size(), expected.size());
    for (std::size_t i = 0; i < circles.size(); ++i) {
        EXPECT_NEAR(circles[i].cx, expected[i].cx, 0.001) << i;
        EXPECT_NEAR(circles[i].cy, expected[i].cy, 0.001) << i;
        EXPECT_NEAR(circles[i].r, expected[i].r, 0.001) << i;
        EXPECT_EQ(circles[i].fill, expected[i].fill) << i;
    }
    // Brighter is larger.
    EXPECT_GT(svgStarRadius(-1.4), svgStarRadius(0.5));
    EXPECT_GT(svgStarRadius(0.5), svgStarRadius(4.0));
    EXPECT_GT(svgStarRadius(9.0), 0.0);

    // The bodies on the map, each a path with one cell per glyph pixel over a
    // path of its backing.
    int bodiesOnMap = 0, cells = 0;
    for (int16_t slot = 0; slot < firstStarSlot; ++slot) {
        const Projected p = project(state.geometry, state.bodies.ra[slot], state.bodies.dec[slot]);
        const BodySymbol symbol = bodySymbol(slot, state.moonAge);
        if (p.placement != Placement::onMap || symbol.count == 0) continue;
        ++bodiesOnMap;
        cells += symbol.count;
    }
    EXPECT_EQ(countOf(svgGroup(svg, "bodies"), "<path "), 2 * bodiesOnMap);
    EXPECT_EQ(countOf(svgGroup(svg, "bodies"), "h-1.6z"), cells);
    EXPECT_EQ(validity(svg), "");
}

TEST(MapSvg, ValidWithLinesLabelsCaptionAndPaper) {
    MapFixture fixture(12, 22, 2026, 5.5, 0, 60);
    // Names no XML can hold as they are.
    fixture.names[0].properName = "R&<igel> \"x\"";
    fixture.names[1].properName = std::string("Bell\x01" "a\xff" "trix");
    const auto display = drawnMap(fixture);
    PictureOptions options;
    options.grid = true;
    options.figures = true;
    const std::vector<FigureLine> figures = {{"Ori", {{5.919529, 7.4070}, {5.418851, 6.3497}, {5.533447, -0.2991}}}};
    const auto strokes = strokesOfMap(*fixture.state, options, figures, model1980());
    ASSERT_FALSE(strokes.empty());
    const MapLabels labels = planMapLabels(*fixture.state, fixture.names, 3.0);
    const auto caption = titleBlockLines(*fixture.state, false, "1.1.0");
    for (const bool print : {false, true}) {
        const std::string svg = mapSvg(SvgChart{*fixture.state, display->screen, strokes, &labels, caption, print, 2});
        EXPECT_EQ(validity(svg), "") << svg.substr(0, 2000);
        EXPECT_NE(svg.find("R&amp;&lt;igel&gt; &quot;x&quot;"), std::string::npos);
        EXPECT_NE(svg.find("Bella\xEF\xBF\xBDtrix"), std::string::npos);
        EXPECT_NE(svg.find("width=\"1416\" height=\"1224\" viewBox=\"0 0 708 612\""), std::string::npos);
        EXPECT_GE(countOf(svg, "<polyline "), 10);
        EXPECT_EQ(countOf(svg, "<text "), countOf(svg, "</text>"));
        // Paper: the sky white, the labels black.
        EXPECT_EQ(svg.find("<rect x=\"0\" y=\"0\" width=\"708\" height=\"612\" fill=\"#FFFFFF\"/>") != std::string::npos,
                  print);
        EXPECT_EQ(countOf(svg, "fill=\"#000000\" text-anchor") > 0, print);
    }
}
