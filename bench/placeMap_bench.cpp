// The parts of a map seen from a place beside those of the same field without
// one: the plotting pass on the ground path (the sky below the horizon let go
// before it is projected), the horizon's line, and its cardinal points.
#include <benchmark/benchmark.h>

#include <memory>

#include "catalogue/DataFile.h"
#include "catalogue/loadCatalogue.h"
#include "display/Presenter.h"
#include "display/Screen.h"
#include "display/SilentConsole.h"
#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "driver/plotPass.h"
#include "driver/projection.h"
#include "map/mapLines.h"
#include "map/mapObjects.h"
#include "platform/files/diskCatalogue.h"

namespace {
// The zenith of Berlin at 20:00 UT on 3 January 2027, and its horizon's true altitude.
constexpr HorizonSpec berlin{3.78, 52.52, -0.57};
constexpr FieldSpec zenithField{3.78, 52.52, 180.0};

std::unique_ptr<ChartState> chartOf(bool fromGround) {
    auto state = std::make_unique<ChartState>();
    std::unique_ptr<DataFile> file = makeDataFile();
    loadCatalogue(state->bodies, state->catalogueName, *file);
    state->date = {1.0, 3.0, 2027.0};
    state->dayFraction = 20.0 / 24.0;
    computeBodies(*state);
    state->field = zenithField;
    state->options.frameLine = true;
    if (fromGround) {
        state->geometry = groundGeometryFor(zenithField, berlin, 0.0, true);
        state->geometry.scale = zenithScaleFor(zenithField.widthDegrees);
    } else {
        state->geometry = mapGeometryFor(zenithField);
    }
    return state;
}

void BM_plotPassFromThePlace(benchmark::State& bench, bool fromGround) {
    auto state = chartOf(fromGround);
    if (state->bodies.lastSlot < firstStarSlot) {
        bench.SkipWithError("the bundled catalogue was not found");
        return;
    }
    NullPresenter presenter;
    SilentConsole console;
    auto display = std::make_unique<Display>();
    display->presenter = &presenter;
    enterGraphics(*display);
    setMapColours(*display);
    for (auto _ : bench) {
        plotPass(*state, *display, console);
        benchmark::ClobberMemory();
    }
}

void BM_horizonLine(benchmark::State& bench) {
    auto state = chartOf(true);
    PictureOptions options;
    options.horizon = true;
    for (auto _ : bench) benchmark::DoNotOptimize(strokesOfMap(*state, options, {}, model1980()));
}

void BM_cardinalPoints(benchmark::State& bench) {
    auto state = chartOf(true);
    MapObjects marks;
    for (auto _ : bench) {
        clearMapObjects(marks);
        addHorizonMarks(marks, *state);
        benchmark::DoNotOptimize(marks.objects.data());
    }
}
}  // namespace

BENCHMARK_CAPTURE(BM_plotPassFromThePlace, field_180deg, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_plotPassFromThePlace, zenith_Berlin, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_horizonLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_cardinalPoints)->Unit(benchmark::kMicrosecond);
