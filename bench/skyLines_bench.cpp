#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "map/mapLines.h"
#include "names/figures.h"
#include "platform/files/diskCatalogue.h"

namespace {
// The lines under the stars of one map, figures and grid, traced and drawn
// into the screen: what --figures --grid add to each map.
void BM_mapLines(benchmark::State& bench, double raHours, double decDegrees, double widthDegrees) {
    std::vector<FigureLine> figures;
    std::string reason;
    if (!readFigures(*makeDataFile(), figureFileName, figures, reason)) {
        bench.SkipWithError(reason.c_str());
        return;
    }
    auto state = std::make_unique<ChartState>();
    state->field = {raHours, decDegrees, widthDegrees};
    state->geometry = mapGeometryFor(state->field);
    PictureOptions options;
    options.figures = true;
    options.grid = true;
    auto display = std::make_unique<Display>();
    enterGraphics(*display);
    std::size_t strokes = 0;
    for (auto _ : bench) {
        const auto lines = strokesOfMap(*state, options, figures, model1980());
        drawStrokes(*display, lines);
        strokes = lines.size();
        benchmark::ClobberMemory();
    }
    bench.counters["strokes"] = static_cast<double>(strokes);
}
}  // namespace

BENCHMARK_CAPTURE(BM_mapLines, orion_70, 4.9, 10.0, 70.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_mapLines, whole_sky_360, 0.0, 90.0, 360.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_mapLines, narrow_2, 5.5, 0.0, 2.0)->Unit(benchmark::kMicrosecond);
