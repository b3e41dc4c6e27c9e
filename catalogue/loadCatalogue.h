#pragma once
// Loads the star catalogue into body-table slots 10 and up.

#include "catalogue/BodyTable.h"
#include "catalogue/CatalogueFile.h"
#include "display/Console.h"

// Reads the catalogue named catalogueName from file into slots 10 and up, in
// file order, sets lastSlot, reports the count on the console and sounds one
// tone. Reads in constant memory. A file that cannot be opened or read gets one
// line naming it and the reason; the stars read until then stay loaded. A
// line the file's read limit cut is not a star.
void loadCatalogue(BodyTable& bodies, const char* catalogueName, CatalogueFile& file, Console& console);
