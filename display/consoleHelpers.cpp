#include "display/consoleHelpers.h"

namespace {
constexpr int16_t firstColumn = 1;
constexpr int16_t lastColumn = 79;
constexpr char backspace = 8;

constexpr int16_t defaultCount = 3;
constexpr int16_t defaultFrequency = 440;  // Hz
constexpr int16_t defaultDuration = 250;   // ms
constexpr int gapAfterTone = 200;          // ms
}  // namespace

char tabTo(Console& console, int16_t column) {
    if (column > lastColumn) column = lastColumn;
    if (column < firstColumn) column = firstColumn;
    console.cursorTo(column + 1, console.cursorRow());
    return backspace;
}

void toneSignal(Console& console, int16_t count, int16_t frequency, int16_t duration) {
    if (count < 1) count = defaultCount;
    if (frequency < 1) frequency = defaultFrequency;
    if (duration < 1) duration = defaultDuration;
    for (int16_t i = 0; i < count; ++i) {
        console.toneOn(frequency);
        console.pause(duration);
        console.toneOff();
        console.pause(gapAfterTone);
    }
}
