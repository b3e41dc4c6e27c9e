#include <benchmark/benchmark.h>

#include <memory>

#include "driver/ChartState.h"
#include "driver/computeBodies.h"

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
