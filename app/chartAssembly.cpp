#include "app/chartAssembly.h"

#include <utility>

#include "almanac/constellationLookup.h"
#include "app/namedCentre.h"
#include "platform/console/messages.h"

namespace {
constexpr char figuresUnreadable[] = "--figures: cannot read the constellation figures: ";

// Two observers of the finished maps as one, told in turn.
class BothObservers final : public MapObserver {
public:
    BothObservers(MapObserver& first, MapObserver& second) : first_(first), second_(second) {}
    void mapFinished(const Screen& screen) override {
        first_.mapFinished(screen);
        second_.mapFinished(screen);
    }
    void mapMoved(const Screen& screen) override {
        first_.mapMoved(screen);
        second_.mapMoved(screen);
    }
    void mapSaveAsked(const Screen& screen) override {
        first_.mapSaveAsked(screen);
        second_.mapSaveAsked(screen);
    }

private:
    MapObserver& first_;
    MapObserver& second_;
};

// The figures for F when --figures did not read them: read at the first F;
// none when they cannot be.
class FiguresWhenAsked final : public FigureSource {
public:
    explicit FiguresWhenAsked(DataFile& files) : files_(files) {}
    std::span<const FigureLine> figures() override {
        std::string unread;
        if (!read_ && !readFigures(files_, figureFileName, figures_, unread)) figures_.clear();
        read_ = true;
        return figures_;
    }

private:
    DataFile& files_;
    std::vector<FigureLine> figures_;
    bool read_ = false;
};

// Reads what comes beside the catalogue once it is loaded, after the banner:
// the stars' names for the layers that show them (a catalogue without them
// names nothing), for the precise model the stars' own motions, and for the
// list the constellations' boundaries. Once.
class CatalogueCompanions final : public MapLayer {
public:
    CatalogueCompanions(bool namesWanted, EphemerisModel* moving, bool boundariesWanted, const ChartSources& sources,
                        DataFile& files, std::vector<NamedStar>& names, MapAdditions& additions)
        : namesWanted_(namesWanted), moving_(moving), boundariesWanted_(boundariesWanted), sources_(sources),
          files_(files), names_(names), additions_(additions) {}

    void catalogueLoaded(const ChartState& state) override {
        if (namesWanted_) {
            namesWanted_ = false;
            std::string unread;
            if (!readStarNames(files_, state.catalogueName, names_, unread)) names_.clear();
            additions_.useNames(names_);
        }
        if (moving_ != nullptr) {
            std::string unread;
            if (!sources_.starMotions(*moving_, files_, state.catalogueName, names_, unread))
                reportProblem("--precise: the stars are drawn without their own motions: " + escapeControls(unread));
            moving_ = nullptr;
        }
        // The constellation of each body, for the list.
        if (boundariesWanted_) {
            boundariesWanted_ = false;
            std::string unread;
            if (readConstellationBoundaries(files_, boundaryFileName, boundaries_, unread))
                additions_.useBoundaries(&boundaries_);
            else
                reportProblem("--list: the bodies' constellations are left out: " + escapeControls(unread));
        }
    }
    void mapDrawn(const ChartState&, Display&) override {}
    void mapShown(const ChartState&, Display&, Console&) override {}
    void mapLeft(const ChartState&, Display&, Console&) override {}

private:
    bool namesWanted_;
    EphemerisModel* moving_;  // until its motions are read
    bool boundariesWanted_;
    ConstellationBoundaries boundaries_;
    const ChartSources& sources_;
    DataFile& files_;
    std::vector<NamedStar>& names_;
    MapAdditions& additions_;
};
}  // namespace

ChartAssembly::ChartAssembly(CommandLine& line, const ChartSources& sources)
    : line_(line), sources_(sources), files_(sources.dataFiles()) {}

bool ChartAssembly::prepare(AssemblyProblem& problem) {
    std::string error;
    if (line_.precise && sources_.preciseModel == nullptr) {
        problem = {"--precise: the precise model is not built in", usageExitCode};
        return false;
    }
    const bool saverMissing =
        line_.pictures.reshapesSavedMaps() ? sources_.pictureSaver == nullptr : sources_.screenSaver == nullptr;
    if (!line_.saveMapsDir.empty() && saverMissing) {
        problem = {"--save-maps: maps cannot be saved in these forms here", usageExitCode};
        return false;
    }
    if (!resolveCentreFromFiles(line_, *files_, error)) {
        problem = {error, usageExitCode};
        return false;
    }
    ObserverProblem placeProblem;
    if (!place_.prepare(line_, *files_, sources_.now != nullptr ? sources_.now() : 0, placeProblem)) {
        problem = {placeProblem.message, placeProblem.exitCode};
        return false;
    }
    if (line_.pictures.figures) {
        // The figures, read once for the run, beside the catalogue.
        std::string unread;
        if (!readFigures(*files_, figureFileName, figures_, unread)) {
            problem = {figuresUnreadable + escapeControls(unread), 1};
            return false;
        }
        // As good as missing, and it shadows the one installed.
        if (figures_.empty()) {
            problem = {figuresUnreadable + escapeControls(files_->displayName(figureFileName)) + ": no usable line", 1};
            return false;
        }
    }
    // The constellations' names beside the figures on the charts saved for
    // reading away from the screen; without them the charts name none.
    if (line_.pictures.figures && line_.pictures.savesCharts() && !line_.saveMapsDir.empty()) {
        std::string unread;
        if (!readConstellations(*files_, constellationFileName, constellations_, unread)) {
            reportProblem("--figures: the charts name no constellations: " + escapeControls(unread));
            constellations_.clear();
        }
    }
    // The charts for paper, drawn before anything is asked or shown.
    if (!line_.saveMapsDir.empty() && line_.pictures.drawsPaper() && sources_.paperCharts != nullptr) {
        std::string why;
        if (!sources_.paperCharts(why)) {
            problem = {std::string(line_.pictures.pdf ? "--save-pdf" : "--print") + ": the charts cannot be drawn: " +
                           escapeControls(why),
                       1};
            return false;
        }
    }
    // The sky beyond the catalogue: what is read once for the run is read now,
    // and the files read for every map must open.
    line_.sky.constellationNames = line_.extras.labels && (line_.pictures.figures || line_.pictures.boundaries);
    if ((line_.sky.any() || line_.sky.boundaries) && !readExtraSkyData(line_.sky, *files_, sky_, error)) {
        problem = {escapeControls(error), 1};
        return false;
    }
    // The exact screen alone by the PNG saver, as ever; other forms by the
    // picture saver, which also numbers them.
    if (!line_.saveMapsDir.empty()) {
        if (line_.pictures.reshapesSavedMaps()) pictureSaver_ = sources_.pictureSaver(line_.saveMapsDir);
        else screenSaver_ = sources_.screenSaver(line_.saveMapsDir);
    }
    // The ephemeris model, chosen once for the whole run: null is the 1980 model.
    if (line_.precise) precise_ = sources_.preciseModel();
    return true;
}

ChartServices ChartAssembly::services(Console& console, Display& display, bool describesMaps, MapObserver* shown) {
    MapObserver* observer = screenSaver_ != nullptr ? screenSaver_.get() : shown;
    if (screenSaver_ != nullptr && shown != nullptr) {
        observers_ = std::make_unique<BothObservers>(*screenSaver_, *shown);
        observer = observers_.get();
    }
    ChartServices services{console, display, *files_, observer};
    services.ephemeris = precise_.get();
    // The stars' names, for labels, the list and the pointer: read only when
    // one of them can be seen, and after the banner unless --center read them.
    const bool namesSeen = line_.extras.labels || line_.extras.list || describesMaps;
    if (namesSeen && line_.starNamesRead) starNames_ = std::move(line_.starNames);
    // Seen from a place when one is given, by the chosen model's view from it.
    const ObserverModel& sky =
        precise_ != nullptr && sources_.preciseSky != nullptr ? sources_.preciseSky() : observerModel1980();
    EphemerisModel& model = place_.model(precise_ != nullptr ? *precise_ : model1980(), sky);
    if (&model != precise_.get() && &model != &model1980()) services.ephemeris = &model;
    services.view = place_.view();
    // Lines under the stars, then the labels over them.
    additions_.emplace(line_.extras, line_.pictures, figures_, starNames_, model, pictureSaver_.get(), line_.precise,
                       NOCTA_VERSION);
    additions_->useFacts(place_.facts());
    figuresForF_ = std::make_unique<FiguresWhenAsked>(*files_);
    additions_->figuresFrom(*figuresForF_);
    additions_->nameConstellations(constellations_);
    additions_->drawBoundaries(sky_.boundaries);
    EphemerisModel* moving = sources_.starMotions != nullptr ? precise_.get() : nullptr;
    companions_ = std::make_unique<CatalogueCompanions>(namesSeen && !line_.starNamesRead, moving, line_.extras.list,
                                                        sources_, *files_, starNames_, *additions_);
    layers_.add(*companions_);
    layers_.add(*additions_);
    // Under the stars, after the lines: the Milky Way keeps to the sky's
    // pixels. Every faint star drawn is kept for a pointer or a saved chart.
    if (line_.sky.any()) {
        skyFiles_ = sources_.dataFiles();
        extraSky_.emplace(line_.sky, sky_, *skyFiles_, model, line_.pictures.savesCharts() || describesMaps,
                          [](const std::string& trouble) { reportProblem(escapeControls(trouble)); });
        additions_->addSource(*extraSky_);
        layers_.add(*extraSky_);
    }
    services.layer = &layers_;
    return services;
}

int ChartAssembly::failures() const {
    return (screenSaver_ != nullptr ? screenSaver_->failures() : 0) +
           (pictureSaver_ != nullptr ? pictureSaver_->failures() : 0);
}
