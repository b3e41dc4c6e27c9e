#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "platform/modules/chafa/labelCells.h"

namespace {
// What the terminal's symbol picture adds to a labelled map: the names placed
// in cells, and the screen copied with their pixels taken out. count labels of
// 4 to 11 characters, 8 x 14 pixels each, beside symbols spread over the
// screen, in a picture of columns x rows cells.
void BM_textLabels(benchmark::State& bench, int count, int columns, int rows) {
    std::vector<std::string> names;
    std::vector<TextLabel> labels;
    for (int i = 0; i < count; ++i) names.push_back(std::string(static_cast<std::size_t>(4 + i % 8), 'A' + i % 26));
    for (int i = 0; i < count; ++i) {
        const int x = 20 + (i * 137) % 560, y = 20 + (i * 71) % 300;
        const int width = 8 * static_cast<int>(names[i].size());
        labels.push_back({names[i].c_str(), x, y, x + 4, y - 7, x + 4 + width - 1, y + 6, 15});
    }
    auto before = std::make_unique<Screen>();
    auto shown = std::make_unique<Screen>();
    auto copy = std::make_unique<Screen>();
    std::size_t written = 0;
    for (auto _ : bench) {
        const auto cells = picture::placeLabelCells(labels.data(), labels.size(), columns, rows, true);
        *copy = *shown;
        picture::restoreUnderLabels(*copy, *before, labels.data(), cells);
        written = cells.size();
        benchmark::ClobberMemory();
    }
    bench.counters["written"] = static_cast<double>(written);
}
}  // namespace

BENCHMARK_CAPTURE(BM_textLabels, labels40_120x40, 40, 120, 40)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_textLabels, labels200_320x175, 200, 320, 175)->Unit(benchmark::kMicrosecond);
