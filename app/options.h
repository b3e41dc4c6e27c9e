#pragma once
// The command line: what to show and where, read and checked before anything
// is drawn.

#include <string>
#include <vector>

#include "driver/ChartRequest.h"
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
    PictureOptions pictures;  // --figures, --grid and the forms of the saved maps
    // The stars' names when the centre's lookup read them, so that the labels,
    // the list and the pointer need not read the catalogue for them again.
    std::vector<NamedStar> starNames;
    bool starNamesRead = false;
};

// The help text of --help.
extern const char usageText[];

// Reads the arguments into line: GNU conventions (a value after "=" or as the
// next argument, unambiguous abbreviations, "--" ends the options). False with
// a one-line message, without the program's name, for anything not understood.
bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& error);

// True when the centre name must be looked up in the data files: it is given
// and is not a body.
bool centreNeedsNames(const CommandLine& line);

// Turns line.centreName into the request's centre with names (which may be
// empty when only a body is asked for): the body's or star's slot, or the
// constellation's centre and, unless a width was given, its width. False with
// a one-line message when nothing has the name; unreadable is the reason the
// names could not all be read, or empty.
bool resolveCentre(CommandLine& line, const SkyNames& names, const std::string& unreadable, std::string& error);

// resolveCentre with the names read from the data files (CONSTELLATIONS.DAT
// and the catalogue, found as the catalogue is), read only when the name is
// not a body's.
bool resolveCentreFromFiles(CommandLine& line, std::string& error);
