#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "map/deepSkyLayer.h"
#include "map/faintStarLayer.h"
#include "map/milkyWayLayer.h"
#include "names/deepSky.h"
#include "names/faintStars.h"
#include "platform/files/diskCatalogue.h"

namespace {
// A map of the field, cleared and framed as a map starts.
struct BenchMap {
    std::unique_ptr<ChartState> state = std::make_unique<ChartState>();
    std::unique_ptr<Display> display = std::make_unique<Display>();
    BenchMap(double raHours, double decDegrees, double widthDegrees) {
        state->field = {raHours, decDegrees, widthDegrees};
        state->geometry = mapGeometryFor(state->field);
        enterGraphics(*display);
        setMapColours(*display);
    }
};

// The fainter stars to the magnitude, read from the bundled file and drawn:
// what --stars adds to each map.
void BM_faintStars(benchmark::State& bench, double raHours, double decDegrees, double widthDegrees, double limit) {
    BenchMap map(raHours, decDegrees, widthDegrees);
    const std::unique_ptr<DataFile> file = makeDataFile();
    FaintStarLayer layer(*file, limit, false);
    for (auto _ : bench) {
        if (!layer.draw(*map.state, model1980(), *map.display)) bench.SkipWithError(layer.problem().c_str());
        benchmark::ClobberMemory();
    }
    bench.counters["drawn"] = static_cast<double>(layer.drawnCount());
}

// FAINTSTARS.DAT read and decoded alone, nothing drawn: the reading's share.
void BM_faintStarsRead(benchmark::State& bench) {
    const std::unique_ptr<DataFile> file = makeDataFile();
    long count = 0;
    for (auto _ : bench) {
        std::string reason;
        long sum = 0;
        forEachFaintStar(*file, faintStarFileName, 8.0, [&](const FaintStar& star) { sum += star.raUnits; }, reason);
        benchmark::DoNotOptimize(sum);
        count = sum;
    }
    benchmark::DoNotOptimize(count);
}

// The Milky Way read from the bundled file and filled: what --milky-way adds.
void BM_milkyWay(benchmark::State& bench, double raHours, double decDegrees, double widthDegrees) {
    BenchMap map(raHours, decDegrees, widthDegrees);
    const std::unique_ptr<DataFile> file = makeDataFile();
    MilkyWayLayer layer(*file, false);
    for (auto _ : bench) {
        if (!layer.draw(*map.state, model1980(), *map.display)) bench.SkipWithError(layer.problem().c_str());
        benchmark::ClobberMemory();
    }
}

// The deep-sky objects shown by default, drawn from the objects read once:
// what --deep-sky adds to each map after the first.
void BM_deepSky(benchmark::State& bench, double raHours, double decDegrees, double widthDegrees) {
    BenchMap map(raHours, decDegrees, widthDegrees);
    std::vector<DeepSkyObject> objects;
    std::string reason;
    if (!readDeepSky(*makeDataFile(), deepSkyFileName, objects, reason)) {
        bench.SkipWithError(reason.c_str());
        return;
    }
    std::size_t drawn = 0;
    for (auto _ : bench) {
        drawn = drawDeepSky(*map.state, model1980(), objects, {}, *map.display).size();
        benchmark::ClobberMemory();
    }
    bench.counters["drawn"] = static_cast<double>(drawn);
}
}  // namespace

BENCHMARK_CAPTURE(BM_faintStars, whole_sky_360_to_8, 6.0, 0.0, 360.0, 8.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_faintStars, orion_60_to_8, 5.5, 0.0, 60.0, 8.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_faintStars, whole_sky_360_to_6_5, 6.0, 0.0, 360.0, 6.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_faintStarsRead)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_milkyWay, whole_sky_360, 6.0, 0.0, 360.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_milkyWay, cygnus_30, 20.6, 40.0, 30.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_deepSky, whole_sky_360, 6.0, 0.0, 360.0)->Unit(benchmark::kMicrosecond);
