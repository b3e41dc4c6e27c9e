#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

#include "catalogue/DataFile.h"
#include "names/coordinates.h"
#include "names/places.h"
#include "platform/files/diskCatalogue.h"

namespace {
// As the program does it: the gazetteer found, opened and read through the
// file system, which is most of the time.
void lookUp(benchmark::State& bench, const char* query, PlaceOutcome expected) {
    std::unique_ptr<DataFile> file = makeDataFile();
    std::string reason;
    if (!file->open(placesFileName, reason)) {
        bench.SkipWithError(("the bundled gazetteer was not found: " + reason).c_str());
        return;
    }
    file->close();
    for (auto _ : bench) {
        PlaceAnswer answer = findPlace(*file, placesFileName, query);
        if (answer.outcome != expected) {
            bench.SkipWithError(("unexpected answer for " + std::string(query)).c_str());
            return;
        }
        benchmark::DoNotOptimize(answer);
    }
}
}  // namespace

// A name with namesakes, picked by its region.
static void BM_findPlace(benchmark::State& bench) { lookUp(bench, "Portland, Oregon", PlaceOutcome::found); }
BENCHMARK(BM_findPlace)->Unit(benchmark::kMicrosecond);

// Found only among the other names of the big places.
static void BM_findPlaceByOtherName(benchmark::State& bench) { lookUp(bench, "New York", PlaceOutcome::found); }
BENCHMARK(BM_findPlaceByOtherName)->Unit(benchmark::kMicrosecond);

// An unknown name: every name in the file looked at for the suggestions.
static void BM_findPlaceUnknown(benchmark::State& bench) { lookUp(bench, "Portlnd", PlaceOutcome::unknown); }
BENCHMARK(BM_findPlaceUnknown)->Unit(benchmark::kMicrosecond);

static void BM_readCoordinates(benchmark::State& bench) {
    GroundPoint point;
    std::string error;
    for (auto _ : bench) {
        const char* text = "52\xC2\xB0" "31'12\"N, 13\xC2\xB0" "24'36\"E";
        benchmark::DoNotOptimize(readCoordinates(text, "--place", point, error));
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_readCoordinates);
