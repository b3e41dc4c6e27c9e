#pragma once
// Draws one map: every slot of the body table projected about the field centre.

#include <cstdint>

#include "catalogue/BodyTable.h"
#include "display/Console.h"
#include "display/Screen.h"
#include "driver/ChartState.h"

// What the pass did with one slot, in visiting order; for tests.
struct PassVisit {
    enum class Outcome : uint8_t { drawn, horizontalMiss, verticalMiss };
    int16_t slot;
    Outcome outcome;
    bool turned;  // the scan changed direction after this slot
};

struct PassTrace {
    PassVisit visit[slotCount];
    int16_t count = 0;
};

// Visits slots 0..lastSlot once each, starting near the field centre's right
// ascension, and draws those that fall on the screen; X ends it early. The
// speaker is silent on return. trace, when given, records every visit.
void plotPass(ChartState& state, Display& display, Console& console, PassTrace* trace = nullptr);

// A catalogue star's dot centred on (x, y) in its colour class: the centre pixel,
// and more around it the brighter the magnitude.
void drawStar(Display& display, int16_t x, int16_t y, double magnitude, int16_t colour);

// The first slot visited: the slot whose share of lastSlot matches centreRa's
// share of a full turn, brought into 0..lastSlot modulo lastSlot + 1; 0 when
// centreRa is not finite or lastSlot is below 0.
int16_t startSlotFor(int16_t lastSlot, double centreRa);
// Horizontal misses allowed before the first change of direction: the integer
// part of lastSlot / widthDegrees, its low 16 bits read as signed; 0 when the
// quotient is not a number.
int16_t missLimitFor(int16_t lastSlot, double widthDegrees);
// The pitch in Hz of a star of this magnitude: 512 - 64 x the integer part of
// the magnitude, with magnitudes above 5 (and not-a-number) taken as 5 and
// integer parts below -32768 taken as -32768.
int starPitch(double magnitude);
