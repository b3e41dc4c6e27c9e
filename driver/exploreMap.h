#pragma once
// The wait after a finished map where the map is seen: N and Q as always, and
// every other key or pointer move that moves the view draws the map again for
// the new values (driver/mapMoves.h), silently and at once. Moves that come
// together are drawn as one map: a held key never queues up maps.

#include "driver/runChart.h"

// Waits for N (true) or Q or the end of input (false), moving the map
// meanwhile; the state holds the values of the map last shown, which N's
// dialogue offers.
bool exploreMap(ChartState& state, ChartServices& services);
