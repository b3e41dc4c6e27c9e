#pragma once
// --live: a map that follows the clock. While it does, the key wait ends at
// each whole multiple of the interval counted from midnight UT, and the map is
// drawn again for the present instant to the whole second, as a move's map is
// (silently, as the command line draws those values), and shown only when its
// picture changed. T takes the present too, with or without --live.

#include "display/Console.h"
#include "display/Screen.h"
#include "driver/ChartState.h"
#include "driver/runChart.h"

// The intervals --live takes, in seconds, and the one without a value.
constexpr int shortestLiveSeconds = 1;
constexpr int longestLiveSeconds = 86400;
constexpr int defaultLiveSeconds = 60;

// How long the key wait may last before the map must follow the clock, in
// milliseconds; -1 when it does not follow the clock.
int liveWaitMs(const ChartState& state, Console& console);

// The state's instant becomes the present one (rounded down to the tick, or
// to the whole second when wholeSeconds); true when that changed it.
bool goToPresent(ChartState& state, Console& console, bool wholeSeconds);

// The map of the state's instant drawn again after the clock moved it; shown
// (the picture on the screen, kept here) is null when it could not be had,
// and the map is then shown in any case.
void drawLiveMap(ChartState& state, ChartServices& services, ShownScreen* shown);
