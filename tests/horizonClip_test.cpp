// The saved charts' areas cut at the horizon of a map seen from a place: no
// point of what is kept below it, and the even-odd fill the same as the
// whole area's above it and empty below it, whether the sky above lies inside
// the horizon's ellipse (the centre above the horizon) or outside it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "driver/unproject.h"
#include "ephemeris/units.h"
#include "map/horizonClip.h"

namespace {
constexpr HorizonSpec berlinSky{4.0, 52.5, -0.5667};

// Whether a point is inside rings filled even-odd.
bool filled(const AreaRings& rings, ScreenPoint p) {
    bool inside = false;
    for (const std::vector<ScreenPoint>& ring : rings)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const ScreenPoint& a = ring[i];
            const ScreenPoint& b = ring[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        }
    return inside;
}

// The altitude in degrees of the sky under a screen point, not a number where there is none.
double altitudeAt(const MapGeometry& geometry, ScreenPoint p) {
    MapGeometry open = geometry;
    open.hidesBelowHorizon = false;
    double ra = 0, dec = 0;
    if (!unproject(open, p.x, p.y, ra, dec)) return std::nan("");
    return std::asin(std::clamp(sinAltitudeOf(geometry, ra, dec), -1.0, 1.0)) * units::radiansToDegrees;
}

MapGeometry facing(double altitudeDegrees, double widthDegrees) {
    // On the meridian to the south, at this altitude.
    const FieldSpec field{berlinSky.zenithRaHours, altitudeDegrees - (90.0 - berlinSky.latitudeDegrees), widthDegrees};
    return groundGeometryFor(field, berlinSky, zenithUpTurnDegrees(field, berlinSky), true);
}
}  // namespace

TEST(HorizonClip, KeepsTheFillAboveTheHorizonOnly) {
    MapGeometry zenith =
        groundGeometryFor({berlinSky.zenithRaHours, berlinSky.latitudeDegrees, 180}, berlinSky, 0.0, true);
    zenith.scale = zenithScaleFor(180);
    struct View {
        const char* name;
        MapGeometry geometry;
        bool skyInsideEllipse;
    };
    const View views[] = {
        {"zenith", zenith, true},
        {"facing south, 30° up", facing(30, 90), true},
        {"centre 20° below the horizon", facing(-20, 120), false},
    };
    // The whole map (as a level that covers the screen's middle is given),
    // a diamond across the map, and a ring with a hole in it.
    const AreaRings areas[] = {
        {{{-1, -1}, {641, -1}, {641, 351}, {-1, 351}}},
        {{{320, -40}, {700, 175}, {320, 400}, {-60, 175}}},
        {{{20, 20}, {620, 20}, {620, 330}, {20, 330}}, {{200, 100}, {440, 100}, {440, 250}, {200, 250}}},
    };
    const double horizon = berlinSky.horizonAltitudeDegrees;
    for (const View& view : views) {
        for (std::size_t a = 0; a < std::size(areas); ++a) {
            const AreaRings cut = ringsAboveHorizon(areas[a], view.geometry);
            if (view.skyInsideEllipse) {
                for (const std::vector<ScreenPoint>& ring : cut)
                    for (const ScreenPoint& p : ring)
                        EXPECT_GE(altitudeAt(view.geometry, p), horizon - 1e-3) << view.name << " area " << a;
            }
            int above = 0, kept = 0;
            for (double y = 0.5; y < 350; y += 5)
                for (double x = 0.5; x < 640; x += 5) {
                    const double altitude = altitudeAt(view.geometry, {x, y});
                    if (!std::isfinite(altitude) || std::fabs(altitude - horizon) < 0.3) continue;
                    const bool want = filled(areas[a], {x, y}) && altitude > horizon;
                    EXPECT_EQ(filled(cut, {x, y}), want) << view.name << " area " << a << " at " << x << ", " << y;
                    above += altitude > horizon;
                    kept += want;
                }
            EXPECT_GT(above, 100) << view.name;
            EXPECT_GT(kept, 100) << view.name << " area " << a;
        }
    }
    // A map of a field alone keeps its areas as they are.
    const MapGeometry field = mapGeometryFor({5.5, 0, 60});
    const AreaRings cut = ringsAboveHorizon(areas[1], field);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].size(), areas[1][0].size());
}
