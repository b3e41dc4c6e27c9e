#include <benchmark/benchmark.h>

#include <memory>

#include "catalogue/DataFile.h"
#include "catalogue/loadCatalogue.h"
#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "platform/files/diskCatalogue.h"
#include "precise/PreciseModel.h"

// The Sun, the eight planets and the Moon for one new date.
static void BM_computeBodies(benchmark::State& bench) {
    auto state = std::make_unique<ChartState>();
    state->date = {3.0, 5.0, 1988.0};
    for (auto _ : bench) {
        computeBodies(*state);
        benchmark::DoNotOptimize(state->bodies.ra[9]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_computeBodies);

// The precise model for one new date: the bodies from ERFA and the bundled
// catalogue's stars brought to the equinox of the date.
static void BM_preciseBodies(benchmark::State& bench) {
    auto state = std::make_unique<ChartState>();
    std::unique_ptr<DataFile> file = makeDataFile();
    loadCatalogue(state->bodies, state->catalogueName, *file);
    auto model = std::make_unique<PreciseModel>();
    model->catalogueLoaded(state->bodies);
    state->date = {3.0, 5.0, 1988.0};
    for (auto _ : bench) {
        computeBodies(*state, *model);
        benchmark::DoNotOptimize(state->bodies.ra[9]);
        benchmark::ClobberMemory();
    }
    bench.counters["stars"] = state->bodies.lastSlot - firstStarSlot + 1;
}
BENCHMARK(BM_preciseBodies);
