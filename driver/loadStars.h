#pragma once
// The catalogue's part of the chart's start: its line, the load, what the load
// found and the tone that ends it.

#include "catalogue/BodyTable.h"
#include "catalogue/DataFile.h"
#include "display/Console.h"

// Writes "Loading Star Data into Memory." and shows it, so that the banner is up
// before a slow file is read; loads the catalogue named catalogueName from file
// into bodies (catalogue/loadCatalogue.h); then writes the file's problem, if
// any, and the count, and sounds one tone.
void loadStars(BodyTable& bodies, const char* catalogueName, DataFile& file, Console& console);
