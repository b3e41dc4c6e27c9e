#include "map/mapAdditions.h"

#include <new>

#include "display/Presenter.h"
#include "map/mapLines.h"
#include "map/mapList.h"

namespace {
// True when some of the map's objects are places only named (the
// constellations' names of --labels), whose labels are the names.
bool namesPlaces(const MapObjects& objects) {
    for (const MapObject& object : objects.inDrawingOrder())
        if (object.symbol.shape == SymbolShape::none) return true;
    return false;
}

// Only a presenter that shows it gets a description: a batch map allocates
// nothing for it.
bool describes(const Display& display) {
    return display.presenter != nullptr && display.presenter->describesMaps();
}

// Text for the console waits until the map is left when the map is drawn in
// the same terminal.
bool sharesTheTerminal(const Display& display) {
    return display.presenter != nullptr && display.presenter->sharesTheTerminal();
}

bool writesLabels(const Display& display) {
    return display.presenter != nullptr && display.presenter->writesLabels();
}
}  // namespace

MapAdditions::MapAdditions(const LabelsAndListOptions& text, const PictureOptions& pictures,
                           std::span<const FigureLine> figures, std::span<const NamedStar> names,
                           EphemerisModel& model, PictureFiles* files, bool precise, std::string version)
    : text_(text), pictures_(pictures), figures_(figures), names_(names), model_(model) {
    if (files != nullptr) forms_.emplace(pictures, *files, precise, std::move(version));
    wantsMovedMaps_ = files != nullptr && files->wantsMovedMaps();
}

const MapObjects& MapAdditions::objectsOf(const ChartState& state) {
    if (!listed_) {
        buildMapObjects(objects_, state, names_);
        if (!sources_.empty()) {
            for (const MapObjectSource* source : sources_) source->addObjects(objects_, state);
            sortForReading(objects_);
        }
        listed_ = true;
        factsFound_ = false;
        ++mapsListed_;
    }
    return objects_;
}

const MapObjects& MapAdditions::objectsAndFactsOf(const ChartState& state) {
    objectsOf(state);
    if (!factsFound_) {
        findMapFacts(objects_, state, model_, boundaries_);
        if (facts_ != nullptr) facts_->addFacts(objects_, state);
        factsFound_ = true;
    }
    return objects_;
}

void MapAdditions::mapStarted(const ChartState& state, Display& display) {
    listed_ = false;
    forgetTextLabels(display);
    strokes_ = strokesOfMap(state, pictures_, figures_, model_, boundaryLines_);
    drawStrokes(display, strokes_);
    // While the pass runs only X is read: the title says so until the map is
    // done. A move's map is done at once.
    if (describes(display) && !state.moves.drawingMove) {
        drawing_ = std::make_unique<MapBeingDrawnText>(mapSummaryWhileDrawn(state, model_.positionsNote()));
        display.presenter->describeMap(drawing_.get());
    }
}

void MapAdditions::mapDrawn(const ChartState& state, Display& display) {
    const bool named = namesDrawn(state);
    if (forms_ && forms_->needsScreenBeforeLabels(named)) forms_->keepScreenBeforeLabels(display.screen);
    if (!named) return;
    const bool asText = writesLabels(display);
    if (asText) {
        if (beforeLabels_ == nullptr) beforeLabels_.reset(new (std::nothrow) Screen());
        if (beforeLabels_ != nullptr) *beforeLabels_ = display.screen;
    }
    // A horizon's cardinal points alone need no list of the whole map.
    if (!text_.labels) {
        clearMapObjects(marks_);
        addHorizonMarks(marks_, state);
        sortForReading(marks_);
    }
    // The cardinal points stand where they stand: only other labels keep off the lines.
    labels_ = planMapLabels(text_.labels ? objectsOf(state) : marks_, text_.labelMagnitude,
                            text_.labels ? std::span<const MapStroke>(strokes_) : std::span<const MapStroke>(),
                            pictures_.starScale, text_.labels);
    keepLabelsAboveHorizon(labels_, state.geometry);
    drawLabels(display.screen, labels_.labels, labels_.placements);
    if (asText && beforeLabels_ != nullptr) giveTextLabels(display);
}

void MapAdditions::giveTextLabels(Display& display) {
    textLabels_.clear();
    try {
        for (std::size_t i = 0; i < labels_.labels.size() && i < labels_.placements.size(); ++i) {
            const LabelRequest& label = labels_.labels[i];
            const LabelPlacement& placed = labels_.placements[i];
            if (!placed.placed) continue;
            textLabels_.push_back({label.text.c_str(), label.x, label.y, placed.box.left, placed.box.top,
                                   placed.box.right, placed.box.bottom, label.colour});
        }
    } catch (const std::bad_alloc&) {
        textLabels_.clear();  // the labels stay pixels
    }
    if (textLabels_.empty()) return;
    display.presenter->showLabels(textLabels_.data(), textLabels_.size(), beforeLabels_.get());
}

void MapAdditions::forgetTextLabels(Display& display) {
    if (textLabels_.empty()) return;
    textLabels_.clear();
    if (display.presenter != nullptr) display.presenter->showLabels(nullptr, 0, nullptr);
}

bool MapAdditions::namesDrawn(const ChartState& state) const {
    return text_.labels || state.geometry.hidesBelowHorizon;
}

void MapAdditions::mapShown(const ChartState& state, Display& display, Console& console) {
    // A move's map is saved when S asks, unless its forms are wanted anyway.
    const bool moved = state.moves.drawingMove;
    if (!moved || wantsMovedMaps_) mapSaved(state, display);
    if (describes(display)) {
        pointer_ = std::make_unique<MapPointerText>(state, objectsAndFactsOf(state));
        display.presenter->describeMap(pointer_.get());
    }
    drawing_.reset();
    // A held key would write list after list: a move's map is listed when it is left.
    listPending_ = moved;
    if (text_.list && !sharesTheTerminal(display) && !moved) writeList(state, console);
}

void MapAdditions::mapLeft(const ChartState& state, Display& display, Console& console) {
    if (display.presenter != nullptr) display.presenter->describeMap(nullptr);
    forgetTextLabels(display);
    pointer_.reset();
    drawing_.reset();
    if (text_.list && (sharesTheTerminal(display) || listPending_)) writeList(state, console);
    listPending_ = false;
}

void MapAdditions::mapSaved(const ChartState& state, Display& display) {
    if (!forms_) return;
    std::vector<AreaName> names;
    const MapObjects* objects = forms_->needsObjects() ? &objectsOf(state) : nullptr;
    // The constellations' names once: not again when the labels name them.
    if (objects != nullptr && pictures_.figures && !(text_.labels && namesPlaces(*objects)))
        names = constellationNamesOnMap(state, constellations_, model_);
    forms_->save(state, {display.screen, strokes_, namesDrawn(state) ? &labels_ : nullptr, objects, names});
}

bool MapAdditions::switchLayer(LayerSwitch layer) {
    switch (layer) {
    case LayerSwitch::labels: text_.labels = !text_.labels; return true;
    case LayerSwitch::grid: pictures_.grid = !pictures_.grid; return true;
    case LayerSwitch::figures:
        pictures_.figures = !pictures_.figures;
        if (pictures_.figures && figures_.empty() && figureSource_ != nullptr) figures_ = figureSource_->figures();
        return true;
    }
    return false;
}

void MapAdditions::writeList(const ChartState& state, Console& console) {
    writeMapList(formatMapList(state, objectsAndFactsOf(state), text_.listFormat), console);
}
