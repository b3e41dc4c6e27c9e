#pragma once
// A map of the dialogue in the page's address. The dialogue takes any number
// (a declination of 95, a width of 720, the date 2/30/2026, a year of 1e9);
// the command line's options take narrower ranges. The page writes the date as
// --date names the same day where one does, and reads back the values beyond
// the options as the dialogue reads them, so that every address it writes
// draws its map again.

#include <optional>
#include <string>
#include <vector>

#include "display/Console.h"
#include "driver/ChartRequest.h"

// The day --date names for the dialogue's date when that day is the same to
// the chart (the same Julian Day): one from 0001-01-01 to 9999-12-31. False for
// a date with a fraction of a day or beyond those years.
bool optionDateOf(const ChartDate& date, CalendarDate& day);

// Values of the address that only the dialogue's rules read.
struct DialogueValues {
    std::optional<double> centreRaHours;
    std::optional<double> centreDecDegrees;
    std::optional<double> widthDegrees;
    std::optional<ChartDate> date;  // "M/D/Y", each a decimal number, no day --date names
};

// Takes from arguments (the page's "--name=value" forms) each value of --ra,
// --dec, --width and --date that its option refuses and the dialogue would
// draw a map of (a decimal number; for the width one with a finite map scale),
// unless a later argument gives that option again. Its argument becomes one
// the option takes, so that the options' own checks (a field given, --center
// with --ra) still see it.
DialogueValues takeDialogueValues(std::vector<std::string>& arguments);

// The values taken, in place of the arguments that stood for them.
void applyDialogueValues(const DialogueValues& values, ChartRequest& request);
