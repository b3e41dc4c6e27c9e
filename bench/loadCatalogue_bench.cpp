#include <benchmark/benchmark.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/BodyTable.h"
#include "catalogue/DataFile.h"
#include "catalogue/loadCatalogue.h"
#include "platform/files/diskCatalogue.h"
#include "tests/MemoryCatalogue.h"

namespace {
constexpr const char* catalogueName = "NOCTA.DAT";

// The bundled catalogue's bytes, found where the program itself finds them;
// empty when it cannot be read.
std::string bundledCatalogueBytes() {
    std::unique_ptr<DataFile> file = makeDataFile();
    std::string reason;
    if (!file->open(catalogueName, reason)) return {};
    std::string bytes;
    char chunk[4096];
    for (long got; (got = file->read(chunk, sizeof chunk, reason)) > 0;) bytes.append(chunk, static_cast<std::size_t>(got));
    file->close();
    return bytes;
}

void reportStars(benchmark::State& bench, const BodyTable& bodies) {
    bench.counters["stars"] = bodies.lastSlot - firstStarSlot + 1;
}
}  // namespace

// The parser alone: the bundled catalogue from memory into the table.
static void BM_loadCatalogue(benchmark::State& bench) {
    std::string bytes = bundledCatalogueBytes();
    if (bytes.empty()) {
        bench.SkipWithError("the bundled catalogue was not found");
        return;
    }
    // Served from memory in reads as large as the loader asks for, so that no
    // system call is timed.
    MemoryCatalogue file(std::move(bytes));
    file.chunk = std::numeric_limits<std::size_t>::max();
    auto bodies = std::make_unique<BodyTable>();
    for (auto _ : bench) {
        loadCatalogue(*bodies, catalogueName, file);
        benchmark::DoNotOptimize(bodies->ra[bodies->lastSlot]);
        benchmark::ClobberMemory();
    }
    reportStars(bench, *bodies);
}
BENCHMARK(BM_loadCatalogue);

// As the program does it: found, opened and read through the file system.
static void BM_loadCatalogueFromDisk(benchmark::State& bench) {
    std::unique_ptr<DataFile> file = makeDataFile();
    std::string reason;
    if (!file->open(catalogueName, reason)) {
        bench.SkipWithError(("the bundled catalogue was not found: " + reason).c_str());
        return;
    }
    file->close();
    auto bodies = std::make_unique<BodyTable>();
    for (auto _ : bench) {
        loadCatalogue(*bodies, catalogueName, *file);
        benchmark::DoNotOptimize(bodies->ra[bodies->lastSlot]);
        benchmark::ClobberMemory();
    }
    reportStars(bench, *bodies);
}
BENCHMARK(BM_loadCatalogueFromDisk);
