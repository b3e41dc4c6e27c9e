// nocta: the sky-chart program. Chooses the console, the display and the sound
// from the options and the terminal, then runs the chart.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <new>
#include <string>
#include <vector>

#include "app/namedCentre.h"
#include "app/options.h"
#include "display/Screen.h"
#include "map/extraSky.h"
#include "map/mapAdditions.h"
#include "names/figures.h"
#include "driver/runChart.h"
#include "names/starNames.h"
#include "platform/files/diskCatalogue.h"
#include "platform/modules/displayChoice.h"
#include "platform/console/messages.h"
#include "platform/modules/moduleLoader.h"
#include "platform/files/pictureSaver.h"
#include "platform/files/pngSaver.h"
#include "platform/files/prefaulted.h"
#include "platform/standardStreams.h"
#include "platform/console/terminal.h"
#include "platform/console/textConsole.h"
#include "platform/modules/windowModule.h"
#include "precise/PreciseModel.h"

namespace {
constexpr int usageExitCode = 2;

const char versionText[] =
    "nocta " NOCTA_VERSION "\n"
    "Copyright (c) 2026 The NOCTA developers\n"
    "Licence: MIT <https://opensource.org/license/mit>. The star catalogue is\n"
    "derived from d3-celestial, Copyright (c) 2015 Olaf Frohn, BSD 3-Clause licence.\n"
    "The label font is converted from Terminus Font, Copyright (c) 2010 Dimitar\n"
    "Toshkov Zhekov, SIL Open Font License 1.1.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Reads what comes beside the catalogue once it is loaded, after the banner:
// the stars' names for the layers that show them (a catalogue without them
// names nothing), and for the precise model the stars' own motions.
class CatalogueCompanions final : public MapLayer {
public:
    CatalogueCompanions(bool namesWanted, PreciseModel* precise, CatalogueFile& catalogue,
                        std::vector<NamedStar>& names, MapAdditions& additions)
        : namesWanted_(namesWanted), precise_(precise), catalogue_(catalogue), names_(names), additions_(additions) {}

    void catalogueLoaded(const ChartState& state) override {
        if (namesWanted_) {
            namesWanted_ = false;
            std::string unread;
            if (!readStarNames(catalogue_, state.catalogueName, names_, unread)) names_.clear();
            additions_.useNames(names_);
        }
        if (precise_ != nullptr) {
            std::string unread;
            if (!loadStarMotions(*precise_, catalogue_, state.catalogueName, names_, unread))
                reportProblem("--precise: the stars are drawn without their own motions: " + escapeControls(unread));
            precise_ = nullptr;
        }
    }
    void mapDrawn(const ChartState&, Display&) override {}
    void mapShown(const ChartState&, Display&, Console&) override {}
    void mapLeft(const ChartState&, Display&, Console&) override {}

private:
    bool namesWanted_;
    PreciseModel* precise_;  // until its motions are read
    CatalogueFile& catalogue_;
    std::vector<NamedStar>& names_;
    MapAdditions& additions_;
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
    const int closedAtStart = guardStandardDescriptors();
    ignoreBrokenPipes();
    CommandLine options;
    std::string error;
    const bool understood = parseCommandLine(argc, argv, options, error);
    if (understood && (options.help || options.version)) {
        if (options.help) std::fputs(usageText, stdout);
        else std::fputs(versionText, stdout);
        return standardOutputWritten(closedAtStart) ? 0 : 1;
    }
    if (!understood || !resolveCentreFromFiles(options, error)) {
        reportProblem(error);
        return usageExitCode;
    }

    // The figures, read once for the run, beside the catalogue.
    std::vector<FigureLine> figures;
    if (options.pictures.figures) {
        std::string unread;
        const std::unique_ptr<CatalogueFile> file = makeCatalogueFile();
        if (!readFigures(*file, figureFileName, figures, unread)) {
            reportProblem("--figures: cannot read the constellation figures: " + escapeControls(unread));
            return 1;
        }
        // As good as missing, and it shadows the one installed.
        if (figures.empty()) {
            reportProblem("--figures: cannot read the constellation figures: " +
                          escapeControls(file->displayName(figureFileName)) + ": no usable line");
            return 1;
        }
    }

    // The sky beyond the catalogue: what is read once for the run is read now,
    // and the files read for every map must open.
    options.sky.constellationNames = options.extras.labels && (options.pictures.figures || options.pictures.boundaries);
    ExtraSkyData skyData;
    if (options.sky.any() || options.sky.boundaries) {
        const std::unique_ptr<CatalogueFile> file = makeCatalogueFile();
        if (!readExtraSkyData(options.sky, *file, skyData, error)) {
            reportProblem(escapeControls(error));
            return 1;
        }
    }

    const bool terminalInput = isatty(STDIN_FILENO) == 1;
    const bool terminalOutput = isatty(STDOUT_FILENO) == 1;
    const bool dumbTerminal = terminalOutput && dumbTerminalNamed();

    DisplayRequest request;
    request.mode = options.display;
    request.batchInput = !terminalInput;
    request.terminalOutput = terminalOutput;
    request.dumbTerminal = dumbTerminal;
    std::string whyNoDisplay;
    std::unique_ptr<Presenter> presenter = choosePresenter(request, &whyNoDisplay);
    // Maps that will be shown nowhere: said before the dialogue starts; on a
    // terminal that the console clears, just below the clear, where it stays.
    if (presenter->available() && !whyNoDisplay.empty()) {
        if (terminalOutput && !dumbTerminal) holdMessages();
        reportProblem(escapeControls(whyNoDisplay));
    }
    // Tones are heard, and waited out, only by a person at a terminal.
    std::unique_ptr<Sound> sound = chooseSound(options.sound && terminalInput);

    ConsoleSetup setup;
    setup.terminalInput = terminalInput;
    setup.terminalOutput = terminalOutput && !dumbTerminal;  // no cursor moves, no colours
    setup.waitPauses = options.sound && terminalInput;
    setup.sound = sound.get();
    setup.presenter = presenter.get();
    std::unique_ptr<Console> console = makeConsole(setup);

    std::unique_ptr<CatalogueFile> catalogue = makeCatalogueFile();
    // The exact screen alone by the PNG saver, as ever; other forms by the
    // picture saver, which also numbers them.
    std::unique_ptr<MapSaver> saver;
    std::unique_ptr<PictureSaver> pictureSaver;
    if (!options.saveMapsDir.empty()) {
        if (options.pictures.reshapesSavedMaps()) pictureSaver = makePictureSaver(options.saveMapsDir);
        else saver = makePngSaver(options.saveMapsDir);
    }

    PrefaultedArea area(sizeof(ChartState) + sizeof(Display) + alignof(Display));
    Placed<ChartState> state = placeIn<ChartState>(area);
    Placed<Display> display = placeIn<Display>(area);
    display->presenter = presenter.get();
    // The ephemeris model, chosen once for the whole run: null is the 1980 model.
    std::unique_ptr<PreciseModel> precise;
    if (options.precise) precise = std::make_unique<PreciseModel>();
    ChartServices services{*console, *display, *catalogue, saver.get()};
    services.ephemeris = precise.get();
    AnswerNotes answerNotes;
    services.answers = &answerNotes;
    // The stars' names, for labels, the list and the pointer: read only when
    // one of them can be seen, and after the banner unless --center read them.
    std::vector<NamedStar> starNames;
    const bool namesSeen = options.extras.labels || options.extras.list || presenter->describesMaps();
    if (namesSeen && options.starNamesRead) starNames = std::move(options.starNames);
    EphemerisModel& model = services.ephemeris != nullptr ? *services.ephemeris : model1980();
    // Lines under the stars, then the labels over them.
    MapAdditions additions(options.extras, options.pictures, figures, starNames, model, pictureSaver.get(),
                           options.precise, NOCTA_VERSION);
    additions.useBoundaries(skyData.boundaries);
    CatalogueCompanions companions(namesSeen && !options.starNamesRead, precise.get(), *catalogue, starNames,
                                   additions);
    // Under the stars, after the lines: the Milky Way keeps to the sky's pixels.
    std::unique_ptr<CatalogueFile> skyFiles;
    std::optional<ExtraSky> sky;
    if (options.sky.any()) {
        skyFiles = makeCatalogueFile();
        const bool keepEverything = options.pictures.svg || presenter->describesMaps();
        sky.emplace(options.sky, skyData, *skyFiles, model, keepEverything,
                    [](const std::string& problem) { reportProblem(escapeControls(problem)); });
        additions.addSource(*sky);
    }
    MapLayers layers;
    layers.add(companions);
    layers.add(additions);
    if (sky) layers.add(*sky);
    services.layer = &layers;
    int code = runChart(*state, services, options.request);
    // A script learns from the status that a map it asked for is missing.
    if (code == 0 && saver != nullptr && saver->failures() > 0) code = 1;
    if (code == 0 && pictureSaver != nullptr && pictureSaver->failures() > 0) code = 1;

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
