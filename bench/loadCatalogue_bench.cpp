#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/BodyTable.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/loadCatalogue.h"
#include "display/Console.h"
#include "display/SilentConsole.h"
#include "platform/catalogueFile.h"

namespace {
constexpr const char* catalogueName = "NOCTA.DAT";

// Serves bytes already in memory, so that no system call is timed.
class MemoryCatalogueFile final : public CatalogueFile {
public:
    explicit MemoryCatalogueFile(std::string bytes) : bytes_(std::move(bytes)) {}
    bool open(const char*, std::string&) override {
        offset_ = 0;
        return true;
    }
    long read(char* buffer, std::size_t size, std::string&) override {
        const std::size_t count = std::min(size, bytes_.size() - offset_);
        std::memcpy(buffer, bytes_.data() + offset_, count);
        offset_ += count;
        return static_cast<long>(count);
    }
    void close() override {}

private:
    std::string bytes_;
    std::size_t offset_ = 0;
};

// The bundled catalogue's bytes, found where the program itself finds them;
// empty when it cannot be read.
std::string bundledCatalogueBytes() {
    std::unique_ptr<CatalogueFile> file = makeCatalogueFile();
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
    MemoryCatalogueFile file(std::move(bytes));
    SilentConsole console;
    auto bodies = std::make_unique<BodyTable>();
    for (auto _ : bench) {
        loadCatalogue(*bodies, catalogueName, file, console);
        benchmark::DoNotOptimize(bodies->ra[bodies->lastSlot]);
        benchmark::ClobberMemory();
    }
    reportStars(bench, *bodies);
}
BENCHMARK(BM_loadCatalogue);

// As the program does it: found, opened and read through the file system.
static void BM_loadCatalogueFromDisk(benchmark::State& bench) {
    std::unique_ptr<CatalogueFile> file = makeCatalogueFile();
    std::string reason;
    if (!file->open(catalogueName, reason)) {
        bench.SkipWithError(("the bundled catalogue was not found: " + reason).c_str());
        return;
    }
    file->close();
    SilentConsole console;
    auto bodies = std::make_unique<BodyTable>();
    for (auto _ : bench) {
        loadCatalogue(*bodies, catalogueName, *file, console);
        benchmark::DoNotOptimize(bodies->ra[bodies->lastSlot]);
        benchmark::ClobberMemory();
    }
    reportStars(bench, *bodies);
}
BENCHMARK(BM_loadCatalogueFromDisk);
