#pragma once
// Draws one map: every slot of the body table projected about the field centre.

#include "display/Console.h"
#include "display/Screen.h"
#include "driver/ChartState.h"

void plotPass(ChartState& state, Display& display, Console& console);
