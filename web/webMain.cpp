// NOCTA in a web page: the chart's own driver with the page's console, canvas
// and files. The page's script starts it once its files have been fetched,
// with the address's parameters as the command line's options, and is told of
// every finished map and of the end.

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/almanacOptions.h"
#include "app/chartAssembly.h"
#include "app/options.h"
#include "display/Screen.h"
#include "display/picture.h"
#include "driver/runChart.h"
#include "platform/console/messages.h"
#include "platform/files/diskCatalogue.h"
#include "web/WebConsole.h"
#include "web/WebPresenter.h"
#include "web/addressWords.h"
#include "web/dialogueValues.h"
#include "driver/valueTexts.h"
#include "web/pagePrecise.h"

namespace {
// A finished map for the page: colour numbers (a byte each), the palette's
// colours and the map's values, in the order the page reads them, and its
// time of day as --time gives it back (empty when it cannot).
EM_JS(void, pageMapFinished, (const uint8_t* pixels, const uint8_t* rgb, const double* values, int count,
                              const char* time), {
    NoctaPage.mapFinished(HEAPU8.slice(pixels, pixels + 640 * 350), HEAPU8.slice(rgb, rgb + 48),
                          HEAPF64.slice(values >> 3, (values >> 3) + count), UTF8ToString(time));
});

// The screen's colour numbers a byte each, from its two a byte (left pixel
// high), for the page.
uint8_t mapPixels[screenHeight * screenWidth];
void unpackScreen(const Screen& screen) {
    uint8_t* out = mapPixels;
    for (const auto& row : screen.packed) {
        for (const uint8_t pair : row) {
            *out++ = static_cast<uint8_t>(pair >> 4);
            *out++ = static_cast<uint8_t>(pair & 0x0F);
        }
    }
}
// S: the map shown saved as the Save PNG button saves it.
EM_JS(void, pageSaveShown, (), { NoctaPage.saveShown(); });
// The map's saved forms for the page's buttons: the square-pixel picture (with
// the caption and paper of the options) and the vector chart.
EM_JS(void, pageMapForms, (const uint8_t* pixels, int width, int height, const uint8_t* rgb, int screenShape,
                           const char* svg, int svgLength), {
    NoctaPage.mapForms({ pixels: HEAPU8.slice(pixels, pixels + width * height), width, height,
                         rgb: HEAPU8.slice(rgb, rgb + 48), phys: screenShape !== 0 },
                       UTF8ArrayToString(HEAPU8.subarray(svg, svg + svgLength), 0, svgLength));
});
EM_JS(void, pageMapFormsOutOfMemory, (), { NoctaPage.mapFormsOutOfMemory(); });
EM_JS(void, pageAddressProblem, (const char* message), { NoctaPage.addressProblem(UTF8ToString(message)); });
EM_JS(void, pageEnded, (int code), { NoctaPage.ended(code); });
EM_JS(void, pageOutOfMemory, (), { NoctaPage.outOfMemory(); });
// The address asks for the precise model, which this program has not: the
// page starts again with the one that has it.
EM_JS(void, pageNeedsPrecise, (), { NoctaPage.needsPrecise(); });
// The report of --tonight or --events, shown as the page's text.
EM_JS(void, pageReport, (const char* text), { NoctaPage.report(UTF8ToString(text)); });

// The page's code is built without exceptions, so an allocation that the
// browser's memory cannot meet ends the chart; the page says why.
[[noreturn]] void outOfMemory() {
    pageOutOfMemory();
    std::abort();
}

class PageMapObserver final : public MapObserver {
public:
    PageMapObserver(const ChartState& state, bool firstFromAddress, bool precise)
        : state_(state), fromAddress_(firstFromAddress), precise_(precise) {}

    void mapFinished(const Screen& screen) override { tell(screen, false); }
    // A move's map: the page's address and history follow it.
    void mapMoved(const Screen& screen) override { tell(screen, true); }
    void mapSaveAsked(const Screen&) override { pageSaveShown(); }

private:
    void tell(const Screen& screen, bool moved) {
        uint8_t rgb[paletteSize * 3];
        for (int c = 0; c < paletteSize; ++c) {
            const Rgb colour = egaColourRgb(screen.palette[c]);
            rgb[3 * c] = colour.red;
            rgb[3 * c + 1] = colour.green;
            rgb[3 * c + 2] = colour.blue;
        }
        // The day as --date names it, when one does (else not a number).
        CalendarDate named{};
        const bool hasName = optionDateOf(state_.date, named);
        const double unnamed = std::nan("");
        const double values[] = {state_.date.year,
                                 state_.date.month,
                                 state_.date.day,
                                 state_.dayFraction,
                                 state_.field.centreRaHours,
                                 state_.field.centreDecDegrees,
                                 state_.field.widthDegrees,
                                 state_.options.frameLine ? 1.0 : 0.0,
                                 state_.options.beepPerStar ? 1.0 : 0.0,
                                 fromAddress_ ? 1.0 : 0.0,
                                 hasName ? named.year : unnamed,
                                 hasName ? named.month : unnamed,
                                 hasName ? named.day : unnamed,
                                 moved ? 1.0 : 0.0,
                                 precise_ ? 1.0 : 0.0,
                                 state_.ground.look != GroundLook::none ? 1.0 : 0.0,
                                 static_cast<double>(state_.ground.look),
                                 state_.ground.azimuthDegrees,
                                 state_.ground.altitudeDegrees,
                                 static_cast<double>(state_.moves.layersSwitched),
                                 state_.moves.followsClock ? double(state_.moves.liveSeconds) : 0.0};
        fromAddress_ = false;  // every later map comes from the dialogue or a move
        const std::string time = exactTimeOfDayText(state_.dayFraction);
        unpackScreen(screen);
        pageMapFinished(mapPixels, rgb, values, static_cast<int>(sizeof values / sizeof values[0]), time.c_str());
    }

    const ChartState& state_;
    bool fromAddress_;
    bool precise_;
};

// The page saves what its buttons ask for, in the forms the options give.
class PagePictureFiles final : public PictureSaver {
public:
    int failures() const override { return 0; }
    void saveMap(const SavedMap& map) override {
        const Picture* picture = map.picture;
        const std::string* svg = map.svg;
        if (picture != nullptr && picture->pixels.empty()) {
            pageMapFormsOutOfMemory();  // its memory could not be had
            return;
        }
        if (picture == nullptr || svg == nullptr) return;
        uint8_t rgb[paletteSize * 3];
        for (int c = 0; c < paletteSize; ++c) {
            rgb[3 * c] = picture->palette[c].red;
            rgb[3 * c + 1] = picture->palette[c].green;
            rgb[3 * c + 2] = picture->palette[c].blue;
        }
        pageMapForms(picture->pixels.data(), picture->width, picture->height, rgb, picture->screenShape ? 1 : 0,
                     svg->data(), static_cast<int>(svg->size()));
    }
    // The map stays on the screen and the exact PNG can be saved; the page
    // says why its other forms are not offered, as the program says why a
    // map was not saved.
    void mapOutOfMemory(bool, bool) override { pageMapFormsOutOfMemory(); }
    // The buttons save the map shown, a move's too.
    bool wantsMovedMaps() const override { return true; }
};

// The page's buttons are where its maps are saved: the options read as if
// --save-maps named it, given first so that one in the address is told apart.
constexpr char pageSavesMaps[] = "--save-maps=\x01the page";

// The options that are the page's own business or mean nothing in it.
bool pageOnlyOption(const CommandLine& line, std::string& error) {
    if (line.help || line.version) error = "--help and --version are for the command line";
    else if (line.display != DisplayMode::automatic) error = "--display: the page shows the map itself";
    else if (line.saveMapsDir != pageSavesMaps + std::strlen("--save-maps="))
        error = "--save-maps: use the page's Save buttons";
    else if (!line.sound) error = "--no-sound: use the page's Sound button";
    // Cairo, which draws the page of a PDF, is not compiled for the page.
    else if (line.pictures.pdf) error = "--save-pdf: the page saves no PDF; the command line does";
    return !error.empty();
}

EM_JS(double, pageClockSeconds, (), { return Math.floor(Date.now() / 1000); });

// The page's data files, the saver of its buttons, the precise model where
// this program has it (web/pagePrecise.h) and the browser's clock.
const ChartSources pageSources{
    .dataFiles = [] { return makeDataFile(); },
    .screenSaver = nullptr,  // every map is saved in the picture forms
    .pictureSaver = [](const std::string&) -> std::unique_ptr<PictureSaver> { return std::make_unique<PagePictureFiles>(); },
    .preciseModel = pagePreciseModel,
    .starMotions = pageStarMotions,
    .now = []() -> long long { return static_cast<long long>(pageClockSeconds()); },
};

// The problem with the address, in its words: the run ends as a command line
// that cannot be used does.
int addressProblem(const std::string& message, int code = usageExitCode) {
    pageAddressProblem(message.c_str());
    pageEnded(code);
    return code;
}

// The report the address asks for instead of a map, as the command line prints it.
int showReport(CommandLine& options) {
    const std::unique_ptr<DataFile> files = pageSources.dataFiles();
    const AlmanacPage report = pageAlmanacPage(options, *files, pageSources.now());
    for (const std::string& note : report.notes) reportProblem(note);
    if (!report.ok) return addressProblem(inAddressWords(report.message), report.exitCode);
    pageReport(report.text.c_str());
    pageEnded(0);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(outOfMemory);
    // The address's parameters, each "--name" or "--name=value" (page/page-address.js).
    std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (const std::string& argument : given) {
        if (const std::string unknown = unknownAddressOption(argument); !unknown.empty()) return addressProblem(unknown);
    }
    const DialogueValues dialogue = takeDialogueValues(given);
    std::vector<char*> arguments;
    std::string programName = argc > 0 ? argv[0] : "nocta";
    std::string savesMaps = pageSavesMaps;
    // The page always saves the vector chart, which --star-scale shapes.
    std::string savesCharts = "--save-svg";
    arguments.push_back(programName.data());
    arguments.push_back(savesMaps.data());
    arguments.push_back(savesCharts.data());
    for (std::string& argument : given) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    CommandLine options;
    std::string error;
    if (!parseCommandLine(static_cast<int>(arguments.size()) - 1, arguments.data(), options, error) ||
        pageOnlyOption(options, error))
        return addressProblem(inAddressWords(error));
    // A report saves no map: the page's own --save-maps is not the address's.
    if (options.almanac.reports()) options.saveMapsDir.clear();
    if (!almanacOptionsConsistent(options, error)) return addressProblem(inAddressWords(error));
    // The reports are made with the precise model too.
    if ((options.precise || options.almanac.reports()) && pageSources.preciseModel == nullptr) {
        pageNeedsPrecise();
        return 0;
    }
    if (options.almanac.reports()) return showReport(options);
    applyDialogueValues(dialogue, options.request);
    // Every map can be saved with square pixels (at the options' scale, else 1)
    // and, by the --save-svg given above, as a vector chart.
    if (options.pictures.saveScale == 0) options.pictures.saveScale = 1;
    ChartAssembly assembly(options, pageSources);
    AssemblyProblem problem;
    if (!assembly.prepare(problem)) {
        pageAddressProblem(inAddressWords(problem.message).c_str());
        pageEnded(problem.exitCode);
        return problem.exitCode;
    }

    auto presenter = std::make_unique<WebPresenter>();
    WebConsole console(presenter.get());
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    display->presenter = presenter.get();
    PageMapObserver observer(*state, options.request.drawAtOnce, options.precise);
    // The page follows the pointer always, so the stars' names are read.
    ChartServices services = assembly.services(console, *display, presenter->describesMaps(), &observer);
    int code = runChart(*state, services, options.request);
    if (code == 0 && assembly.failures() > 0) code = 1;
    pageEnded(code);
    return code;
}
