#include <benchmark/benchmark.h>

#include <memory>

#include "catalogue/loadCatalogue.h"
#include "display/Presenter.h"
#include "display/Screen.h"
#include "display/SilentConsole.h"
#include "driver/computeBodies.h"
#include "driver/liveClock.h"
#include "driver/runChart.h"
#include "map/mapAdditions.h"
#include "model/EphemerisModel.h"
#include "platform/files/diskCatalogue.h"

namespace {
// A clock a minute later at every reading.
class MinuteClock final : public SilentConsole {
public:
    void presentInstant(CalendarDate& date, double& seconds) override {
        date = {2027, 1, 3};
        seconds_ = seconds_ + 60.0 < 86400.0 ? seconds_ + 60.0 : 0.0;
        seconds = seconds_;
    }

private:
    double seconds_ = 18 * 3600.0;
};

// Describes each map as a window's title does, and shows nothing.
class TitlePresenter final : public Presenter {
public:
    bool bringsKeys() const override { return false; }
    bool describesMaps() const override { return true; }
    void describeMap(const MapDescription* description) override {
        if (description != nullptr) description->describeAt(-1, -1, 4, 4, title_, sizeof title_);
    }

private:
    char title_[512] = {};
};

// One live redraw of a map of the bundled catalogue that follows the clock:
// the present read, the bodies computed for it, the map drawn silently with
// its layers, its line made for the title, the picture compared with the one
// shown. The CPU time per iteration is the figure.
void BM_liveRedraw(benchmark::State& bench, double raHours, double decDegrees, double widthDegrees) {
    auto state = std::make_unique<ChartState>();
    std::unique_ptr<DataFile> file = makeDataFile();
    loadCatalogue(state->bodies, state->catalogueName, *file);
    if (state->bodies.lastSlot < firstStarSlot) {
        bench.SkipWithError("the bundled catalogue was not found");
        return;
    }
    state->date = {1.0, 3.0, 2027.0};
    state->field = {raHours, decDegrees, widthDegrees};
    state->moves.liveSeconds = 60;
    state->moves.followsClock = true;
    computeBodies(*state);

    MinuteClock console;
    TitlePresenter presenter;
    auto display = std::make_unique<Display>();
    display->presenter = &presenter;
    enterGraphics(*display);
    const LabelsAndListOptions extras;
    const PictureOptions pictures;
    MapAdditions additions(extras, pictures, {}, {}, model1980());
    ChartServices services{console, *display, *file};
    services.layer = &additions;
    auto shown = std::make_unique<ShownScreen>();
    for (auto _ : bench) {
        if (goToPresent(*state, console, true)) drawLiveMap(*state, services, shown.get());
        benchmark::ClobberMemory();
    }
}
}  // namespace

BENCHMARK_CAPTURE(BM_liveRedraw, 90deg_6h, 6.0, 0.0, 90.0);
BENCHMARK_CAPTURE(BM_liveRedraw, 360deg, 0.0, 0.0, 360.0);
