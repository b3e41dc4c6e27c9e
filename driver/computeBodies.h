#pragma once
// The Sun, the eight planets and the Moon for the chosen date, into slots 0..9.

#include "driver/ChartState.h"

// From the chosen date and the time of its day (dayFraction): writes dayCount, ra and dec (radians) of slots 0..9
// (Sun, Mercury to Pluto, Moon) and moonAge; touches nothing else.
void computeBodies(ChartState& state);
