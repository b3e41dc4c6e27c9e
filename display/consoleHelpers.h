#pragma once
// Two small helpers on top of the console: placing text at a column, and a
// short series of equal tones.

#include <cstdint>

#include "display/Console.h"

// Moves the cursor to the column after the clamped column (1..79) on the
// current row and returns the backspace character; writing it places the text
// that follows exactly at the column.
char tabTo(Console& console, int16_t column);

// count tones of frequency Hz, each lasting duration ms and followed by 200 ms
// of silence. Arguments below 1 take the defaults 3, 440 Hz and 250 ms.
void toneSignal(Console& console, int16_t count, int16_t frequency, int16_t duration);
