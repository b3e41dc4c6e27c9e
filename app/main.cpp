// nocta: the sky-chart program. Chooses the console, the display and the sound
// from the options and the terminal, then runs the chart.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "display/Screen.h"
#include "driver/runChart.h"
#include "platform/diskCatalogue.h"
#include "platform/displayChoice.h"
#include "platform/messages.h"
#include "platform/pngSaver.h"
#include "platform/standardStreams.h"
#include "platform/textConsole.h"
#include "platform/windowModule.h"

namespace {
constexpr int usageExitCode = 2;

const char usage[] =
    "Usage: nocta [OPTION]...\n"
    "Plots a stereographic map of the sky with the stars of NOCTA.DAT, the Sun,\n"
    "the Moon and the planets for a date and a field that you choose.\n"
    "\n"
    "Options:\n"
    "  --display=MODE     where the map is shown: auto (the default), window,\n"
    "                     terminal or none\n"
    "  --save-maps=DIR    save every finished map as DIR/map-001.png, ...\n"
    "  --no-sound         no tones, and no waiting for them\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Keys: X ends a map being drawn; N asks for another map; Q quits.\n"
    "Answers may be piped in: the dialogue then reads one answer per line.\n";

const char versionText[] =
    "nocta " NOCTA_VERSION "\n"
    "Copyright (c) 2026 The NOCTA developers\n"
    "Licence: MIT <https://opensource.org/license/mit>. The star catalogue is\n"
    "derived from d3-celestial, Copyright (c) 2015 Olaf Frohn, BSD 3-Clause licence.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

struct Options {
    DisplayMode display = DisplayMode::automatic;
    std::string saveMapsDir;
    bool sound = true;
};

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

int usageError(const std::string& message) {
    std::fprintf(stderr, "nocta: %s\n%s", escapeControls(message).c_str(), usage);
    return usageExitCode;
}

// Standard output took everything written to it: true, or false with one line
// on standard error.
bool standardOutputWritten(int closedAtStart) {
    int failure = (closedAtStart & standardOutputWasClosed) != 0 ? EBADF : 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) failure = errno != 0 ? errno : EIO;
    if (failure == 0) failure = consoleOutputFailure();
    if (failure == 0) return true;
    reportProblem(std::string("write error on standard output: ") + std::strerror(failure));
    return false;
}

// Parses the command line; returns -1 to go on, or the exit code to end with.
int parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::fputs(versionText, stdout);
            return 0;
        }
        if (argument == "--no-sound") {
            options.sound = false;
        } else if (startsWith(argument, "--display=")) {
            const std::string_view mode = argument.substr(10);
            if (mode == "auto") options.display = DisplayMode::automatic;
            else if (mode == "window") options.display = DisplayMode::window;
            else if (mode == "terminal") options.display = DisplayMode::terminal;
            else if (mode == "none") options.display = DisplayMode::none;
            else return usageError("unknown display '" + std::string(mode) + "' (use auto, window, terminal or none)");
        } else if (startsWith(argument, "--save-maps=")) {
            options.saveMapsDir = std::string(argument.substr(12));
            if (options.saveMapsDir.empty()) return usageError("--save-maps needs a folder");
        } else {
            return usageError("unknown option '" + std::string(argument) + "'");
        }
    }
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    const int closedAtStart = guardStandardDescriptors();
    Options options;
    if (const int code = parseOptions(argc, argv, options); code >= 0) {
        return code == 0 && !standardOutputWritten(closedAtStart) ? 1 : code;
    }

    const bool terminalInput = isatty(STDIN_FILENO) == 1;
    const bool terminalOutput = isatty(STDOUT_FILENO) == 1;

    DisplayRequest request;
    request.mode = options.display;
    request.batchInput = !terminalInput;
    request.terminalOutput = terminalOutput;
    std::unique_ptr<Presenter> presenter = choosePresenter(request);
    // Tones are heard, and waited out, only by a person at a terminal.
    std::unique_ptr<Sound> sound = chooseSound(options.sound && terminalInput);

    ConsoleSetup setup;
    setup.terminalInput = terminalInput;
    setup.terminalOutput = terminalOutput;
    setup.waitPauses = options.sound && terminalInput;
    setup.sound = sound.get();
    setup.presenter = presenter.get();
    std::unique_ptr<Console> console = makeConsole(setup);

    std::unique_ptr<CatalogueFile> catalogue = makeCatalogueFile();
    std::unique_ptr<MapSaver> saver;
    if (!options.saveMapsDir.empty()) saver = makePngSaver(options.saveMapsDir);

    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    display->presenter = presenter.get();
    ChartServices services{*console, *display, *catalogue, saver.get()};
    int code = runChart(*state, services);
    // A script learns from the status that a map it asked for is missing.
    if (code == 0 && saver != nullptr && saver->failures() > 0) code = 1;

    console.reset();  // restores the terminal, writing what it still holds
    if (!standardOutputWritten(closedAtStart)) code = 1;
    return code;
}
