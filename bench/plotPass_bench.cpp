#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalogue/BodyTable.h"
#include "catalogue/DataFile.h"
#include "catalogue/loadCatalogue.h"
#include "display/Console.h"
#include "display/Presenter.h"
#include "display/Screen.h"
#include "display/SilentConsole.h"
#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "driver/plotPass.h"
#include "driver/runChart.h"
#include "platform/files/diskCatalogue.h"

namespace {
// The bundled catalogue in slots 10 and up, and the bodies of one fixed date
// in slots 0..9; lastSlot is below firstStarSlot when the catalogue is missing.
std::unique_ptr<ChartState> chartWithBundledCatalogue() {
    auto state = std::make_unique<ChartState>();
    std::unique_ptr<DataFile> file = makeDataFile();
    loadCatalogue(state->bodies, state->catalogueName, *file);
    state->date = {3.0, 5.0, 1988.0};
    computeBodies(*state);
    return state;
}

// One plotting pass over the whole table for the field, on a map prepared as
// the chart prepares it (frame on); the counter is the time per slot visited.
void BM_plotPass(benchmark::State& bench, double raHours, double decDegrees, double widthDegrees) {
    auto state = chartWithBundledCatalogue();
    if (state->bodies.lastSlot < firstStarSlot) {
        bench.SkipWithError("the bundled catalogue was not found");
        return;
    }
    state->field = {raHours, decDegrees, widthDegrees};
    state->options.frameLine = true;
    state->geometry = mapGeometryFor(state->field);

    NullPresenter presenter;
    SilentConsole console;
    auto display = std::make_unique<Display>();
    display->presenter = &presenter;
    enterGraphics(*display);
    setMapColours(*display);
    drawFrame(*display);

    for (auto _ : bench) {
        plotPass(*state, *display, console);
        benchmark::ClobberMemory();
    }
    const double slotsPerPass = state->bodies.lastSlot + 1;
    bench.counters["slots"] = slotsPerPass;
    bench.counters["per_slot"] =
        benchmark::Counter(slotsPerPass, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
}  // namespace

BENCHMARK_CAPTURE(BM_plotPass, 90deg_6h, 6.0, 0.0, 90.0);
BENCHMARK_CAPTURE(BM_plotPass, 20deg_pole, 0.0, 90.0, 20.0);
BENCHMARK_CAPTURE(BM_plotPass, 360deg, 0.0, 0.0, 360.0);
