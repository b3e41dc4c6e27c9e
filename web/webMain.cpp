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
#include <optional>
#include <string>
#include <vector>

#include "app/namedCentre.h"
#include "app/options.h"
#include "display/Screen.h"
#include "map/extraSky.h"
#include "map/mapAdditions.h"
#include "display/picture.h"
#include "driver/runChart.h"
#include "names/figures.h"
#include "names/starNames.h"
#include "platform/files/diskCatalogue.h"
#include "web/WebConsole.h"
#include "web/WebPresenter.h"
#include "web/addressWords.h"
#include "web/dialogueValues.h"

namespace {
constexpr int usageExitCode = 2;

// A finished map for the page: colour numbers (a byte each for the page, from
// the screen's two a byte, left pixel high), the palette's colours and the
// map's values, in the order the page reads them.
EM_JS(void, pageMapFinished, (const uint8_t* packed, const uint8_t* rgb, const double* values, int count), {
    const pairs = HEAPU8.subarray(packed, packed + 320 * 350);
    const pixels = new Uint8Array(640 * 350);
    for (let i = 0; i < pairs.length; ++i) {
        pixels[2 * i] = pairs[i] >> 4;
        pixels[2 * i + 1] = pairs[i] & 15;
    }
    NoctaPage.mapFinished(pixels, HEAPU8.slice(rgb, rgb + 48), HEAPF64.slice(values >> 3, (values >> 3) + count));
});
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

// The page's code is built without exceptions, so an allocation that the
// browser's memory cannot meet ends the chart; the page says why.
[[noreturn]] void outOfMemory() {
    pageOutOfMemory();
    std::abort();
}

class PageMapObserver final : public MapObserver {
public:
    PageMapObserver(const ChartState& state, bool firstFromAddress) : state_(state), fromAddress_(firstFromAddress) {}

    void mapFinished(const Screen& screen) override {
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
                                 hasName ? named.day : unnamed};
        fromAddress_ = false;  // every later map comes from the dialogue
        pageMapFinished(&screen.packed[0][0], rgb, values, static_cast<int>(sizeof values / sizeof values[0]));
    }

private:
    const ChartState& state_;
    bool fromAddress_;
};

// The page saves what its buttons ask for, in the forms the options give.
class PagePictureFiles final : public PictureFiles {
public:
    void saveMap(const Screen&, const Picture* picture, const std::string* svg) override {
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
    void mapOutOfMemory(bool) override { pageMapFormsOutOfMemory(); }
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
    // ERFA, which the precise model is built on, is not compiled for the page.
    else if (line.precise) error = "--precise: the page computes with the 1980 model only";
    return !error.empty();
}

// The problem with the address, in its words: the run ends as a command line
// that cannot be used does.
int addressProblem(const std::string& message) {
    pageAddressProblem(message.c_str());
    pageEnded(usageExitCode);
    return usageExitCode;
}
}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(outOfMemory);
    // The address's parameters, each "--name" or "--name=value" (page/nocta-page.js).
    std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
    for (const std::string& argument : given) {
        if (const std::string unknown = unknownAddressOption(argument); !unknown.empty()) return addressProblem(unknown);
    }
    const DialogueValues dialogue = takeDialogueValues(given);
    std::vector<char*> arguments;
    std::string programName = argc > 0 ? argv[0] : "nocta";
    std::string savesMaps = pageSavesMaps;
    arguments.push_back(programName.data());
    arguments.push_back(savesMaps.data());
    for (std::string& argument : given) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    CommandLine options;
    std::string error;
    if (!parseCommandLine(static_cast<int>(arguments.size()) - 1, arguments.data(), options, error) ||
        pageOnlyOption(options, error))
        return addressProblem(inAddressWords(error));
    applyDialogueValues(dialogue, options.request);
    if (!resolveCentreFromFiles(options, error)) return addressProblem(inAddressWords(error));

    // The figures, read once for the run, beside the catalogue.
    std::vector<FigureLine> figures;
    if (options.pictures.figures) {
        std::string unread;
        if (!readFigures(*makeCatalogueFile(), figureFileName, figures, unread)) {
            pageAddressProblem(("figures: cannot read the constellation figures: " + unread).c_str());
            pageEnded(1);
            return 1;
        }
    }

    // The sky beyond the catalogue: its files are fetched when first opened.
    options.sky.constellationNames = options.extras.labels && (options.pictures.figures || options.pictures.boundaries);
    ExtraSkyData skyData;
    if (options.sky.any() || options.sky.boundaries) {
        if (!readExtraSkyData(options.sky, *makeCatalogueFile(), skyData, error)) {
            pageAddressProblem(inAddressWords(error).c_str());
            pageEnded(1);
            return 1;
        }
    }

    auto presenter = std::make_unique<WebPresenter>();
    WebConsole console(presenter.get());
    std::unique_ptr<CatalogueFile> catalogue = makeCatalogueFile();
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    display->presenter = presenter.get();
    PageMapObserver observer(*state, options.request.drawAtOnce);
    ChartServices services{console, *display, *catalogue, &observer};
    // The stars' names for the labels, the list and the pointer, which the
    // page always follows. A catalogue without them names nothing.
    std::vector<NamedStar> starNames;
    std::string unread;
    if (options.starNamesRead) starNames = std::move(options.starNames);
    else if (!readStarNames(*catalogue, state->catalogueName, starNames, unread)) starNames.clear();
    // Lines under the stars, then the labels over them. Every map can be saved
    // with square pixels and as a vector chart: at the options' scale, else 1.
    PictureOptions forms = options.pictures;
    if (forms.saveScale == 0) forms.saveScale = 1;
    forms.svg = true;
    PagePictureFiles pictureFiles;
    MapAdditions additions(options.extras, forms, figures, starNames, model1980(), &pictureFiles, false, NOCTA_VERSION);
    additions.useBoundaries(skyData.boundaries);
    // Under the stars, after the lines; every faint star kept, for the pointer
    // and the vector chart the page always offers.
    std::unique_ptr<CatalogueFile> skyFiles = makeCatalogueFile();
    std::optional<ExtraSky> sky;
    MapLayers layers;
    layers.add(additions);
    if (options.sky.any()) {
        sky.emplace(options.sky, skyData, *skyFiles, model1980(), true,
                    [](const std::string& problem) { pageAddressProblem(inAddressWords(problem).c_str()); });
        additions.addSource(*sky);
        layers.add(*sky);
    }
    services.layer = &layers;
    const int code = runChart(*state, services, options.request);
    pageEnded(code);
    return code;
}
