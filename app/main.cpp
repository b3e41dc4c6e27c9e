// nocta: the sky-chart program. Hands a run that needs a module to the dynamic
// program, chooses the console, the display and the sound from the options and
// the terminal, then runs the chart that app/chartAssembly.h puts together.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/almanacRun.h"
#include "app/chartAssembly.h"
#include "app/observerRequest.h"
#include "app/options.h"
#include "display/Screen.h"
#include "driver/runChart.h"
#include "platform/console/messages.h"
#include "platform/console/terminal.h"
#include "platform/console/textConsole.h"
#include "platform/files/diskCatalogue.h"
#include "platform/files/pictureSaver.h"
#include "platform/files/pngSaver.h"
#include "platform/files/prefaulted.h"
#include "platform/modules/displayChoice.h"
#include "platform/modules/moduleLoader.h"
#include "platform/modules/sheetModule.h"
#include "platform/modules/windowModule.h"
#include "platform/standardStreams.h"
#include "observer/preciseObserverModel.h"
#include "precise/PreciseModel.h"

namespace {
const char versionText[] =
    "nocta " NOCTA_VERSION "\n"
    "Copyright (c) 2026 The NOCTA developers\n"
    "Licence: MIT <https://opensource.org/license/mit>. The star catalogue is\n"
    "derived from d3-celestial, Copyright (c) 2015 Olaf Frohn, BSD 3-Clause licence.\n"
    "The label font is converted from Terminus Font, Copyright (c) 2010 Dimitar\n"
    "Toshkov Zhekov, SIL Open Font License 1.1.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The program's data files, savers and precise model.
const ChartSources diskSources{
    [] { return makeDataFile(); },
    [](const std::string& folder) { return makePngSaver(folder); },
    [](const std::string& folder) { return makePictureSaver(folder); },
    []() -> std::unique_ptr<EphemerisModel> { return std::make_unique<PreciseModel>(); },
    [](EphemerisModel& model, DataFile& files, const char* catalogueName, const std::vector<NamedStar>& stars,
       std::string& reason) {
        // The model is the one made just above.
        return loadStarMotions(static_cast<PreciseModel&>(model), files, catalogueName, stars, reason);
    },
    openSheetPainter,
    []() -> const ObserverModel& { return preciseObserverModel(); },
    []() -> long long { return static_cast<long long>(std::time(nullptr)); },
};

// Standard output took everything written to it: true, or false with one line
// on standard error.
bool standardOutputWritten(int closedAtStart) {
    int failure = (closedAtStart & standardOutputWasClosed) != 0 ? EBADF : 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) failure = errno != 0 ? errno : EIO;
    if (failure == 0) failure = consoleOutputFailure();
    if (failure == 0) return true;
    if (failure == EPIPE) terminal::endForGoneReader();
    reportProblem(std::string("write error on standard output: ") + std::strerror(failure));
    return false;
}
// A dialogue answer that was not used as typed: one line on standard error.
class AnswerNotes final : public AnswerListener {
public:
    void answerNotUsed(const std::string& line) override { reportProblem(escapeControls(line)); }
};
}  // namespace

// The whole run; main adds only the last word on memory that ran out.
int runProgram(int argc, char** argv) {
    rememberProgramArguments(argc, argv);
    CommandLine options;
    std::string error;
    const bool understood = parseCommandLine(argc, argv, options, error);
    const bool charted = understood && !options.help && !options.version;

    // What the run shows and sounds, from the options and the standard streams
    // as found. A run that opens a module is the dynamic program's: handed to
    // it here, before a file is read or a stream guarded.
    const bool terminalInput = isatty(STDIN_FILENO) == 1;
    const bool terminalOutput = isatty(STDOUT_FILENO) == 1;
    DisplayRequest request;
    request.mode = options.display;
    request.batchInput = !terminalInput;
    request.terminalOutput = terminalOutput;
    request.dumbTerminal = terminalOutput && dumbTerminalNamed();
    // Tones are heard, and waited out, only by a person at a terminal.
    const bool tonesHeard = options.sound && terminalInput;
    // The charts for paper are drawn by cairo, in its module; the zones are read by the dynamic program too.
    const bool drawsPaper = !options.saveMapsDir.empty() && options.pictures.drawsPaper();
    // A report opens no module: only the zones it reads are the dynamic program's.
    const bool reports = options.almanac.reports();
    const bool opensModules =
        reports ? observerNeedsZones(options)
                : runOpensModules(request, tonesHeard, displayServerNamed(), observerNeedsZones(options)) || drawsPaper;
    if (charted && opensModules) handRunToModuleProgram();

    const int closedAtStart = guardStandardDescriptors();
    ignoreBrokenPipes();
    if (understood && (options.help || options.version)) {
        if (options.help) std::fputs(usageText, stdout);
        else std::fputs(versionText, stdout);
        return standardOutputWritten(closedAtStart) ? 0 : 1;
    }
    if (!understood || !almanacOptionsConsistent(options, error)) {
        reportProblem(error);
        return usageExitCode;
    }
    if (reports) {
        // Printed instead of a map: no dialogue, no display, no sound.
        const std::unique_ptr<DataFile> files = diskSources.dataFiles();
        const AlmanacPage page = almanacPage(options, *files, diskSources.now());
        for (const std::string& note : page.notes) reportProblem(note);
        if (!page.ok) {
            reportProblem(page.message);
            return page.exitCode;
        }
        std::fputs(page.text.c_str(), stdout);
        return standardOutputWritten(closedAtStart) ? 0 : 1;
    }
    ChartAssembly assembly(options, diskSources);
    AssemblyProblem problem;
    if (!assembly.prepare(problem)) {
        reportProblem(problem.message);
        return problem.exitCode;
    }

    std::string whyNoDisplay;
    std::unique_ptr<Presenter> presenter = choosePresenter(request, &whyNoDisplay);
    // Maps that will be shown nowhere: said before the dialogue starts; on a
    // terminal that the console clears, just below the clear, where it stays.
    if (presenter->available() && !whyNoDisplay.empty()) {
        if (terminalOutput && !request.dumbTerminal) holdMessages();
        reportProblem(escapeControls(whyNoDisplay));
    }
    std::unique_ptr<Sound> sound = chooseSound(tonesHeard);

    ConsoleSetup setup;
    setup.terminalInput = terminalInput;
    setup.terminalOutput = terminalOutput && !request.dumbTerminal;  // no cursor moves, no colours
    setup.waitPauses = tonesHeard;
    setup.sound = sound.get();
    setup.presenter = presenter.get();
    std::unique_ptr<Console> console = makeConsole(setup);

    PrefaultedArea area(sizeof(ChartState) + sizeof(Display) + alignof(Display));
    Placed<ChartState> state = placeIn<ChartState>(area);
    Placed<Display> display = placeIn<Display>(area);
    display->presenter = presenter.get();
    ChartServices services = assembly.services(*console, *display, presenter->describesMaps());
    AnswerNotes answerNotes;
    services.answers = &answerNotes;
    int code = runChart(*state, services, options.request);
    // A script learns from the status that a map it asked for is missing.
    if (code == 0 && assembly.failures() > 0) code = 1;

    console.reset();  // restores the terminal, writing what it still holds
    releaseMessages();  // any held while the last map's picture was up
    // After the console's own fatal message: why, and what will do instead.
    if (!presenter->available() && !whyNoDisplay.empty()) reportProblem(escapeControls(whyNoDisplay));
    if (!standardOutputWritten(closedAtStart)) code = 1;
    return code;
}

// Memory that ran out where nothing could go on without it (a map that cannot
// be saved is reported where it happens, and the run goes on): the objects of
// the run are undone on the way here, the terminal restored with the console,
// and the program ends with one line and a failure.
int main(int argc, char** argv) {
    try {
        return runProgram(argc, argv);
    } catch (const std::bad_alloc&) {
        releaseMessages();
        static constexpr char line[] = "nocta: out of memory\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
        return 1;
    }
}
