// The saved charts' sheet: discs sized by magnitude on the page's scale, the
// page laid out for the paper asked, the grid's numbers, the compass and the
// scale, and a sheet whose panel and margins cover no star.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "driver/unproject.h"
#include "map/buildSheet.h"
#include "map/mapLines.h"
#include "map/pageLayout.h"
#include "map/savedForms.h"
#include "map/sheetParts.h"
#include "tests/mapFixture.h"

namespace {
bool inside(double x, double y, double left, double top, double width, double height) {
    return x >= left && x <= left + width && y >= top && y <= top + height;
}
}  // namespace

// Brighter is strictly larger from the brightest bound to the faintest, class
// by class as the screen's dots and the legend part them; the factor scales
// every disc; what cannot be read is drawn as the faintest.
TEST(ChartSheet, DiscSizesFollowMagnitudeStrictly) {
    // The screen's classes (below 0.5, 0.5 to 1.4, 1.5 to 2.2, 2.3 to 2.9,
    // 3.0 to 3.9, 4.0 and fainter) and the scale's whole magnitudes.
    const double classes[] = {-1.5, -1.4, -1, 0, 0.5, 1, 1.5, 2, 2.3, 3, 4, 5, 5.2, 6, 6.5};
    for (std::size_t i = 1; i < std::size(classes); ++i) {
        EXPECT_GT(atlasStarRadius(classes[i - 1], 1), atlasStarRadius(classes[i], 1)) << classes[i];
        EXPECT_GT(atlasDiscReach(classes[i - 1], 1), atlasDiscReach(classes[i], 1) - 1) << classes[i];
    }
    EXPECT_DOUBLE_EQ(atlasStarRadius(-1.5, 1), brightestDiscRadius);
    EXPECT_DOUBLE_EQ(atlasStarRadius(6.5, 1), faintestDiscRadius);
    // The brightest clearly the largest, the faintest still a dot on paper.
    EXPECT_GT(atlasStarRadius(-1.4, 1), 4 * atlasStarRadius(5.2, 1));
    EXPECT_GE(atlasStarRadius(5.2, 1), 0.5);
    for (const double m : {-1.0, 2.0, 5.0}) {
        EXPECT_DOUBLE_EQ(atlasStarRadius(m, 2), 2 * atlasStarRadius(m, 1));
        EXPECT_DOUBLE_EQ(atlasStarRadius(m, 100), largestStarScale * atlasStarRadius(m, 1));
        EXPECT_DOUBLE_EQ(atlasStarRadius(m, std::nan("")), atlasStarRadius(m, 1));
    }
    EXPECT_DOUBLE_EQ(atlasStarRadius(-30, 1), brightestDiscRadius);
    EXPECT_DOUBLE_EQ(atlasStarRadius(std::nan(""), 1), faintestDiscRadius);
    EXPECT_DOUBLE_EQ(atlasStarRadius(std::numeric_limits<double>::infinity(), 1), faintestDiscRadius);
    // Symbols grow with the scale of the cells.
    EXPECT_GT(atlasPatternReach(2), 2);
    EXPECT_GT(atlasPatternReach(3), atlasPatternReach(2));
}

// Each paper in each orientation: the page's size in points, the sheet within
// its margins and centred, and the larger of the two ways to lay it out.
TEST(ChartSheet, PagesHoldTheLargestChart) {
    struct Case {
        const char* paper;
        bool portrait;
        double width, height;
    };
    const Case cases[] = {
        {"a4", false, 841.89, 595.28},   {"a4", true, 595.28, 841.89},   {"a3", false, 1190.55, 841.89},
        {"a3", true, 841.89, 1190.55},   {"letter", false, 792, 612},    {"letter", true, 612, 792},
        {"tabloid", false, 1224, 792},   {"tabloid", true, 792, 1224},
    };
    // With the key to the deep-sky symbols too, which the strip below the map grows for.
    for (const bool key : {false, true}) {
        for (const Case& c : cases) {
            PaperChoice choice;
            ASSERT_TRUE(paperNamed(c.paper, choice.paper)) << c.paper;
            choice.portrait = c.portrait;
            const PageLayout page = layoutPage(choice, key);
            SCOPED_TRACE(std::string(c.paper) + (c.portrait ? " portrait" : " landscape") + (key ? ", the key" : ""));
            EXPECT_NEAR(page.width, c.width, 0.01);
            EXPECT_NEAR(page.height, c.height, 0.01);
            const SheetSize sheet = sheetSizeFor(page.panel, key);
            EXPECT_GE(page.left, pageMargin - 1e-9);
            EXPECT_GE(page.top, pageMargin - 1e-9);
            EXPECT_NEAR(page.left * 2 + sheet.width * page.scale, page.width, 1e-6);
            EXPECT_NEAR(page.top * 2 + sheet.height * page.scale, page.height, 1e-6);
            // Touching the margins one way or the other.
            EXPECT_TRUE(std::fabs(page.left - pageMargin) < 1e-6 || std::fabs(page.top - pageMargin) < 1e-6);
            for (const PanelPlace other : {PanelPlace::below, PanelPlace::beside}) {
                const SheetSize size = sheetSizeFor(other, key);
                const double scale =
                    std::min((page.width - 2 * pageMargin) / size.width, (page.height - 2 * pageMargin) / size.height);
                EXPECT_LE(scale, page.scale + 1e-12);
            }
            // The map keeps its 4:3 and is no small part of the page.
            EXPECT_GT(640 * page.scale, 0.6 * std::min(page.width, page.height));
        }
    }
    EXPECT_GT(sheetSizeFor(PanelPlace::below, true).height, sheetSizeFor(PanelPlace::below).height);
    EXPECT_EQ(sheetSizeFor(PanelPlace::beside, true).height, sheetSizeFor(PanelPlace::beside).height);
    // Landscape puts the panel beside the map, portrait below it.
    EXPECT_EQ(layoutPage({Paper::a4, false}).panel, PanelPlace::beside);
    EXPECT_EQ(layoutPage({Paper::a4, true}).panel, PanelPlace::below);
    Paper paper = Paper::a3;
    EXPECT_FALSE(paperNamed("A4", paper));
    EXPECT_FALSE(paperNamed("", paper));
    EXPECT_EQ(paper, Paper::a3);
}

TEST(ChartSheet, GridNumbersScaleAndCompass) {
    struct NumberCase {
        GridAxis axis;
        double value;
        const char* text;
    };
    const NumberCase numbers[] = {
        {GridAxis::rightAscension, 5, "5h"},        {GridAxis::rightAscension, 5.5, "5h30m"},
        {GridAxis::rightAscension, 0.0125, "0h00m45s"}, {GridAxis::rightAscension, 23.999999, "0h"},
        {GridAxis::declination, 30, "+30°"},         {GridAxis::declination, -7.5, "-7°30′"},
        {GridAxis::declination, 0, "0°"},            {GridAxis::declination, 1.0 / 240, "+0°0′15″"},
        {GridAxis::declination, std::nan(""), ""},   {GridAxis::none, 3, ""},
        {GridAxis::declination, 1e300, "+90°"},
        // Seen from a place: altitudes and azimuths, neither with a sign.
        {GridAxis::altitude, 30, "30°"},             {GridAxis::altitude, 7.5, "7°30′"},
        {GridAxis::azimuth, 0, "0°"},                {GridAxis::azimuth, 135, "135°"},
        {GridAxis::azimuth, 307.5, "307°30′"},        {GridAxis::azimuth, 359.9999999, "0°"},
        {GridAxis::azimuth, std::nan(""), ""},
    };
    for (const NumberCase& c : numbers) EXPECT_EQ(gridNumberText(c.axis, c.value), c.text) << c.value;

    // The longest round bar within the room: 10° at 8 units a degree in 96.
    EXPECT_EQ(scaleBarFor(8, 96).text, "10°");
    EXPECT_DOUBLE_EQ(scaleBarFor(8, 96).length, 80);
    EXPECT_EQ(scaleBarFor(1, 96).text, "90°");
    EXPECT_EQ(scaleBarFor(200, 96).text, "20′");
    EXPECT_EQ(scaleBarFor(std::nan(""), 96).length, 0);
    EXPECT_EQ(scaleBarFor(0, 96).length, 0);

    // On the equator north is up and east to the left; at the pole north is no
    // direction of the map.
    const Compass equator = compassAt(mapGeometryFor({6, 0, 60}));
    EXPECT_NEAR(equator.north.x, 0, 1e-6);
    EXPECT_NEAR(equator.north.y, -1, 1e-6);
    EXPECT_NEAR(equator.east.x, -1, 1e-6);
    EXPECT_NEAR(equator.east.y, 0, 1e-6);
    const Compass pole = compassAt(mapGeometryFor({0, 90, 60}));
    EXPECT_FALSE(std::isfinite(pole.north.x));
    EXPECT_FALSE(std::isfinite(pole.east.x));
    // The scale at the centre: 60° across a 640-pixel map, a little more than
    // 640 / 60 units a degree at its middle less.
    const double perDegree = unitsPerDegree(mapGeometryFor({6, 0, 60}));
    EXPECT_GT(perDegree, 9.0);
    EXPECT_LT(perDegree, 640.0 / 60);
}

// A chart for paper: every star a black disc at its exact place, the frame
// black, the grid numbered outside it, the panel and the numbers clear of the
// map (so of every star), the labels where the plan put them and the
// constellations' names clear of them.
TEST(ChartSheet, PaperSheetOfAMap) {
    MapFixture fixture(12, 22, 2026, 5.5, 0, 60);
    fixture.state->options.frameLine = true;
    MapObjects objects;
    buildMapObjects(objects, *fixture.state, fixture.names);
    PictureOptions options;
    options.grid = true;
    options.figures = true;
    const std::vector<FigureLine> figures = {{"Ori", {{5.919529, 7.4070}, {5.418851, 6.3497}, {5.533447, -0.2991}}}};
    const auto strokes = strokesOfMap(*fixture.state, options, figures, model1980());
    const MapLabels labels = planMapLabels(objects, 3.0, strokes, 1.0);
    const std::vector<AreaName> names = {{"Orion", 320, 175}, {"Monoceros", 120, 170}};
    const auto facts = titleBlockLines(*fixture.state, false, "1.1.0");
    for (const PanelPlace place : {PanelPlace::below, PanelPlace::beside}) {
        const SheetRequest request{*fixture.state, objects, strokes, &labels, names, facts, paperInks, nullptr, 1.0,
                                   place};
        const ChartSheet sheet = buildChartSheet(request);
        const SheetSize size = sheetSizeFor(place);
        EXPECT_EQ(sheet.width, size.width);
        EXPECT_EQ(sheet.height, size.height);
        EXPECT_EQ(sheet.page, (Rgb{0xFF, 0xFF, 0xFF}));
        int stars = 0;
        for (const MapObject& object : objects.inDrawingOrder()) {
            if (object.point.place != MapPlace::drawn || object.symbol.shape != SymbolShape::dot) continue;
            const SheetDisc& disc = sheet.map.discs[static_cast<std::size_t>(stars++)];
            EXPECT_DOUBLE_EQ(disc.x, object.point.exactX);
            EXPECT_DOUBLE_EQ(disc.y, object.point.exactY * chartRowHeight);
            EXPECT_DOUBLE_EQ(disc.radius, atlasStarRadius(object.magnitude, 1.0));
            EXPECT_EQ(disc.fill, (Rgb{0, 0, 0})) << "darker than the page";
        }
        EXPECT_EQ(static_cast<std::size_t>(stars), sheet.map.discs.size());
        EXPECT_GE(stars, 8);
        // The frame: the first of what is round the map, black.
        ASSERT_FALSE(sheet.around.rects.empty());
        const SheetRect& frame = sheet.around.rects[0];
        EXPECT_EQ(frame.colour, (Rgb{0, 0, 0}));
        EXPECT_GT(frame.strokeWidth, 0);
        EXPECT_EQ(frame.x, sheet.mapLeft);
        EXPECT_EQ(frame.width, 640);
        // Nothing round the map is drawn on it.
        int numbers = 0;
        for (const SheetText& text : sheet.around.texts) {
            EXPECT_FALSE(inside(text.x, text.baseline, sheet.mapLeft, sheet.mapTop, 640, 480)) << text.text;
            EXPECT_TRUE(inside(text.x, text.baseline, 0, 0, sheet.width, sheet.height)) << text.text;
            numbers += text.text == "+10°" || text.text == "6h";
        }
        EXPECT_GE(numbers, 2);
        for (const SheetDisc& disc : sheet.around.discs)
            EXPECT_FALSE(inside(disc.x, disc.y, sheet.mapLeft - disc.radius, sheet.mapTop - disc.radius,
                                640 + 2 * disc.radius, 480 + 2 * disc.radius));
        // The title block's facts and the compass.
        std::string words;
        for (const SheetText& text : sheet.around.texts) words += text.text + "|";
        for (const char* fact : {"NOCTA sky chart|", "12/22/2026 18:00 UT|", "1980 model, NOCTA 1.1.0|", "N|", "E|",
                                 "Magnitude|"})
            EXPECT_NE(words.find(fact), std::string::npos) << fact << " in " << words;
        // The labels where the plan put them, then the names clear of them.
        std::size_t label = 0;
        for (std::size_t i = 0; i < labels.labels.size(); ++i) {
            if (!labels.placements[i].placed) continue;
            ASSERT_LT(label, sheet.map.texts.size());
            const SheetText& text = sheet.map.texts[label++];
            EXPECT_EQ(text.text, labels.labels[i].text);
            EXPECT_EQ(text.x, labels.placements[i].box.left);
            EXPECT_EQ(text.fitWidth, labels.placements[i].box.right - labels.placements[i].box.left + 1);
        }
        EXPECT_GE(label, 3u);
        EXPECT_GT(sheet.map.texts.size(), label) << "a constellation named";
        for (; label < sheet.map.texts.size(); ++label) {
            const SheetText& name = sheet.map.texts[label];
            EXPECT_TRUE(name.text == "ORION" || name.text == "MONOCEROS") << name.text;
            EXPECT_EQ(name.colour, paperInks.constellation);
            for (std::size_t i = 0; i < labels.labels.size(); ++i) {
                const PixelBox& b = labels.placements[i].box;
                if (!labels.placements[i].placed) continue;
                const bool apart = name.x + name.fitWidth <= b.left || name.x > b.right ||
                                   name.baseline < b.top * chartRowHeight || name.baseline - 12 > (b.bottom + 1) * chartRowHeight;
                EXPECT_TRUE(apart) << name.text << " on " << labels.labels[i].text;
            }
        }
    }
}

namespace {
// Berlin's sky at a local sidereal time of 4 h, the horizon where the program
// draws it (apparent 0 under the standard refraction).
constexpr HorizonSpec berlinSky{4.0, 52.5, -0.5667};

// The sine of the altitude of the sky under a point of the map's units.
double sinAltitudeAt(const MapGeometry& geometry, double x, double y) {
    double ra = 0, dec = 0;
    MapGeometry open = geometry;
    open.hidesBelowHorizon = false;
    if (!unproject(open, x, y / chartRowHeight, ra, dec)) return std::nan("");
    return sinAltitudeOf(geometry, ra, dec);
}
}  // namespace

// The views from the ground number their grid in altitude and azimuth: the
// altitudes beside the frame, the azimuths above and below it and where they
// rise from the horizon, on the hidden sky below it; each number is its
// line's value.
TEST(ChartSheet, GroundViewsAreNumberedInAltitudeAndAzimuth) {
    struct View {
        const char* name;
        FieldSpec field;
        bool zenith;
        int leastSides;    // altitudes on each of the left and right
        int leastHorizon;  // azimuths along the horizon
    };
    const View views[] = {
        {"facing south", {0, 0, 90}, false, 2, 3},
        {"zenith", {berlinSky.zenithRaHours, berlinSky.latitudeDegrees, 180}, true, 0, 8},
    };
    for (const View& view : views) {
        MapFixture fixture(12, 22, 2026, 5.5, 0, 60);
        FieldSpec field = view.field;
        if (!view.zenith) {
            // 30° up in the south: on the meridian, at the declination
            // 30° - (90° - 52.5°).
            field.centreRaHours = berlinSky.zenithRaHours;
            field.centreDecDegrees = 30.0 - (90.0 - berlinSky.latitudeDegrees);
        }
        fixture.state->field = field;
        MapGeometry geometry =
            groundGeometryFor(field, berlinSky, view.zenith ? 0.0 : zenithUpTurnDegrees(field, berlinSky), true);
        if (view.zenith) geometry.scale = zenithScaleFor(field.widthDegrees);
        fixture.state->geometry = geometry;
        MapObjects objects;
        buildMapObjects(objects, *fixture.state, fixture.names);
        PictureOptions options;
        options.grid = true;
        options.altAzGrid = true;
        options.horizon = true;
        const auto strokes = strokesOfMap(*fixture.state, options, {}, model1980());
        std::vector<std::string> altitudes, azimuths;
        for (const MapStroke& stroke : strokes) {
            if (stroke.axis == GridAxis::altitude) altitudes.push_back(gridNumberText(stroke.axis, stroke.value));
            if (stroke.axis == GridAxis::azimuth) azimuths.push_back(gridNumberText(stroke.axis, stroke.value));
        }
        const auto isOne = [](const std::vector<std::string>& texts, const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        const SheetRequest request{*fixture.state, objects, strokes, nullptr, {}, {}, paperInks, nullptr, 1.0,
                                   PanelPlace::below};
        const ChartSheet sheet = buildChartSheet(request);
        int left = 0, right = 0, above = 0, below = 0;
        for (const SheetText& text : sheet.around.texts) {
            if (text.size != marginTextSize) continue;
            const bool beside = text.x < sheet.mapLeft || text.x > sheet.mapLeft + sheet.mapWidth;
            if (beside) {
                EXPECT_TRUE(isOne(altitudes, text.text)) << view.name << ": " << text.text << " beside the frame";
                (text.x < sheet.mapLeft ? left : right) += 1;
            } else {
                EXPECT_TRUE(isOne(azimuths, text.text)) << view.name << ": " << text.text << " above or below";
                EXPECT_FALSE(text.baseline > sheet.mapTop && text.baseline < sheet.mapTop + sheet.mapHeight)
                    << text.text;
                (text.baseline < sheet.mapTop ? above : below) += 1;
            }
        }
        EXPECT_GE(left, view.leastSides) << view.name;
        EXPECT_GE(right, view.leastSides) << view.name;
        EXPECT_GE(above, 1) << view.name;
        if (view.zenith) {
            EXPECT_GE(below, 1) << view.name << ": the south at the foot";
        }
        // Along the horizon: azimuths, each on the sky the map hides.
        int atHorizon = 0;
        for (const SheetText& text : sheet.map.texts) {
            if (text.size != marginTextSize) continue;
            ++atHorizon;
            EXPECT_TRUE(isOne(azimuths, text.text)) << view.name << ": " << text.text;
            EXPECT_LT(sinAltitudeAt(geometry, text.x, text.baseline - 0.35 * text.size), geometry.sinHorizon)
                << view.name << ": " << text.text << " below the horizon";
            EXPECT_TRUE(text.x > 0 && text.x < sheet.mapWidth && text.baseline > 0 && text.baseline < sheet.mapHeight);
        }
        EXPECT_GE(atHorizon, view.leastHorizon) << view.name;
        // The facing view's foot is the horizon's south, where 180° stands.
        if (!view.zenith) {
            bool south = false;
            for (const SheetText& text : sheet.map.texts) south = south || text.text == "180°";
            EXPECT_TRUE(south);
        }
    }
}
