#pragma once
// The forms a finished map is saved in besides the exact screen, for people
// who look at it away from the screen: square pixels at a larger size, a
// caption, and the charts for reading away from it (the vector chart, the PDF
// on a page, the PNG for paper), drawn from the map's objects in the atlas's
// style rather than from the screen's pixels.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "display/picture.h"
#include "driver/ChartState.h"
#include "map/buildSheet.h"
#include "map/chartSheet.h"
#include "map/mapLabels.h"
#include "map/mapObjects.h"
#include "map/mapOptions.h"
#include "map/pageLayout.h"
#include "map/skyLines.h"

// One map's saved forms, for the files to write as map-NNN.png and beside it.
struct SavedMap {
    const Screen& screen;
    const Picture* picture = nullptr;  // the PNG; null: the exact screen, or paperSheet
    const std::string* svg = nullptr;  // the vector chart; null: none
    // The PNG for paper, drawn from this sheet at paperScale pixels to its unit
    // instead; null: none.
    const ChartSheet* paperSheet = nullptr;
    int paperScale = 1;
    const ChartSheet* pdfSheet = nullptr;  // the PDF, laid out on page; null: none
    PageLayout page{};
};

// Where the saved forms of each map go, the next map's each time.
class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    // A picture of no pixels is one whose memory could not be had.
    virtual void saveMap(const SavedMap& map) = 0;
    // The next map's forms could not be made for lack of memory: it counts as
    // a map all the same, and its PNG (and vector chart, when svg, and PDF,
    // when pdf) as not saved.
    virtual void mapOutOfMemory(bool svg, bool pdf) = 0;
    // True when the forms of every map a move draws are wanted too (the page's
    // buttons save the map shown), not only of those S asks to save.
    virtual bool wantsMovedMaps() const { return false; }
    // True when these files draw sheets (the PNG for paper, the PDF); others
    // get paper as the screen's pixels in paper's colours, and no PDF.
    virtual bool drawsSheets() const { return false; }
};

// The caption of the map of state: its date and time, centre and width, then
// the model and NOCTA's version, "left\tright" on one line when it fits the
// map's width, else two lines.
std::vector<std::string> captionLines(const ChartState& state, bool precise, const std::string& version);
// The same facts for a chart's title block, a heading and then a line each:
// "NOCTA sky chart", the instant, the centre and width, the model and version.
std::vector<std::string> titleBlockLines(const ChartState& state, bool precise, const std::string& version);

// What a map is drawn with besides its screen, for its saved forms.
struct MapOnScreen {
    const Screen& screen;
    std::span<const MapStroke> strokes;  // the lines under its stars
    const MapLabels* labels;             // null when it has none
    const MapObjects* objects;           // what it shows; null when no chart is saved
    std::span<const AreaName> areaNames = {};  // the constellations' names for the charts
};

class SavedForms {
public:
    SavedForms(const PictureOptions& options, PictureFiles& files, bool precise, std::string version);
    // True when paper is asked for with labels and drawn from the screen: it
    // needs the screen before the labels, to tell their pixels from the
    // symbols of the same colour.
    bool needsScreenBeforeLabels(bool labels) const { return options_.print && labels && !files_.drawsSheets(); }
    void keepScreenBeforeLabels(const Screen& screen);
    // True when the map's objects are needed: a chart is drawn from them.
    bool needsObjects() const { return options_.svg || ((options_.pdf || options_.print) && files_.drawsSheets()); }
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
