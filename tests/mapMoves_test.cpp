// What the keys and the pointer do to a map's values.
#include <gtest/gtest.h>

#include <cmath>

#include "display/Console.h"
#include "display/MapMove.h"
#include "driver/mapMoves.h"
#include "driver/projection.h"
#include "driver/unproject.h"
#include "ephemeris/units.h"

namespace {
ChartState stateWith(double ra, double dec, double width) {
    ChartState state;
    state.field = {ra, dec, width};
    return state;
}
}  // namespace

TEST(MapMoves, KeysInEitherCase) {
    const struct {
        int key;
        KeyMove move;
    } cases[] = {{keyArrowLeft, KeyMove::panLeft}, {keyArrowDown, KeyMove::panDown}, {'+', KeyMove::zoomIn},
                 {'=', KeyMove::zoomIn},           {'-', KeyMove::zoomOut},         {']', KeyMove::later},
                 {'[', KeyMove::earlier},          {'}', KeyMove::longerStep},      {'{', KeyMove::shorterStep},
                 {'t', KeyMove::present},          {'S', KeyMove::save},            {'l', KeyMove::labels},
                 {'F', KeyMove::figures},          {'g', KeyMove::grid},            {'n', KeyMove::next},
                 {'Q', KeyMove::quit},             {'x', KeyMove::none},            {27, KeyMove::none},
                 {keyMapMove, KeyMove::none},      {noMoreKeys, KeyMove::none}};
    for (const auto& c : cases) EXPECT_EQ(keyMoveOf(c.key), c.move) << c.key;
}

// An arrow moves the view an eighth of its width; east is on the left.
TEST(MapMoves, ArrowsAndZoom) {
    ChartState state = stateWith(4.9, 10, 70);
    EXPECT_TRUE(panView(state, -1, 0));
    EXPECT_EQ(state.field.centreRaHours, 4.9 + 70.0 / 8 / 15);
    EXPECT_TRUE(panView(state, 1, 0));
    EXPECT_TRUE(panView(state, 1, 0));
    EXPECT_EQ(state.field.centreRaHours, (4.9 + 70.0 / 8 / 15 - 70.0 / 8 / 15) - 70.0 / 8 / 15);
    EXPECT_TRUE(panView(state, 0, 1));
    EXPECT_EQ(state.field.centreDecDegrees, 10 + 8.75);
    // Within 0 to 24 hours, the declination within the poles.
    state = stateWith(23.9, 85, 80);
    EXPECT_TRUE(panView(state, -1, 1));
    EXPECT_NEAR(state.field.centreRaHours, 23.9 + 10.0 / 15 - 24, 1e-12);
    EXPECT_EQ(state.field.centreDecDegrees, 90);
    EXPECT_TRUE(panView(state, 1, 0));
    EXPECT_FALSE(panView(state, 0, 1));
    state = stateWith(0.2, -85, 80);
    EXPECT_TRUE(panView(state, 1, -1));
    EXPECT_NEAR(state.field.centreRaHours, 24 + 0.2 - 10.0 / 15, 1e-12);
    EXPECT_EQ(state.field.centreDecDegrees, -90);

    state = stateWith(4.9, 10, 70);
    EXPECT_TRUE(zoomView(state, 0.5));
    EXPECT_EQ(state.field.widthDegrees, 35);
    EXPECT_TRUE(zoomView(state, 2));
    EXPECT_TRUE(zoomView(state, 2));
    EXPECT_TRUE(zoomView(state, 2));
    EXPECT_EQ(state.field.widthDegrees, 280);
    EXPECT_TRUE(zoomView(state, 2));
    EXPECT_EQ(state.field.widthDegrees, 360) << "no wider than --width takes";
    EXPECT_FALSE(zoomView(state, 2));
    // The dialogue's 720: + halves it, - leaves it.
    state = stateWith(4.9, 10, 720);
    EXPECT_FALSE(zoomView(state, 2));
    EXPECT_TRUE(zoomView(state, 0.5));
    EXPECT_EQ(state.field.widthDegrees, 360);
    // Down to the narrowest width with a finite map scale, and no further.
    state = stateWith(4.9, 10, 1e-300);
    int halvings = 0;
    while (zoomView(state, 0.5) && halvings < 2000) ++halvings;
    EXPECT_LT(halvings, 2000);
    EXPECT_TRUE(std::isfinite(mapScaleFor(state.field.widthDegrees)));
}

// The sky under a pixel is where the projection puts it.
TEST(MapMoves, UnprojectIsTheProjectionBackwards) {
    const FieldSpec fields[] = {{4.9, 10, 70}, {12, -60, 360}, {18, 89.5, 2}, {0.1, 0, 0.01}, {6, -90, 120}};
    const double points[][2] = {{320, 175}, {0, 0}, {639, 349}, {100.5, 300.25}, {600, 20}};
    for (const FieldSpec& field : fields) {
        const MapGeometry geometry = mapGeometryFor(field);
        for (const auto& point : points) {
            double ra = 0, dec = 0;
            ASSERT_TRUE(unproject(geometry, point[0], point[1], ra, dec));
            const Projected back = project(geometry, ra, dec);
            EXPECT_NEAR(back.x, point[0], 1e-6) << field.centreRaHours << " " << field.centreDecDegrees;
            EXPECT_NEAR(back.y, point[1], 1e-6) << field.centreRaHours << " " << field.centreDecDegrees;
        }
    }
    double ra = 0, dec = 0;
    EXPECT_FALSE(unproject(mapGeometryFor({4.9, 10, 0}), 10, 10, ra, dec));
    EXPECT_FALSE(unproject(mapGeometryFor({4.9, 10, 70}), NAN, 10, ra, dec));
}

// A drag carries the sky with the pointer, the wheel and a pinch keep the
// sky under their point, a click centres; the result to a tenth of a pixel.
TEST(MapMoves, Gestures) {
    const FieldSpec start{4.9, 10, 70};
    const MapGeometry geometry = mapGeometryFor(start);
    double ra = 0, dec = 0;
    ASSERT_TRUE(unproject(geometry, 200, 100, ra, dec));

    FieldSpec field;
    ASSERT_TRUE(fieldAfterGesture(start, 200, 100, 260, 140, 1.0, field));
    Projected p = project(mapGeometryFor(field), ra, dec);
    EXPECT_NEAR(p.x, 260, 1e-6);
    EXPECT_NEAR(p.y, 140, 1e-6);
    EXPECT_EQ(field.widthDegrees, 70);
    // A small zoom about a point keeps that point nearly still (the map is
    // not quite flat, so not exactly).
    ASSERT_TRUE(fieldAfterGesture(start, 200, 100, 200, 100, 1.25, field));
    EXPECT_EQ(field.widthDegrees, 56);
    p = project(mapGeometryFor(field), ra, dec);
    EXPECT_NEAR(p.x, 200, 2);
    EXPECT_NEAR(p.y, 100, 2);
    ASSERT_TRUE(fieldCentredAt(start, 200, 100, field));
    EXPECT_NEAR(field.centreRaHours, ra / units::hoursToRadians, 1e-12);
    EXPECT_NEAR(field.centreDecDegrees, dec / units::degreesToRadians, 1e-12);
    EXPECT_FALSE(fieldAfterGesture(start, 200, 100, 200, 100, 0.0, field));

    // Rounded: 70° over 640 pixels is 0.11° a pixel, 0.0073 h.
    const FieldSpec rounded = roundedForPointer({5.123456789, -10.987654321, 83.2432});
    EXPECT_EQ(rounded.centreRaHours, 5.1235);
    EXPECT_EQ(rounded.centreDecDegrees, -10.99);
    EXPECT_EQ(rounded.widthDegrees, 83.24);
    EXPECT_EQ(roundedForPointer({23.99999, 0, 70}).centreRaHours, 0.0);
}

// A view from the ground turns: Left and Right in azimuth, Up and Down in
// altitude, by width/8 degrees, Up stopping at the zenith and Down at the
// horizon; a zenith view turned faces south at 90 degrees, of the same scale.
TEST(MapMoves, ArrowsTurnAViewFromTheGround) {
    const struct {
        GroundAim aim;
        double width;
        int across, up;
        bool moved;
        GroundAim turned;
        double turnedWidth;
    } cases[] = {
        {{GroundLook::facing, 180, 30}, 90, -1, 0, true, {GroundLook::facing, 168.75, 30}, 90},  // facing south, east is left
        {{GroundLook::facing, 180, 30}, 90, 1, 1, true, {GroundLook::facing, 191.25, 41.25}, 90},
        {{GroundLook::facing, 5, 30}, 80, -1, 0, true, {GroundLook::facing, 355, 30}, 80},  // within [0, 360)
        {{GroundLook::facing, 0, 85}, 80, 0, 1, true, {GroundLook::facing, 0, 90}, 80},     // the zenith at most
        {{GroundLook::facing, 0, 90}, 80, 0, 1, false, {GroundLook::facing, 0, 90}, 80},
        {{GroundLook::facing, 90, 5}, 80, 0, -1, true, {GroundLook::facing, 90, 0}, 80},    // the horizon at the least
        {{GroundLook::facing, 90, 0}, 80, 0, -1, false, {GroundLook::facing, 90, 0}, 80},
        {{GroundLook::facing, 90, -20}, 80, 0, -1, false, {GroundLook::facing, 90, -20}, 80},  // begun lower: stays
        {{GroundLook::facing, 90, -20}, 80, 0, 1, true, {GroundLook::facing, 90, -10}, 80},
        {{GroundLook::zenith}, 180, 0, 1, false, {GroundLook::zenith}, 180},                  // overhead already
        {{GroundLook::zenith}, 180, -1, 0, true, {GroundLook::facing, 157.5, 90}, 263.6},
        {{GroundLook::zenith}, 180, 0, -1, true, {GroundLook::facing, 180, 67.5}, 263.6},
        {{GroundLook::zenith}, 90, 0, -1, true, {GroundLook::facing, 180, 78.75}, 109.2},
    };
    for (const auto& c : cases) {
        ChartState state = stateWith(4.9, 10, c.width);
        state.ground = c.aim;
        EXPECT_EQ(panView(state, c.across, c.up), c.moved) << c.aim.azimuthDegrees << " " << c.aim.altitudeDegrees;
        EXPECT_EQ(state.ground.look, c.turned.look);
        if (c.turned.look == GroundLook::facing) {
            EXPECT_NEAR(state.ground.azimuthDegrees, c.turned.azimuthDegrees, 1e-12) << c.aim.azimuthDegrees;
            EXPECT_NEAR(state.ground.altitudeDegrees, c.turned.altitudeDegrees, 1e-12) << c.aim.altitudeDegrees;
        }
        EXPECT_EQ(state.field.widthDegrees, c.turnedWidth);
        EXPECT_EQ(state.field.centreRaHours, 4.9) << "the view sets the centre for the instant";
    }
    // The facing width of a zenith view's scale: 180 degrees is about 263.6 across.
    EXPECT_NEAR(mapScaleFor(facingWidthOfZenith(180)), zenithScaleFor(180), 0.01);
    EXPECT_EQ(facingWidthOfZenith(358), 360);

    // + and - keep the view's aim.
    ChartState zoomed = stateWith(4.9, 10, 90);
    zoomed.ground = {GroundLook::facing, 200, 40};
    EXPECT_TRUE(zoomView(zoomed, 0.5));
    EXPECT_EQ(zoomed.field.widthDegrees, 45);
    EXPECT_EQ(zoomed.ground.azimuthDegrees, 200);
    EXPECT_EQ(zoomed.ground.altitudeDegrees, 40);

    // The pointer's aim, to a tenth of a pixel: 90° over 640 pixels is 0.14° a pixel.
    GroundAim aim{GroundLook::facing, 359.99999, 41.23456};
    double width = 90.04321;
    roundAimForPointer(aim, width);
    EXPECT_EQ(aim.azimuthDegrees, 0.0);
    EXPECT_EQ(aim.altitudeDegrees, 41.23);
    EXPECT_EQ(width, 90.04);
}
