#include "catalogue/loadCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "catalogue/colourClass.h"
#include "catalogue/lineEnds.h"
#include "catalogue/starLine.h"

namespace {
// Bytes taken from the file at a time: the whole of a usual catalogue in two
// reads.
constexpr std::size_t readChunkBytes = 16384;
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';

// The lines of the catalogue as its bytes arrive: the first readColumns
// characters of each, the rest skipped. A CR ends a line, and so does an LF,
// unless it directly follows a CR, when it belongs to that line end: so CR LF,
// LF alone and CR alone all read the same.
struct LineAssembler {
    std::size_t length = 0;  // characters kept, at most readColumns; 0 until the line has one
    bool afterCr = false;    // the last byte taken was a CR
};

struct LoadState {
    int16_t nextSlot = firstStarSlot;
    long long starLinesLeftOut = 0;  // star lines beyond the table's capacity
};

// A complete line: comments are skipped, a star line takes the next slot while
// the table has room.
void takeLine(BodyTable& bodies, LoadState& load, std::string_view line) {
    if (isCommentLine(line)) return;
    if (load.nextSlot > highestSlot) {
        if (load.starLinesLeftOut < std::numeric_limits<long long>::max()) ++load.starLinesLeftOut;
        return;
    }
    const StarLine star = parseStarLine(line);
    const int16_t slot = load.nextSlot;
    bodies.ra[slot] = star.raHours * units::hoursToRadians;
    bodies.dec[slot] = star.decDegrees * units::degreesToRadians;
    bodies.magnitude[slot] = star.magnitude;
    bodies.colour[slot] = colourClass(star.colourIndex);
    load.nextSlot = static_cast<int16_t>(slot + 1);
}

// Reads the open file to the end of its data, storing the stars. A read error
// is the load's problem and ends the data; the line it interrupted is dropped.
void readStars(BodyTable& bodies, LoadState& load, const char* name, DataFile& file, CatalogueLoad& result) {
    LineAssembler assembler;
    char text[readColumns];
    char chunk[readChunkBytes];
    std::string reason;
    for (;;) {
        const long got = file.read(chunk, sizeof chunk, reason);
        if (got < 0) {
            result.problem = CatalogueProblem::cannotRead;
            result.fileName = file.displayName(name);
            result.reason = reason;
            return;
        }
        if (got == 0) break;
        const std::size_t count = static_cast<std::size_t>(got) < sizeof chunk ? static_cast<std::size_t>(got)
                                                                                 : sizeof chunk;
        const char* p = chunk;
        const char* const end = chunk + count;
        while (p != end) {
            // The line's other characters, the first of them kept, in one step.
            const char* const stop = nextLineEnd(p, end);
            if (stop != p) {
                assembler.afterCr = false;
                const std::size_t room = readColumns - assembler.length;
                const std::size_t taken = static_cast<std::size_t>(stop - p) < room ? static_cast<std::size_t>(stop - p)
                                                                                     : room;
                std::memcpy(text + assembler.length, p, taken);
                assembler.length += taken;
                p = stop;
                if (p == end) break;
            }
            const char c = *p++;
            if (c == endOfDataChar) {
                if (assembler.length > 0) takeLine(bodies, load, {text, assembler.length});
                return;
            }
            const bool lfOfCrLf = c == lineFeed && assembler.afterCr;
            assembler.afterCr = c == carriageReturn;
            if (!lfOfCrLf) {
                takeLine(bodies, load, {text, assembler.length});
                assembler.length = 0;
            }
        }
    }
    // A last line without a line end is read like any other, unless the read
    // limit cut it: then it is only the start of a line.
    if (assembler.length > 0 && !file.cutShort()) takeLine(bodies, load, {text, assembler.length});
}

}  // namespace

CatalogueLoad loadCatalogue(BodyTable& bodies, const char* catalogueName, DataFile& file) {
    CatalogueLoad result;
    LoadState load;
    std::string reason;
    if (file.open(catalogueName, reason)) {
        readStars(bodies, load, catalogueName, file, result);
        file.close();
    } else {
        result.problem = CatalogueProblem::cannotOpen;
        result.fileName = file.displayName(catalogueName);
        result.reason = reason;
    }
    bodies.lastSlot = static_cast<int16_t>(load.nextSlot - 1);
    result.starsLoaded = load.nextSlot - firstStarSlot;
    result.starLinesLeftOut = load.starLinesLeftOut;
    return result;
}
