#pragma once
// What moves the view once a map is finished, besides the characters typed:
// the arrow keys, and the pointer or the fingers on the map. Plain data, since
// it crosses from the modules (the window, the terminal picture) to the
// program as it is.

#include <cstdint>

// Keys that are no character, as Console::readKey reports them: above the
// largest Unicode code point, so that no typed character is taken for one.
constexpr int keyArrowLeft = 0x110000;
constexpr int keyArrowRight = 0x110001;
constexpr int keyArrowUp = 0x110002;
constexpr int keyArrowDown = 0x110003;
// A pointer move or a view to show waits: Console::takeMove gives it.
constexpr int keyMapMove = 0x110004;

struct MapMove {
    enum class Kind : uint8_t {
        press,    // a button or a finger went down at (x, y): a drag may start
        drag,     // the pointer is now at (x, y), still held
        pinch,    // two fingers: their midpoint is at (x, y), their distance amount times what it was at the press
        release,  // let go at (x, y): a click where it never went far from the press
        lift,     // let go without a click (the last finger of a pinch)
        wheel,    // amount notches at (x, y), positive away from the user (zooms in)
        view,     // show these values (the page's history going back)
    };
    Kind kind = Kind::press;
    // Screen pixels, 0 <= x <= 640 and 0 <= y <= 350, as the map was drawn.
    double x = 0.0;
    double y = 0.0;
    double amount = 0.0;
    // For view: the values of the map to show, the date's as the chart holds them.
    double year = 0.0;
    double month = 0.0;
    double day = 0.0;
    double dayFraction = 0.0;
    double raHours = 0.0;
    double decDegrees = 0.0;
    double widthDegrees = 0.0;
    // A view from the ground: which way it looked, the centre's azimuth and
    // altitude; its right ascension and declination are then the instant's.
    uint8_t look = 0;  // 0 none, 1 the zenith, 2 a direction faced (driver/ChartState.h's GroundLook)
    double azimuthDegrees = 0.0;
    double altitudeDegrees = 0.0;
    // The layers that L, F and G had turned the other way (driver/ChartState.h's bits).
    uint8_t layersSwitched = 0;
};
