#pragma once
// The bodies of the chosen date and time, by the run's ephemeris model.

#include "driver/ChartState.h"
#include "model/EphemerisModel.h"

// From the chosen date and the time of its day (dayFraction): writes dayCount,
// then model's bodies (ra and dec, radians, of slots 0..9, and the star slots
// of a model that moves them) and moonAge; touches nothing else.
void computeBodies(ChartState& state, EphemerisModel& model);
// The same without the star slots: for searches at other instants.
void computeBodiesOnly(ChartState& state, EphemerisModel& model);
// computeBodies with the 1980 model: dayCount, slots 0..9 (Sun, Mercury to
// Pluto, Moon) and moonAge.
void computeBodies(ChartState& state);
