#pragma once
// Loads the star catalogue into body-table slots 10 and up.

#include <string>

#include "catalogue/BodyTable.h"
#include "catalogue/DataFile.h"

// The table holds this many catalogue stars.
constexpr int tableStarCapacity = highestSlot - firstStarSlot + 1;

enum class CatalogueProblem { none, cannotOpen, cannotRead };

// What a load found: the stars stored, the star lines beyond the table's
// capacity, and the file's failure, if any (its name as shown, the reason).
struct CatalogueLoad {
    int starsLoaded = 0;
    long long starLinesLeftOut = 0;
    CatalogueProblem problem = CatalogueProblem::none;
    std::string fileName;
    std::string reason;
};

// Reads the catalogue named catalogueName from file into slots 10 and up, in
// file order, and sets lastSlot. Reads in constant memory. A file that cannot
// be opened or read is the load's problem; the stars read until then stay
// loaded. A line the file's read limit cut is not a star.
CatalogueLoad loadCatalogue(BodyTable& bodies, const char* catalogueName, DataFile& file);
