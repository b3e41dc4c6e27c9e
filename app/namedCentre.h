#pragma once
// The centre given by name (--center): a body, a star, a constellation or a
// deep-sky object, looked up in the names of the data files once the command
// line is read.

#include <span>
#include <string>

#include "app/options.h"
#include "catalogue/DataFile.h"
#include "names/deepSky.h"
#include "names/skyNames.h"

// True when the centre name must be looked up in the data files: it is given
// and is not a body.
bool centreNeedsNames(const CommandLine& line);

// Turns line.centreName into the request's centre with names (which may be
// empty when only a body is asked for), else with the deep-sky objects: the
// body's or star's slot, or the constellation's or object's centre and, unless
// a width was given, the width that shows it whole. False with a one-line
// message when nothing has the name; unreadable is the reason the names could
// not all be read, or empty.
bool resolveCentre(CommandLine& line, const SkyNames& names, const std::string& unreadable, std::string& error,
                   std::span<const DeepSkyObject> deepSky = {});

// resolveCentre with the names read from files (CONSTELLATIONS.DAT and the
// catalogue, found as the catalogue is), each read only when the name can
// depend on it: none for a body, the constellations for a constellation's own
// name or abbreviation, and the catalogue's stars as well for any other name;
// the deep-sky objects (DEEPSKY.DAT, DEEPSKYMORE.DAT) only when it is no
// other's. The stars' names read are kept in line.starNames.
bool resolveCentreFromFiles(CommandLine& line, DataFile& files, std::string& error);
