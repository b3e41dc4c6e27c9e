#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "almanac/constellationLookup.h"
#include "almanac/events.h"
#include "almanac/tonight.h"
#include "names/constellations.h"
#include "observer/civilTime.h"
#include "platform/files/diskCatalogue.h"

namespace {
double dayCountOf(int year, int month, int day) { return dayCountOfSeconds(secondsOfCivil({year, month, day, 0, 0, 0})); }
}  // namespace

// One night's plan at Berlin in winter, with the constellations' centres and
// the planets' constellations: the whole of what --tonight computes.
static void BM_tonight(benchmark::State& bench) {
    std::vector<Constellation> centres;
    ConstellationBoundaries boundaries;
    std::string reason;
    readConstellations(*makeDataFile(), constellationFileName, centres, reason);
    readConstellationBoundaries(*makeDataFile(), boundaryFileName, boundaries, reason);
    const ZoneFound berlin = findZone("Europe/Berlin");
    for (auto _ : bench) {
        const TonightReport report = tonightReport({52.52, 13.405, 34.0}, berlin.zone, 2026, 12, 22, centres, &boundaries);
        benchmark::DoNotOptimize(report.rows.data());
    }
}
BENCHMARK(BM_tonight)->Unit(benchmark::kMillisecond);

// The events of one year.
static void BM_eventsOfAYear(benchmark::State& bench) {
    const double from = dayCountOf(2026, 1, 1), to = dayCountOf(2027, 1, 1);
    for (auto _ : bench) {
        const AlmanacEvents events = almanacEvents(from, to);
        benchmark::DoNotOptimize(events.events.data());
    }
}
BENCHMARK(BM_eventsOfAYear)->Unit(benchmark::kMillisecond);

// The constellation of one place, from the bundled boundaries.
static void BM_constellationAt(benchmark::State& bench) {
    ConstellationBoundaries boundaries;
    std::string reason;
    readConstellationBoundaries(*makeDataFile(), boundaryFileName, boundaries, reason);
    double ra = 0.0;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(constellationAt(boundaries, ra, 20.0).data());
        ra = ra < 23.0 ? ra + 0.37 : 0.0;
    }
}
BENCHMARK(BM_constellationAt)->Unit(benchmark::kMicrosecond);
