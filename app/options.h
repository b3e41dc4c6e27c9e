#pragma once
// The command line: what to show and where, read and checked before anything
// is drawn. The options themselves are the rows of app/optionTable.h.

#include <string>
#include <vector>

#include "app/almanacOptions.h"
#include "app/observerOptions.h"
#include "app/optionTable.h"
#include "driver/ChartRequest.h"
#include "map/extraSky.h"
#include "map/mapOptions.h"
#include "names/skyNames.h"
#include "platform/modules/displayChoice.h"

struct CommandLine {
    DisplayMode display = DisplayMode::automatic;
    std::string saveMapsDir;
    bool sound = true;
    bool precise = false;  // the precise ephemeris instead of the 1980 model
    bool help = false;
    bool version = false;
    ChartRequest request;
    std::string centreName;  // --center, not yet looked up; empty when not given
    LabelsAndListOptions extras;  // --labels, --list
    PictureOptions pictures;  // --figures, --grid, --boundaries and the forms of the saved maps
    ExtraSkyOptions sky;      // --stars, --deep-sky, --milky-way
    // The stars' names when the centre's lookup read them, so that the labels,
    // the list and the pointer need not read the catalogue for them again.
    std::vector<NamedStar> starNames;
    bool starNamesRead = false;
    bool timeFromDate = false;  // --date was a Julian Day: it gave request.dayFraction
    ObserverOptions observer;   // --place, --tz and the views from the ground
    AlmanacOptions almanac;     // --tonight, --events, --tsv
};

// Reads the arguments into line: GNU conventions (a value after "=" or as the
// next argument, unambiguous abbreviations, "--" ends the options). False with
// a one-line message, without the program's name, for anything not understood.
// Only reads and checks: a centre by name is looked up by app/namedCentre.h.
bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);

// The long options' names without "--", negative forms included ("center",
// "no-frame"), in the order "did you mean" offers them.
std::vector<std::string> optionNames();
