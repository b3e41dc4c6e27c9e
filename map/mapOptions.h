#pragma once
// What the options ask of every map besides the chart itself: the lines under
// its stars and the forms it is saved in, its labels and its list.

#include <cstdint>

#include "display/picture.h"
#include "map/atlasStyle.h"
#include "map/pageLayout.h"

// --figures, --grid, --boundaries and the forms of the saved maps.
struct PictureOptions {
    bool figures = false;  // --figures
    bool grid = false;     // --grid
    bool boundaries = false;  // --boundaries
    bool altAzGrid = false;  // --grid=altaz: of altitude and azimuth, on a map seen from a place
    bool horizon = false;  // the horizon, on a map seen from a place (--horizon, or its view's default)
    int saveScale = 0;     // --save-scale=N: 1..largestPictureScale; 0 for the exact screen
    bool caption = false;  // --caption
    bool print = false;    // --print
    bool svg = false;      // --save-svg
    bool pdf = false;      // --save-pdf
    PaperChoice page;         // --paper, --portrait, --landscape
    bool pageGiven = false;  // one of those was given
    double starScale = defaultStarScale;  // --star-scale
    bool starScaleGiven = false;
    // True when a saved map is anything but the exact screen alone.
    bool reshapesSavedMaps() const { return saveScale != 0 || caption || print || svg || pdf; }
    // True when a chart for reading away from the screen is saved: the vector
    // chart, the PDF or the PNG for paper.
    bool savesCharts() const { return svg || pdf || print; }
    // True when one of them is drawn by cairo: the PDF or the PNG for paper.
    bool drawsPaper() const { return pdf || print; }
};

enum class ListFormat : uint8_t { text, tsv };

// The default magnitude limit of the stars that are named.
constexpr double defaultLabelMagnitude = 1.5;

// --labels and --list.
struct LabelsAndListOptions {
    bool labels = false;
    double labelMagnitude = defaultLabelMagnitude;
    bool list = false;
    ListFormat listFormat = ListFormat::text;
};
