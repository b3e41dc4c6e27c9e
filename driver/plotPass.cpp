// Placeholder until the plotting pass lands.
#include "driver/plotPass.h"

void plotPass(ChartState&, Display&, Console& console) { console.toneOff(); }
