#pragma once
// The Sun, the eight planets and the Moon for the chosen date, into slots 0..9.

#include "driver/ChartState.h"

// Writes dayCount, ra and dec of slots 0..9, and moonAge.
void computeBodies(ChartState& state);
