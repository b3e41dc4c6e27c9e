// A place given on the command line: the input as latitude and longitude,
// every result in range and read back the same from its own digits; the input
// as a query in a small gazetteer; and the input as the gazetteer itself,
// searched for a few names.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "names/coordinates.h"
#include "names/dataLines.h"
#include "names/foldedKey.h"
#include "names/places.h"
#include "tests/MemoryCatalogue.h"

namespace {
constexpr const char* option = "--place";

// A gazetteer of each kind of line, in order.
constexpr std::string_view gazetteer =
    "* for the fuzzer\r\n"
    "A\tLutetia\tparis\tFR\t11\r\n"
    "A\tNew York\tnewyorkcity\tUS\tNY\r\n"
    "C\tFR\tFrance\r\n"
    "C\tUS\tUnited States\tUSA\r\n"
    "N\tM\xC3\xB6" "dling\tmoedling\tAT\t03\r\n"
    "P\tMoedling\tM\xC3\xB6" "dling\tAT\t03\t48.0855\t16.28331\t246\t20555\tEurope/Vienna\tPPLA3\r\n"
    "P\t\tNew York City\tUS\tNY\t40.71427\t-74.00597\t10\t8804190\tAmerica/New_York\tPPL\r\n"
    "P\t\tParis\tFR\t11\t48.85341\t2.3488\t42\t2138551\tEurope/Paris\tPPLC\r\n"
    "P\t\tParis\tUS\tTX\t33.66094\t-95.55551\t183\t24782\tAmerica/Chicago\tPPLA2\r\n"
    "P\t\tPortland\tUS\tOR\t45.52345\t-122.67621\t12\t652503\tAmerica/Los_Angeles\tPPLA2\r\n"
    "P\t\tPortland\tUS\tME\t43.65737\t-70.2589\t19\t66881\tAmerica/New_York\tPPLA2\r\n"
    "R\tFR\t11\t\xC3\x8Ele-de-France\r\n"
    "R\tUS\tME\tMaine\r\n"
    "R\tUS\tOR\tOregon\r\n"
    "R\tUS\tTX\tTexas\r\n";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "placesFuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

bool inRange(const GroundPoint& p) {
    return std::isfinite(p.latitudeDegrees) && std::isfinite(p.longitudeDegrees) &&
           std::fabs(p.latitudeDegrees) <= 90 && std::fabs(p.longitudeDegrees) <= 180;
}

void checkCoordinates(std::string_view text) {
    GroundPoint point{1.5, 2.5};
    std::string error = "untouched";
    switch (readCoordinates(text, option, point, error)) {
    case CoordinatesText::read: {
        check(inRange(point), "coordinates out of range");
        check(error == "untouched", "an error with coordinates read");
        // Its own digits read back as the same point (an exponent is no form of
        // coordinates).
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.17g,%.17g", point.latitudeDegrees, point.longitudeDegrees);
        if (std::strchr(digits, 'e') != nullptr) break;
        GroundPoint again;
        std::string ignored;
        check(readCoordinates(digits, option, again, ignored) == CoordinatesText::read, "own digits not read");
        check(again.latitudeDegrees == point.latitudeDegrees && again.longitudeDegrees == point.longitudeDegrees,
              "own digits read otherwise");
        break;
    }
    case CoordinatesText::invalid: {
        check(error.rfind(std::string(option) + ": ", 0) == 0, "an error that does not name the option");
        // Printable but for the tabs that blanks may be.
        std::string shown = error;
        for (char& c : shown) c = c == '\t' ? ' ' : c;
        check(printableName(error) == shown, "an error that a terminal cannot show as it is");
        check(point.latitudeDegrees == 1.5 && point.longitudeDegrees == 2.5, "point set on an error");
        break;
    }
    case CoordinatesText::notCoordinates:
        check(error == "untouched" && point.latitudeDegrees == 1.5, "a name that changed the point");
        break;
    }
}

void checkAnswer(const PlaceAnswer& a) {
    check(a.outcome != PlaceOutcome::unreadable, "a memory gazetteer unreadable");
    if (a.outcome == PlaceOutcome::found) {
        check(!a.place.name.empty() && !a.place.zone.empty() && !a.place.country.empty(), "a place without its names");
        check(inRange({a.place.latitudeDegrees, a.place.longitudeDegrees}), "a place out of range");
        check(a.place.population >= 0 && std::isfinite(a.place.elevationMetres), "a place's numbers");
        for (const Place& p : a.namesakes) check(p.population <= a.place.population, "a namesake more populous");
        check(a.suggestions.empty(), "suggestions with a place");
    } else {
        check(a.suggestions.size() <= 3, "too many suggestions");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkCoordinates(text);
    check(hasFoldedKey(text, foldedKey(text)), "a name without its own key");

    MemoryCatalogue known{std::string(gazetteer)};
    known.chunk = size % 13 + 1;
    checkAnswer(findPlace(known, placesFileName, text));

    MemoryCatalogue given;
    given.bytes = text;
    given.chunk = size % 7 + 1;
    for (const char* query : {"Paris", "Portland, OR", "new york, usa", "p"})
        checkAnswer(findPlace(given, placesFileName, query));
    // The same read at offsets, a block at a time, some of them failing or past a cut end.
    MemoryCatalogue blocks;
    blocks.bytes = text;
    blocks.atOffsets = true;
    blocks.chunk = size % 5 + 1;
    if (size % 3 == 0) blocks.sizeAtOpen = size + size % 4097;
    if (size % 11 == 0) blocks.failAt = size / 2;
    const bool failing = blocks.sizeAtOpen != std::string_view::npos || blocks.failAt != std::string_view::npos;
    for (const char* query : {"Paris", "Portland, OR", "p"}) {
        const PlaceAnswer a = findPlace(blocks, placesFileName, query);
        if (a.outcome == PlaceOutcome::unreadable) check(failing && !a.reason.empty(), "unreadable without a failure");
        else checkAnswer(a);
        check(blocks.openCalls == blocks.closeCalls, "a file left open");
        check(!blocks.readWhileClosed, "a read of a closed file");
    }
    firstLineOutOfOrder(text);
    return 0;
}
