#include "driver/computeBodies.h"

#include "ephemeris/calendar.h"

void computeBodies(ChartState& state, EphemerisModel& model) {
    state.dayCount = dayCountAt(state.date.year, state.date.month, state.date.day, state.dayFraction);
    state.moonAge = model.computeBodies(state.dayCount, state.bodies);
}

void computeBodiesOnly(ChartState& state, EphemerisModel& model) {
    state.dayCount = dayCountAt(state.date.year, state.date.month, state.date.day, state.dayFraction);
    state.moonAge = model.computeBodiesOnly(state.dayCount, state.bodies);
}

void computeBodies(ChartState& state) { computeBodies(state, model1980()); }
