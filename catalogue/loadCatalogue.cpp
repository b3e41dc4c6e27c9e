// Placeholder until the catalogue loader lands.
#include "catalogue/loadCatalogue.h"

void loadCatalogue(BodyTable& bodies, const char*, CatalogueFile&, Console& console) {
    console.endLine();
    console.endLine();
    console.writeText("Loading Star Data into Memory.");
    console.endLine();
    console.writeText("Data for 0 stars loaded.");
    console.endLine();
    console.endLine();
    bodies.lastSlot = firstStarSlot - 1;
}
