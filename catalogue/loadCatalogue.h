#pragma once
// Loads the star catalogue into body-table slots 10 and up.

#include "catalogue/BodyTable.h"
#include "catalogue/CatalogueFile.h"
#include "display/Console.h"

void loadCatalogue(BodyTable& bodies, const char* catalogueName, CatalogueFile& file, Console& console);
