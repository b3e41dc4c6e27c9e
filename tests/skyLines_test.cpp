// Lines under the stars: the grid's equator on an equatorial field is the
// screen's middle row; every stroke stays on the screen; a line that runs round
// the back of the sky draws nothing across the map; figure arcs end on their
// stars; the grid's spacing follows the width; FIGURES.DAT lines are read or
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "map/skyLines.h"
#include "ephemeris/units.h"
#include "names/figures.h"

namespace {
constexpr double degree = units::degreesToRadians;
constexpr double hour = units::hoursToRadians;

std::vector<MapStroke> gridOf(const FieldSpec& field) {
    SkyLineRequest request;
    request.grid = true;
    request.obliquity = 23.44 * degree;
    return mapStrokes(mapGeometryFor(field), field, request);
}

std::vector<MapStroke> figuresOf(const FieldSpec& field, const std::vector<SkyPolyline>& lines) {
    SkyLineRequest request;
    request.figures = true;
    request.figureLines = lines;
    return mapStrokes(mapGeometryFor(field), field, request);
}

std::set<std::pair<int, int>> pixelsOf(const std::vector<MapStroke>& strokes, SkyLineKind kind) {
    std::set<std::pair<int, int>> pixels;
    for (const MapStroke& stroke : strokes)
        if (stroke.kind == kind) forEachStrokePixel(stroke, [&](int x, int y) { pixels.insert({x, y}); });
    return pixels;
}

// The position theta from the centre of an equatorial field at ra0, towards
// position angle phi (0 north, 90 east).
SkyPoint awayFrom(double ra0, double theta, double phi) {
    const double dec = std::asin(std::cos(phi) * std::sin(theta));
    const double ra = ra0 + std::atan2(std::sin(phi) * std::sin(theta), std::cos(theta));
    return {ra, dec};
}
}  // namespace

TEST(SkyLines, EquatorOfAnEquatorialFieldIsTheMiddleRow) {
    for (const double width : {2.0, 30.0, 90.0, 200.0, 360.0}) {
        const auto strokes = gridOf({6.0, 0.0, width});
        const auto grid = pixelsOf(strokes, SkyLineKind::grid);
        for (int x = 0; x < screenWidth; ++x) EXPECT_TRUE(grid.count({x, 175})) << "width " << width << ", x " << x;
        // Nothing else of the grid runs along the rows beside it, but the
        // meridians crossing them.
        int beside = 0;
        for (int x = 0; x < screenWidth; ++x) beside += grid.count({x, 174}) + grid.count({x, 176});
        EXPECT_LT(beside, 2 * 40) << "width " << width;
    }
}

TEST(SkyLines, EveryStrokeStaysOnTheScreen) {
    int strokes = 0;
    for (const double dec : {-90.0, -60.0, -5.0, 0.0, 33.3, 89.99, 90.0, 120.0})
        for (const double width : {0.05, 1.0, 45.0, 90.0, 180.0, 360.0, -90.0, 5000.0})
            for (const double ra : {0.0, 5.5, 23.99}) {
                SkyLineRequest request;
                request.grid = true;
                request.obliquity = 23.44 * degree;
                const FieldSpec field{ra, dec, width};
                for (const MapStroke& stroke : mapStrokes(mapGeometryFor(field), field, request)) {
                    ++strokes;
                    ASSERT_GE(stroke.points.size(), 2u);
                    for (const ScreenPoint& p : stroke.points) {
                        ASSERT_TRUE(p.x >= 0 && p.x <= screenWidth && p.y >= 0 && p.y <= screenHeight)
                            << ra << " h " << dec << "° " << width << "°: " << p.x << ", " << p.y;
                    }
                }
            }
    EXPECT_GT(strokes, 500);
    // A field the projection cannot give draws nothing.
    for (const double width : {0.0, std::nan("")}) EXPECT_TRUE(gridOf({0.0, 0.0, width}).empty());
    // Centres so far round that a grid line's number plus one rounds back to
    // itself, and fields too narrow for any spacing: every one ends.
    for (const double ra : {1e20, -1e20, 1e300})
        for (const double width : {0.0, 1e-12, 1e-300}) {
            for (const MapStroke& stroke : gridOf({ra, 45.0, width}))
                for (const ScreenPoint& p : stroke.points) EXPECT_TRUE(p.x >= 0 && p.x <= screenWidth) << ra;
        }
}

TEST(SkyLines, NoLineAcrossTheMapFromBehindTheSky) {
    // Arcs between two points 170° from the centre on opposite sides: the
    // short way round runs through the point opposite the centre, where the
    // projection goes to infinity. Their ends project far off on either side,
    // and a chord between them would cross the whole map.
    for (const double width : {90.0, 360.0}) {
        const std::vector<SkyPolyline> behind = {
            {awayFrom(6 * hour, 170 * degree, 0), awayFrom(6 * hour, 170 * degree, units::pi)},
            {awayFrom(6 * hour, 170 * degree, units::halfPi), awayFrom(6 * hour, 170 * degree, -units::halfPi)},
            {awayFrom(6 * hour, 179.9 * degree, 1.0), awayFrom(6 * hour, 179.9 * degree, 1.0 + units::pi)},
        };
        EXPECT_TRUE(figuresOf({6.0, 0.0, width}, behind).empty()) << width;
    }
    // The same arc the long way round passes the centre: a line through it.
    std::vector<SkyPolyline> through;
    SkyPolyline line;
    for (const double theta : {170.0, 90.0, 0.0, -90.0, -170.0})
        line.push_back(awayFrom(6 * hour, std::fabs(theta) * degree, theta < 0 ? units::pi : 0.0));
    through.push_back(line);
    const auto strokes = figuresOf({6.0, 0.0, 90.0}, through);
    const auto pixels = pixelsOf(strokes, SkyLineKind::figure);
    for (int y = 0; y < screenHeight; ++y) EXPECT_TRUE(pixels.count({320, y})) << y;
    for (const auto& [x, y] : pixels) EXPECT_TRUE(x == 319 || x == 320) << x << ", " << y;
}

TEST(SkyLines, FigureArcsEndOnTheirStars) {
    const FieldSpec field{5.5, 0.0, 40.0};
    const MapGeometry geometry = mapGeometryFor(field);
    // Betelgeuse to Bellatrix to Mintaka, as the catalogue places them.
    const std::vector<SkyPolyline> lines = {{{5.919529 * hour, 7.4070 * degree},
                                             {5.418851 * hour, 6.3497 * degree},
                                             {5.533447 * hour, -0.2991 * degree}}};
    const auto strokes = figuresOf(field, lines);
    ASSERT_EQ(strokes.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Projected from = project(geometry, lines[0][i].ra, lines[0][i].dec);
        const Projected to = project(geometry, lines[0][i + 1].ra, lines[0][i + 1].dec);
        EXPECT_NEAR(strokes[i].points.front().x, from.x, 1e-6);
        EXPECT_NEAR(strokes[i].points.front().y, from.y, 1e-6);
        EXPECT_NEAR(strokes[i].points.back().x, to.x, 1e-6);
        EXPECT_NEAR(strokes[i].points.back().y, to.y, 1e-6);
    }
}

TEST(SkyLines, GridSpacingSuitsTheWidth) {
    struct Case {
        double width, dec;
        double decStep, raStep;
    } cases[] = {
        {360, 0, 30, 2},   {90, 0, 15, 1},      {70, 10, 15, 1},          {30, 0, 5, 20.0 / 60},
        {10, 0, 2, 10.0 / 60}, {2, 0, 0.5, 2.0 / 60}, {1, 60, 0.25 * 1, 1.0 / 60}, {30, 80, 5, 2},
        {-90, 0, 15, 1},
    };
    for (const Case& c : cases) {
        const GridSpacing spacing = gridSpacingFor(c.width, c.dec);
        EXPECT_LE(spacing.decDegrees, std::fabs(c.width) / 4) << c.width;
        EXPECT_LE(spacing.decDegrees, c.decStep) << c.width << "°";
        EXPECT_GT(spacing.decDegrees, c.decStep / 2.6) << c.width << "°";
        EXPECT_LE(spacing.raHours, c.raStep + 1e-12) << c.width << "° at " << c.dec;
        EXPECT_GT(spacing.raHours, c.raStep / 3) << c.width << "° at " << c.dec;
    }
    // Tiny widths still get a spacing, and it is never zero.
    EXPECT_GT(gridSpacingFor(1e-9, 0).decDegrees, 0);
    EXPECT_LE(gridSpacingFor(1e-9, 0).decDegrees, 1e-9);
}

TEST(Figures, LinesAreReadOrRefused) {
    FigureLine figure;
    ASSERT_TRUE(readFigureLine("Ori 5.919529 +7.4070 5.418851 +6.3497", figure));
    EXPECT_EQ(figure.abbreviation, "Ori");
    ASSERT_EQ(figure.points.size(), 2u);
    EXPECT_DOUBLE_EQ(figure.points[1].raHours, 5.418851);
    EXPECT_DOUBLE_EQ(figure.points[1].decDegrees, 6.3497);
    for (const char* bad : {"", "* a comment", "Ori", "Ori 5.9 +7.4", "Ori 5.9 +7.4 5.4", "Ori 24.0 +7 5 +6",
                            "Ori 5 +91 5 +6", "Ori 5 x 5 +6", "Ori -1 0 5 +6"})
        EXPECT_FALSE(readFigureLine(bad, figure)) << bad;
}
