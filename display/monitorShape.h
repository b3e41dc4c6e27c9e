#pragma once
// The shape of the monitor the 640 x 350 screen was drawn for, and the one rule
// that fits a picture of that shape into an area: the window and the picture in
// the terminal both show the map through it. Header-only, since the modules link
// nothing of the program.

// Width to height, 4:3: each screen pixel is 48/35 (about 1.37) times as tall as
// it is wide.
constexpr long long monitorAspectWidth = 4;
constexpr long long monitorAspectHeight = 3;

struct FittedSize {
    long long width;
    long long height;
};

// The largest 4:3 size within width x height (both >= 0): the whole of one side,
// the other cut down, rounded down.
constexpr FittedSize fitFourThree(long long width, long long height) {
    if (width * monitorAspectHeight > height * monitorAspectWidth)
        return {height * monitorAspectWidth / monitorAspectHeight, height};
    return {width, width * monitorAspectHeight / monitorAspectWidth};
}

static_assert(fitFourThree(1000, 600).width == 800 && fitFourThree(1000, 600).height == 600);
static_assert(fitFourThree(640, 1000).width == 640 && fitFourThree(640, 1000).height == 480);
