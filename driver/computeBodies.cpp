// Placeholder until the ephemeris lands.
#include "driver/computeBodies.h"

void computeBodies(ChartState& state) { state.dayCount = 0.0; }
