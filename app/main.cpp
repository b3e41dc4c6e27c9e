// nocta: the sky-chart program. Chooses the console, the display and the sound
// from the options and the terminal, then runs the chart.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/namedCentre.h"
#include "app/options.h"
#include "display/Screen.h"
#include "map/mapExtras.h"
#include "map/mapPictures.h"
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
// The figures for F, read when it is first pressed; none when they cannot be.
class FiguresWhenAsked final : public FigureSource {
public:
    std::span<const FigureLine> figures() override {
        std::string unread;
        if (!read_ && !readFigures(*makeCatalogueFile(), figureFileName, figures_, unread)) figures_.clear();
        read_ = true;
        return figures_;
    }

private:
    std::vector<FigureLine> figures_;
    bool read_ = false;
};

// A dialogue answer that was not used as typed: one line on standard error.
class AnswerNotes final : public AnswerListener {
public:
    void answerNotUsed(const std::string& line) override { reportProblem(escapeControls(line)); }
};
}  // namespace

int main(int argc, char** argv) {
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
    // Maps that will be shown nowhere: said before the dialogue starts.
    if (presenter->available() && !whyNoDisplay.empty()) reportProblem(escapeControls(whyNoDisplay));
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
    // one of them can be seen. A catalogue without them names nothing.
    std::vector<NamedStar> starNames;
    if (options.extras.labels || options.extras.list || presenter->describesMaps()) {
        std::string unread;
        if (options.starNamesRead) starNames = std::move(options.starNames);
        else if (!readStarNames(*catalogue, state->catalogueName, starNames, unread)) starNames.clear();
    }
    // The stars' own motions, read for the precise model only.
    if (precise) {
        std::string unread;
        if (!loadStarMotions(*precise, *catalogue, state->catalogueName, starNames, unread))
            reportProblem("--precise: the stars are drawn without their own motions: " + escapeControls(unread));
    }
    EphemerisModel& model = services.ephemeris != nullptr ? *services.ephemeris : model1980();
    // Lines under the stars, then the labels over them.
    const PictureLabels pictureLabels{options.extras.labels, options.extras.labelMagnitude, starNames};
    MapPictures pictures(options.pictures, figures, model, pictureLabels, pictureSaver.get(), options.precise,
                         NOCTA_VERSION);
    FiguresWhenAsked figuresForF;
    pictures.figuresFrom(figuresForF);
    MapExtras extras(options.extras, starNames, model);
    MapLayers layers;
    layers.add(pictures);
    layers.add(extras);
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
