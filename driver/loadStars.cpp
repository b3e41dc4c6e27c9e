#include "driver/loadStars.h"

#include <cstdint>

#include "catalogue/loadCatalogue.h"
#include "display/consoleFormat.h"
#include "display/consoleHelpers.h"

namespace {
// The tone that marks the end of loading: one tone, Hz, ms.
constexpr int16_t loadedToneCount = 1;
constexpr int16_t loadedToneFrequency = 660;
constexpr int16_t loadedToneDuration = 200;

// "Cannot open NAME: reason" or "Cannot read NAME: reason", when the load had a problem.
void writeProblem(Console& console, const CatalogueLoad& load) {
    if (load.problem == CatalogueProblem::none) return;
    console.writeText(load.problem == CatalogueProblem::cannotOpen ? "Cannot open " : "Cannot read ");
    console.writeText(load.fileName);
    console.writeText(": ");
    console.writeText(load.reason);
    console.endLine();
}

void writeCounts(Console& console, const CatalogueLoad& load) {
    console.writeText("Data for ");
    writeInteger(console, load.starsLoaded, 0);
    console.writeText(" stars loaded.");
    console.endLine();
    if (load.starLinesLeftOut > 0) {
        console.writeText("(");
        writeInteger(console, load.starLinesLeftOut, 0);
        console.writeText(load.starLinesLeftOut == 1 ? " more star line was not loaded: the table holds "
                                                     : " more star lines were not loaded: the table holds ");
        writeInteger(console, tableStarCapacity, 0);
        console.writeText(" stars.)");
        console.endLine();
    }
    console.endLine();
}
}  // namespace

void loadStars(BodyTable& bodies, const char* catalogueName, DataFile& file, Console& console) {
    console.endLine();
    console.endLine();
    console.writeText("Loading Star Data into Memory.");
    console.endLine();
    console.showWritten();

    const CatalogueLoad load = loadCatalogue(bodies, catalogueName, file);
    writeProblem(console, load);
    writeCounts(console, load);
    toneSignal(console, loadedToneCount, loadedToneFrequency, loadedToneDuration);
}
