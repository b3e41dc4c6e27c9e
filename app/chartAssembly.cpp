#include "app/chartAssembly.h"

#include <utility>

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

private:
    MapObserver& first_;
    MapObserver& second_;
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
    // one of them can be seen. A catalogue without them names nothing.
    if (line_.extras.labels || line_.extras.list || describesMaps) {
        std::string unread;
        if (line_.starNamesRead) starNames_ = std::move(line_.starNames);
        else if (!readStarNames(*files_, catalogueFileName, starNames_, unread)) starNames_.clear();
    }
    EphemerisModel& model = precise_ != nullptr ? *precise_ : model1980();
    // Lines under the stars, then the labels over them.
    const PictureLabels pictureLabels{line_.extras.labels, line_.extras.labelMagnitude, starNames_};
    pictures_.emplace(line_.pictures, figures_, model, pictureLabels, pictureSaver_.get(), line_.precise,
                      NOCTA_VERSION);
    extras_.emplace(line_.extras, starNames_, model);
    layers_.add(*pictures_);
    layers_.add(*extras_);
    services.layer = &layers_;
    return services;
}

int ChartAssembly::failures() const {
    return (screenSaver_ != nullptr ? screenSaver_->failures() : 0) +
           (pictureSaver_ != nullptr ? pictureSaver_->failures() : 0);
}
