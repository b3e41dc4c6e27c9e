// The catalogue: whole files (a single line when the input has no line end)
// through loadCatalogue from memory, served in reads of a chosen size, and
// every stored star checked against a second reading of the line format.
//
// Input: byte 0 chooses the read size (1 to 256 bytes); byte 1 is 255 for a
// file that does not open, 240..254 for a read that fails part-way (at 64
// bytes per step; the lines completed before it stay loaded), anything else
// for a file read to its end; the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/loadCatalogue.h"
#include "ephemeris/decimal.h"
#include "tests/MemoryCatalogue.h"
#include "tests/colourBands.h"

namespace {
constexpr char ctrlZ = 26;
constexpr std::size_t columnsRead = 30;
constexpr int storableStars = highestSlot - firstStarSlot + 1;
constexpr uint8_t openFails = 255;
constexpr uint8_t firstReadFailure = 240;
constexpr std::size_t readFailureStep = 64;

[[noreturn]] void fail(const char* what, int slot = -1) {
    std::fprintf(stderr, "catalogueFuzz: %s (slot %d)\n", what, slot);
    std::abort();
}

struct Star {
    double raHours, decDegrees, magnitude, colourIndex;
};

// Columns from..to (from 1) of a line, cut at its end.
std::string_view columns(std::string_view line, std::size_t from, std::size_t to) {
    if (from > line.size()) return {};
    return line.substr(from - 1, to - from + 1);
}
bool columnIs(std::string_view line, std::size_t column, char c) { return line.size() >= column && line[column - 1] == c; }
double number(std::string_view field) {
    double value = 0.0;
    return parseDecimal(field, value) ? value : 0.0;
}

Star readLine(std::string_view line) {
    Star s{};
    s.raHours = number(columns(line, 8, 9)) + number(columns(line, 10, 12)) / 600.0;
    const double degrees = number(columns(line, 14, 15)) + number(columns(line, 16, 17)) / 60.0;
    s.decDegrees = columnIs(line, 13, '-') ? -degrees : degrees;
    s.magnitude = columnIs(line, 19, '-') ? number(columns(line, 19, 22)) : number(columns(line, 20, 22));
    s.colourIndex = columnIs(line, 24, '-') ? number(columns(line, 24, 28)) : number(columns(line, 25, 28));
    return s;
}

int16_t colourClass(double colourIndex) {
    // Ten times the stored value, exact in the wider format, then truncated.
    const long double t = std::trunc(static_cast<long double>(colourIndex) * 10.0L);
    // Beyond the bands' reach the value only has to stay out of them.
    if (!(t > -100.0L && t < 100.0L)) return 6;
    return colourClassOfTenfold(static_cast<long long>(t));
}

// The star lines of a file: CR, LF and CR LF each end a line, Ctrl-Z or the
// end ends the data, comment lines are dropped. cutByFailure: a failed read
// ended the data, so a last line without its line end is lost.
std::vector<std::string_view> starLines(std::string_view data, bool cutByFailure) {
    std::vector<std::string_view> lines;
    while (!data.empty()) {
        const std::size_t end = data.find_first_of("\r\n");
        if (end == std::string_view::npos && cutByFailure) break;
        const std::string_view line = data.substr(0, end).substr(0, columnsRead);
        if (!(line.size() >= 1 && line[0] == '*')) lines.push_back(line);
        if (end == std::string_view::npos) break;
        const bool crLf = data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n';
        data.remove_prefix(end + (crLf ? 2 : 1));
    }
    return lines;
}

bool close(double a, double b) { return a == b || std::fabs(a - b) <= 1e-15 * std::fabs(b); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static auto bodies = std::make_unique<BodyTable>();
    *bodies = BodyTable{};
    MemoryCatalogue file;
    file.chunk = std::size_t{data[0]} + 1;
    file.opens = data[1] != openFails;
    if (data[1] >= firstReadFailure && data[1] < openFails)
        file.failAt = (data[1] - firstReadFailure) * readFailureStep;
    file.bytes = std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2);

    const CatalogueLoad load = loadCatalogue(*bodies, "NOCTA.DAT", file);

    const int16_t last = bodies->lastSlot;
    if (last < firstStarSlot - 1 || last > highestSlot) fail("lastSlot out of 9..2000", last);
    if (file.readWhileClosed) fail("read from a closed file");
    if (file.isOpen) fail("file left open");
    if (!file.opens) {
        if (last != firstStarSlot - 1) fail("stars from a file that did not open", last);
        if (load.problem != CatalogueProblem::cannotOpen) fail("open failure not told");
        return 0;
    }
    // A Ctrl-Z before the failing read ends the data first.
    std::string_view seen = file.bytes.substr(0, file.failAt);
    const bool failed = file.failAt <= file.bytes.size() && seen.find(ctrlZ) == std::string_view::npos;
    seen = seen.substr(0, seen.find(ctrlZ));
    const std::vector<std::string_view> lines = starLines(seen, failed);
    const int expected = static_cast<int>(std::min<std::size_t>(lines.size(), storableStars));
    if (last - (firstStarSlot - 1) != expected) fail("star count", last);
    if (failed != (load.problem == CatalogueProblem::cannotRead)) fail("read error told wrongly");
    if (load.starsLoaded != expected) fail("star count told", load.starsLoaded);

    for (int i = 0; i < expected; ++i) {
        const int slot = firstStarSlot + i;
        const Star s = readLine(lines[static_cast<std::size_t>(i)]);
        if (!close(bodies->ra[slot], s.raHours * units::hoursToRadians)) fail("ra", slot);
        if (!close(bodies->dec[slot], s.decDegrees * units::degreesToRadians)) fail("dec", slot);
        if (bodies->magnitude[slot] != s.magnitude) fail("magnitude", slot);
        if (bodies->colour[slot] != colourClass(s.colourIndex)) fail("colour", slot);
    }
    return 0;
}
