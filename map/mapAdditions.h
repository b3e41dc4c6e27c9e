#pragma once
// The layers over each map that the options ask for, each step in its turn:
// the lines under the stars, the labels over them, the forms the map is saved
// in, the description a pointer reads and the list of what the map shows. The
// labels, the vector chart, the pointer and the list read one list of the
// map's objects, made once per map by the first of them that asks.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "driver/runChart.h"
#include "map/mapLabels.h"
#include "map/mapObjects.h"
#include "map/mapOptions.h"
#include "map/mapPointer.h"
#include "map/savedForms.h"
#include "map/skyLines.h"
#include "names/constellations.h"
#include "names/figures.h"
#include "names/starNames.h"

// The figures for F when the run did not read them at the start.
class FigureSource {
public:
    virtual ~FigureSource() = default;
    // The figures, read at the first call; empty when they cannot be read.
    virtual std::span<const FigureLine> figures() = 0;
};

class MapAdditions final : public MapLayer {
public:
    // files may be null when no map is saved in another form; precise and
    // version are for the caption.
    MapAdditions(const LabelsAndListOptions& text, const PictureOptions& pictures,
                 std::span<const FigureLine> figures, std::span<const NamedStar> names, EphemerisModel& model,
                 PictureFiles* files = nullptr, bool precise = false, std::string version = "");
    // The lines under the stars; the title while the map is drawn.
    void mapStarted(const ChartState& state, Display& display) override;
    // The labels, and for paper the screen before them.
    void mapDrawn(const ChartState& state, Display& display) override;
    // The saved forms, the pointer's description, the list.
    void mapShown(const ChartState& state, Display& display, Console& console) override;
    // No description any more; the list when it waited for the text console.
    void mapLeft(const ChartState& state, Display& display, Console& console) override;
    // S: the map shown, in the saved forms.
    void mapSaved(const ChartState& state, Display& display) override;
    // L: the labels, F: the figures, G: the grid, on or off.
    bool switchLayer(LayerSwitch layer) override;
    // Where F finds the figures when none were given; source outlives this.
    void figuresFrom(FigureSource& source) { figureSource_ = &source; }

    // The constellations' boundaries, for the constellation of each body in
    // the list; none (the default) leaves it out. They must outlive this.
    void useBoundaries(const ConstellationBoundaries* boundaries) { boundaries_ = boundaries; }
    // The stars' names from now on, in place of those given at the start.
    void useNames(std::span<const NamedStar> names) { names_ = names; }
    // What a map seen from a place adds to its list; null for nothing.
    void useFacts(MapFactsSource* facts) { facts_ = facts; }
    // The constellations whose names the saved charts show with the figures.
    void nameConstellations(std::span<const Constellation> constellations) { constellations_ = constellations; }
    // The constellation boundaries' lines, drawn with the others when the options ask.
    void drawBoundaries(std::span<const FigureLine> lines) { boundaryLines_ = lines; }
    // A source of objects beyond the body table, asked each time a map's list is made.
    void addSource(const MapObjectSource& source) { sources_.push_back(&source); }

    // How many maps had their objects listed so far.
    int mapsListed() const { return mapsListed_; }

private:
    // The objects of the map being drawn, listed on the first call for it;
    // with its facts, found on the first call that asks for them.
    const MapObjects& objectsOf(const ChartState& state);
    const MapObjects& objectsAndFactsOf(const ChartState& state);
    void writeList(const ChartState& state, Console& console);
    // Names are written into the map: labels, or a horizon's cardinal points.
    bool namesDrawn(const ChartState& state) const;
    // The presenter that writes labels as text is given the map's, or told
    // that there are none any more.
    void giveTextLabels(Display& display);
    void forgetTextLabels(Display& display);

    LabelsAndListOptions text_;
    PictureOptions pictures_;
    std::span<const FigureLine> figures_;
    std::span<const FigureLine> boundaryLines_;
    std::vector<const MapObjectSource*> sources_;
    std::span<const NamedStar> names_;
    std::span<const Constellation> constellations_;
    EphemerisModel& model_;
    MapFactsSource* facts_ = nullptr;
    const ConstellationBoundaries* boundaries_ = nullptr;
    std::optional<SavedForms> forms_;
    std::vector<MapStroke> strokes_;
    MapLabels labels_;
    MapObjects objects_;
    MapObjects marks_;  // a horizon's cardinal points, when no labels are asked for
    bool listed_ = false;      // objects_ holds the map being drawn
    bool factsFound_ = false;  // and its facts
    int mapsListed_ = 0;
    std::unique_ptr<MapPointerText> pointer_;
    std::unique_ptr<MapBeingDrawnText> drawing_;
    bool listPending_ = false;  // the map shown is a move's, not yet listed
    bool wantsMovedMaps_ = false;
    FigureSource* figureSource_ = nullptr;
    std::vector<TextLabel> textLabels_;    // what the presenter borrows, pointing into labels_
    std::unique_ptr<Screen> beforeLabels_;  // the screen before the labels, for it
};
