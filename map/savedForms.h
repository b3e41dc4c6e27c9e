#pragma once
// The forms a finished map is saved in besides the exact screen, for people
// who look at it away from the screen: square pixels at a larger size, a
// caption, black on white for paper, a vector chart.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "display/picture.h"
#include "driver/ChartState.h"
#include "map/mapLabels.h"
#include "map/mapObjects.h"
#include "map/mapOptions.h"
#include "map/skyLines.h"

// Where the saved forms of each map go: the next map's PNG (the exact screen
// when picture is null) and, when svg is given, its vector chart beside it.
class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    // A picture of no pixels is one whose memory could not be had.
    virtual void saveMap(const Screen& screen, const Picture* picture, const std::string* svg) = 0;
    // The next map's forms could not be made for lack of memory: it counts as
    // a map all the same, and its PNG (and vector chart, when svg) as not saved.
    virtual void mapOutOfMemory(bool svg) = 0;
    // True when the forms of every map a move draws are wanted too (the page's
    // buttons save the map shown), not only of those S asks to save.
    virtual bool wantsMovedMaps() const { return false; }
};

// The caption of the map of state: its date and time, centre and width, then
// the model and NOCTA's version, "left\tright" on one line when it fits the
// map's width, else two lines.
std::vector<std::string> captionLines(const ChartState& state, bool precise, const std::string& version);

// What a map is drawn with besides its screen, for its saved forms.
struct MapOnScreen {
    const Screen& screen;
    std::span<const MapStroke> strokes;  // the lines under its stars
    const MapLabels* labels;             // null when it has none
    const MapObjects* objects;           // what it shows; null when no vector chart is saved
};

class SavedForms {
public:
    SavedForms(const PictureOptions& options, PictureFiles& files, bool precise, std::string version);
    // True when paper is asked for with labels: it needs the screen before
    // the labels, to tell their pixels from the symbols of the same colour.
    bool needsScreenBeforeLabels(bool labels) const { return options_.print && labels; }
    void keepScreenBeforeLabels(const Screen& screen);
    // True when the map's objects are needed: a vector chart is saved.
    bool needsObjects() const { return options_.svg; }
    // Saves the map of state in the options' forms.
    void save(const ChartState& state, const MapOnScreen& map);

private:
    PictureOptions options_;
    PictureFiles& files_;
    bool precise_;
    std::string version_;
    std::unique_ptr<Screen> beforeLabels_;
    bool beforeLabelsMissing_ = false;  // its memory could not be had for this map
};
