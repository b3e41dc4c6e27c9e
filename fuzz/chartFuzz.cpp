// The whole program in batch style: a random small catalogue, a random answer
// script, keys during the maps and keys after them, through runChart with the
// scripted console. Every map the script asks for must be drawn and reported.
//
// Input: four parts separated by NUL bytes: the catalogue file; the answers,
// one per line; the keys read after each map; the keys waiting during the
// plotting passes (byte 1 for "no key waiting").
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "display/consoleFormat.h"
#include "driver/runChart.h"
#include "tests/MemoryCatalogue.h"
#include "tests/ScriptedConsole.h"

namespace {
constexpr int mostAnswers = 2 + 4 * 8;  // the two questions and up to eight maps
constexpr std::size_t mostKeys = 64;
constexpr std::size_t mostPassKeys = 256;
constexpr char noPassKey = 1;
constexpr int answersPerMap = 4;
constexpr int questions = 2;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "chartFuzz: %s\n", what);
    std::abort();
}

std::string_view nextPart(std::string_view& input) {
    const std::size_t end = input.find('\0');
    const std::string_view part = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return part;
}

class CheckingObserver final : public MapObserver {
public:
    const ChartState* state = nullptr;
    int maps = 0;
    void mapFinished(const Screen& screen) override {
        ++maps;
        if (!screen.graphics) fail("map finished outside graphics");
        if (!std::isfinite(state->geometry.scale)) fail("map without a finite scale");
    }
};

// How many maps the script asks for: two questions, then four answers per map
// and, after it, keys up to the first N or Q (end of keys or answers ends it).
int mapsAskedFor(const ScriptedConsole& script) {
    std::size_t answers = script.answers.size();
    if (answers < static_cast<std::size_t>(questions)) return 0;
    answers -= questions;
    std::size_t key = 0;
    int maps = 0;
    while (answers >= static_cast<std::size_t>(answersPerMap)) {
        answers -= answersPerMap;
        ++maps;
        bool another = false;
        for (; key < script.keys.size(); ++key) {
            const int k = upperCase(script.keys[key]);
            if (k == 'Q') break;
            if (k == 'N') {
                another = true;
                ++key;
                break;
            }
        }
        if (!another) break;
    }
    return maps;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static auto state = std::make_unique<ChartState>();
    static auto display = std::make_unique<Display>();
    *state = ChartState{};
    *display = Display{};
    NullPresenter presenter;
    display->presenter = &presenter;

    std::string_view input(reinterpret_cast<const char*>(data), size);
    MemoryCatalogue catalogue;
    catalogue.chunk = 512;
    catalogue.bytes = nextPart(input);

    ScriptedConsole console;
    std::string_view answers = nextPart(input);
    while (!answers.empty() && console.answers.size() < static_cast<std::size_t>(mostAnswers)) {
        const std::size_t end = answers.find('\n');
        console.answers.emplace_back(answers.substr(0, end));
        answers = end == std::string_view::npos ? std::string_view() : answers.substr(end + 1);
    }
    for (unsigned char key : nextPart(input).substr(0, mostKeys)) console.keys.push_back(key);
    for (char key : nextPart(input).substr(0, mostPassKeys))
        console.passKeys.push_back(key == noPassKey ? -1 : static_cast<unsigned char>(key));

    const int expectedMaps = mapsAskedFor(console);
    CheckingObserver observer;
    observer.state = state.get();
    ChartServices services{console, *display, catalogue, &observer};
    const int code = runChart(*state, services);

    if (code != 0) fail("exit code");
    if (observer.maps != expectedMaps) fail("a map asked for was not drawn");
    if (display->screen.graphics) fail("left in graphics");
    if (state->bodies.lastSlot < firstStarSlot - 1 || state->bodies.lastSlot > highestSlot) fail("lastSlot");
    return 0;
}
