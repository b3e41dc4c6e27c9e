#pragma once
// The list of what a finished map shows, read from the map's objects: every
// body with its position and its pixel or why it is not on the map, the Moon's
// age and phase, then the named stars on the map, brightest first; each kind of
// object as its kind lays it out. As aligned text for a reader, or as
// tab-separated values with a header line for scripts.

#include <span>
#include <string>

#include "display/Console.h"
#include "driver/ChartState.h"
#include "map/mapObjects.h"
#include "map/mapOptions.h"
#include "map/mapText.h"

// The list of the objects of the map that state was drawn with.
std::string formatMapList(const ChartState& state, const MapObjects& objects, ListFormat format);
// The same, listing the map's objects from state and the stars' names, the
// Moon's age by the model that computed the bodies.
std::string formatMapList(const ChartState& state, std::span<const NamedStar> names, ListFormat format,
                          EphemerisModel& model);

// Writes the list to the console line by line.
void writeMapList(const std::string& list, Console& console);
