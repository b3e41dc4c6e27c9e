// The projection against positions worked out by hand. A point theta from the
// field centre lies scale x tan(theta / 2) from it, with scale = 67840 / width
// and vertical distances times 0.68; on the centre's meridian and on the
// equator of an equatorial field, and about a pole, that gives each position
// in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "driver/projection.h"

namespace {
constexpr double pi = 3.14159265358979323846;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The body table's units: 0.261845 radians per hour, 0.0174532925199433 per degree.
constexpr double hour = 0.261845;
constexpr double degree = 0.0174532925199433;

struct Case {
    const char* what;
    double ra, dec;  // radians
    double x, y;     // worked out by hand
    Placement placement;
    int pixelX, pixelY;
};

template <std::size_t N>
void expectCases(const FieldSpec& field, const Case (&cases)[N]) {
    const MapGeometry geometry = mapGeometryFor(field);
    for (const Case& c : cases) {
        const Projected p = project(geometry, c.ra, c.dec);
        EXPECT_EQ(p.placement, c.placement) << c.what;
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.what;
        EXPECT_EQ(p.pixelX, c.pixelX) << c.what;
        EXPECT_EQ(p.pixelY, c.pixelY) << c.what;
    }
}

// The map of the end-to-end tests: 6 h, 0 degrees, 90 degrees wide, so
// scale = 753.78; lower right ascensions lie to the right.
TEST(Projection, EquatorialFieldByHand) {
    constexpr Case cases[] = {
        {"the centre", 6 * hour, 0.0, 320.0, 175.0, Placement::onMap, 320, 175},
        {"+10 deg: y = 175 - 0.68 x 753.78 x tan 5 deg", 6 * hour, 10 * degree, 320.0, 130.15603294614326,
         Placement::onMap, 320, 130},
        {"-30 deg: y = 175 + 0.68 x 753.78 x tan 15 deg", 6 * hour, -30 * degree, 320.0, 312.3424198430957,
         Placement::onMap, 320, 312},
        {"5 h: x = 320 + 753.78 x tan(0.261845 / 2)", 5 * hour, 0.0, 419.25421581082884, 175.0, Placement::onMap, 419,
         175},
        {"-40 deg: y = 175 + 0.68 x 753.78 x tan 20 deg, below the map", 6 * hour, -40 * degree, 320.0,
         361.559818566456, Placement::aboveOrBelow, 0, 0},
        {"12 h: x = 320 - 753.78 x tan(3 x 0.261845), left of the map", 12 * hour, 0.0, -433.9840947911648, 175.0,
         Placement::beside, 0, 0},
    };
    expectCases({6.0, 0.0, 90.0}, cases);
}

// About the north pole, 20 degrees wide: scale = 3392, and a point delta RA
// from the centre's meridian and 90 - dec from the pole lies at
// x = 320 - sin(delta RA) r, y = 175 + 0.68 cos(delta RA) r, r = 3392 tan((90 - dec) / 2).
TEST(Projection, PolarFieldByHand) {
    constexpr Case cases[] = {
        {"the pole", 0.0, 90 * degree, 320.0, 175.0, Placement::onMap, 320, 175},
        {"+85 deg, a quarter turn on: x = 320 - 3392 tan 2.5 deg", pi / 2, 85 * degree, 171.90208165432708, 175.0,
         Placement::onMap, 171, 175},
        {"+80 deg on the meridian: y = 175 + 0.68 x 3392 x tan 5 deg, below the map", 0.0, 80 * degree, 320.0,
         376.7978517423553, Placement::aboveOrBelow, 0, 0},
    };
    expectCases({0.0, 90.0, 20.0}, cases);
}

// The whole sky in 360 degrees: scale = 188.44, and a point a quarter turn
// along the equator lies scale x tan 45 deg to the side.
TEST(Projection, WholeSkyByHand) {
    constexpr Case cases[] = {
        {"a quarter turn before the centre", -pi / 2, 0.0, 320.0 + 67840.0 / 360.0, 175.0, Placement::onMap, 508, 175},
        {"a quarter turn after it", pi / 2, 0.0, 320.0 - 67840.0 / 360.0, 175.0, Placement::onMap, 131, 175},
        {"the south pole: y = 175 + 0.68 x 188.44", 0.0, -pi / 2, 320.0, 175.0 + 0.68 * 67840.0 / 360.0,
         Placement::onMap, 320, 303},
    };
    expectCases({0.0, 0.0, 360.0}, cases);
}

// Both bounds of each axis are on the map; 640 and 350 give pixels just off
// the screen's last one.
TEST(Projection, EdgesOfTheMapAreInclusive) {
    MapGeometry geometry = mapGeometryFor({0.0, 0.0, 90.0});
    struct Edge { double x, y; Placement placement; int pixelX, pixelY; };
    const Edge edges[] = {
        {0.0, 0.0, Placement::onMap, 0, 0},
        {640.0, 350.0, Placement::onMap, 640, 350},
        {639.999, 349.999, Placement::onMap, 639, 349},
        {std::nextafter(640.0, 700.0), 175.0, Placement::beside, 0, 0},
        {-1e-9, 175.0, Placement::beside, 0, 0},
        {320.0, std::nextafter(350.0, 400.0), Placement::aboveOrBelow, 0, 0},
        {320.0, -1e-9, Placement::aboveOrBelow, 0, 0},
        {320.0, nan, Placement::aboveOrBelow, 0, 0},
    };
    for (const Edge& e : edges) {
        // The field centre lands wherever the geometry puts the screen's centre.
        geometry.screenCentreX = e.x;
        geometry.screenCentreY = e.y;
        const Projected p = project(geometry, 0.0, 0.0);
        EXPECT_EQ(p.placement, e.placement) << e.x << "," << e.y;
        EXPECT_EQ(p.pixelX, e.pixelX) << e.x << "," << e.y;
        EXPECT_EQ(p.pixelY, e.pixelY) << e.x << "," << e.y;
    }
}

// The point opposite the centre has no place on the map, nor has a position
// that is not a number; a point just beside the opposite one is merely far off.
TEST(Projection, PositionsWithoutAPlace) {
    const MapGeometry geometry = mapGeometryFor({0.0, 0.0, 90.0});
    for (const auto& [ra, dec] : {std::pair{pi, 0.0}, {0.0, pi}, {nan, 0.0}, {0.0, nan}, {inf, 0.0}, {0.0, -inf}}) {
        const Projected p = project(geometry, ra, dec);
        EXPECT_EQ(p.placement, Placement::noPosition) << ra << "," << dec;
        EXPECT_FALSE(std::isfinite(p.x)) << ra << "," << dec;
        EXPECT_EQ(p.pixelX, 0);
        EXPECT_EQ(p.pixelY, 0);
    }
    const Projected near = project(geometry, pi - 1e-6, 0.0);
    EXPECT_EQ(near.placement, Placement::beside);
    EXPECT_GT(std::fabs(near.x), 1e9);
}

// A width of 0 gives no finite scale: such a width is never taken.
TEST(Projection, ScaleOfTheWidth) {
    EXPECT_FALSE(std::isfinite(mapScaleFor(0.0)));
    EXPECT_FALSE(std::isfinite(mapScaleFor(1e-310)));
}
}  // namespace
