#include "catalogue/loadCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "catalogue/colourClass.h"
#include "catalogue/starLine.h"
#include "display/consoleFormat.h"
#include "display/consoleHelpers.h"

namespace {
// Bytes taken from the file at a time: the whole of a usual catalogue in two
// reads.
constexpr std::size_t readChunkBytes = 16384;
// Ends the data wherever it stands.
constexpr char endOfDataChar = '\x1a';
constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
// The tone that marks the end of loading: one tone, Hz, ms.
constexpr int16_t loadedToneCount = 1;
constexpr int16_t loadedToneFrequency = 660;
constexpr int16_t loadedToneDuration = 200;
constexpr int tableStarCapacity = highestSlot - firstStarSlot + 1;

// The lines of the catalogue as its bytes arrive: the first readColumns
// characters of each, the rest skipped. A CR ends a line, and so does an LF,
// unless it directly follows a CR, when it belongs to that line end: so CR LF,
// LF alone and CR alone all read the same.
struct LineAssembler {
    std::size_t length = 0;  // characters kept, at most readColumns; 0 until the line has one
    bool afterCr = false;    // the last byte taken was a CR
};

// A byte that ends a line or the data. All three lie at or below the end-of-data
// character, which lets the scan over the rest of a line test one bound.
bool endsLineOrData(char c) {
    return static_cast<unsigned char>(c) <= static_cast<unsigned char>(endOfDataChar) &&
           (c == lineFeed || c == carriageReturn || c == endOfDataChar);
}

// The first byte from start on that ends a line or the data, or end. Eight
// bytes are tested at once while none of them lies below the bound: the word
// has such a byte exactly when subtracting the bound from every byte borrows
// into a byte whose top bit was clear.
const char* nextLineEnd(const char* start, const char* end) {
    constexpr std::uint64_t everyByte = 0x0101010101010101u;
    constexpr std::uint64_t topBits = 0x8080808080808080u;
    constexpr std::uint64_t bound = everyByte * (static_cast<unsigned char>(endOfDataChar) + 1u);
    while (end - start >= static_cast<std::ptrdiff_t>(sizeof(std::uint64_t))) {
        std::uint64_t word;
        std::memcpy(&word, start, sizeof word);
        if (((word - bound) & ~word & topBits) != 0) break;
        start += sizeof word;
    }
    while (start != end && !endsLineOrData(*start)) ++start;
    return start;
}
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

void writeProblem(Console& console, const char* what, const std::string& name, const std::string& reason) {
    console.writeText(what);
    console.writeText(name);
    console.writeText(": ");
    console.writeText(reason);
    console.endLine();
}

// Reads the open file to the end of its data, storing the stars. A read error
// is reported and ends the data; the line it interrupted is dropped.
void readStars(BodyTable& bodies, LoadState& load, const char* name, CatalogueFile& file, Console& console) {
    LineAssembler assembler;
    char text[readColumns];
    char chunk[readChunkBytes];
    std::string reason;
    for (;;) {
        const long got = file.read(chunk, sizeof chunk, reason);
        if (got < 0) {
            writeProblem(console, "Cannot read ", file.displayName(name), reason);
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

void writeCounts(Console& console, const LoadState& load) {
    console.writeText("Data for ");
    writeInteger(console, load.nextSlot - firstStarSlot, 0);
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

void loadCatalogue(BodyTable& bodies, const char* catalogueName, CatalogueFile& file, Console& console) {
    console.endLine();
    console.endLine();
    console.writeText("Loading Star Data into Memory.");
    console.endLine();

    console.showWritten();  // the banner is up before a slow file is read

    LoadState load;
    std::string reason;
    if (file.open(catalogueName, reason)) {
        readStars(bodies, load, catalogueName, file, console);
        file.close();
    } else {
        writeProblem(console, "Cannot open ", file.displayName(catalogueName), reason);
    }

    writeCounts(console, load);
    bodies.lastSlot = static_cast<int16_t>(load.nextSlot - 1);
    toneSignal(console, loadedToneCount, loadedToneFrequency, loadedToneDuration);
}
