// The whole program as a batch run reads it: random bytes as piped input
// (answers, and the keys after each map, one per line) through the real batch
// console, with a random small catalogue. Every map the input asks for must be
// drawn and reported.
//
// Input: the catalogue file, a NUL byte, then the piped input.
#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "display/consoleFormat.h"
#include "driver/runChart.h"
#include "platform/console/textConsole.h"
#include "tests/MemoryCatalogue.h"

namespace {
constexpr std::size_t mostInputBytes = 1024;  // a handful of maps
constexpr int answersPerMap = 4;
constexpr int questions = 2;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "batchFuzz: %s\n", what);
    std::abort();
}

class CountingObserver final : public MapObserver {
public:
    int maps = 0;
    void mapFinished(const Screen&) override { ++maps; }
};

// The input's lines as the batch console takes them: split at LF, a last line
// without one counting when it has any character.
std::vector<std::string_view> linesOf(std::string_view input) {
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        lines.push_back(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return lines;
}

// Maps asked for: two answers, then per map four answers and key lines (the
// first character of a line; empty and CR-only lines are no key) up to N or Q.
int mapsAskedFor(std::string_view input) {
    const std::vector<std::string_view> lines = linesOf(input);
    std::size_t next = questions;
    int maps = 0;
    while (next + answersPerMap <= lines.size()) {
        next += answersPerMap;
        ++maps;
        bool another = false;
        while (next < lines.size()) {
            const std::string_view line = lines[next++];
            if (line.empty() || line[0] == '\r') continue;
            const int key = upperCase(static_cast<unsigned char>(line[0]));
            if (key == 'Q') break;
            if (key == 'N') {
                another = true;
                break;
            }
        }
        if (!another) break;
    }
    return lines.size() < static_cast<std::size_t>(questions) ? 0 : maps;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    static auto state = std::make_unique<ChartState>();
    static auto display = std::make_unique<Display>();
    *state = ChartState{};
    *display = Display{};
    NullPresenter presenter;
    display->presenter = &presenter;

    std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t split = all.find('\0');
    MemoryCatalogue catalogue;
    catalogue.bytes = all.substr(0, split);
    const std::string_view input =
        split == std::string_view::npos ? std::string_view() : all.substr(split + 1).substr(0, mostInputBytes);

    const int piped = memfd_create("answers", MFD_CLOEXEC);
    if (piped < 0 || nowhere < 0) fail("no descriptors");
    if (!input.empty() && ::write(piped, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        fail("write");
    ::lseek(piped, 0, SEEK_SET);

    ConsoleSetup setup;
    setup.inputFd = piped;
    setup.outputFd = nowhere;
    setup.waitPauses = false;
    CountingObserver observer;
    int code = -1;
    {
        std::unique_ptr<Console> console = makeConsole(setup);
        ChartServices services{*console, *display, catalogue, &observer};
        code = runChart(*state, services);
    }
    ::close(piped);

    if (code != 0) fail("exit code");
    if (observer.maps != mapsAskedFor(input)) fail("a map asked for was not drawn");
    return 0;
}
