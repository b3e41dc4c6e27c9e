#pragma once
// A chart asked for in advance, as the command line gives it. Each value given
// replaces what the chart would otherwise start from; with a field, the first
// map is drawn at once and nothing is asked.

#include <cstdint>
#include <optional>

#include "driver/ChartState.h"

struct ChartRequest {
    // A field was given (a centre by name, or both coordinates): draw the first
    // map without the dialogue.
    bool drawAtOnce = false;
    std::optional<bool> frameLine;    // the answer to the LINE question
    std::optional<bool> beepPerStar;  // the answer to the BEEP question
    std::optional<ChartDate> date;    // without it, today
    std::optional<double> dayFraction;  // the time of day (UT) for the bodies; without it 18h
    std::optional<double> centreRaHours;
    std::optional<double> centreDecDegrees;
    std::optional<double> widthDegrees;
    // The centre's coordinates are a place for J2000 from the data files (a
    // constellation's centre), which the ephemeris model brings to the date.
    bool centreForJ2000 = false;
    // The slot to centre the first map on, where it stands once the bodies are
    // computed for the chosen date and time: a body (0 the Sun .. 9 the Moon)
    // or a catalogue star; -1 for none.
    int centreSlot = -1;
    // --live: each map follows the clock, every this many seconds; 0 for not.
    int liveSeconds = 0;
};
