#pragma once
// What a map gains for people who look at it away from the screen: the
// constellation figures and the grid drawn under its stars, and the forms it
// is saved in (square pixels at a larger size, a caption, black on white for
// paper, a vector chart).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "display/picture.h"
#include "driver/EphemerisModel.h"
#include "driver/runChart.h"
#include "map/skyLines.h"
#include "names/figures.h"
#include "names/starNames.h"

struct PictureOptions {
    bool figures = false;  // --figures
    bool grid = false;     // --grid
    bool boundaries = false;  // --boundaries
    int saveScale = 0;     // --save-scale=N: 1..8; 0 for the exact screen
    bool caption = false;  // --caption
    bool print = false;    // --print
    bool svg = false;      // --save-svg
    // True when a saved map is anything but the exact screen alone.
    bool reshapesSavedMaps() const { return saveScale != 0 || caption || print || svg; }
};

// Where the saved forms of each map go: the next map's PNG (the exact screen
// when picture is null) and, when svg is given, its vector chart beside it.
class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    virtual void saveMap(const Screen& screen, const Picture* picture, const std::string* svg) = 0;
};

// The labels as the map has them, for the vector chart and paper.
struct PictureLabels {
    bool shown = false;
    double magnitudeLimit = 0.0;
    std::span<const NamedStar> names;
};

// The caption of the map of state: its date and time, centre and width, then
// the model and NOCTA's version, "left\tright" on one line when it fits the
// map's width, else two lines.
std::vector<std::string> captionLines(const ChartState& state, bool precise, const std::string& version);

class MapPictures final : public MapLayer {
public:
    // files may be null when no map is saved in another form.
    MapPictures(const PictureOptions& options, std::span<const FigureLine> figures, EphemerisModel& model,
                PictureLabels labels = {}, PictureFiles* files = nullptr, bool precise = false,
                std::string version = "");
    void mapStarted(const ChartState& state, Display& display) override;
    void mapDrawn(const ChartState& state, Display& display) override;
    void mapShown(const ChartState& state, Display& display, Console& console) override;
    void mapLeft(const ChartState& state, Display& display, Console& console) override;

    // The lines under the stars of the map being shown.
    const std::vector<MapStroke>& strokes() const { return strokes_; }
    // The constellation boundaries, drawn when the options ask for them.
    void setBoundaries(std::span<const FigureLine> boundaries) { boundaries_ = boundaries; }

private:
    PictureOptions options_;
    std::span<const FigureLine> figures_;
    std::span<const FigureLine> boundaries_;
    EphemerisModel& model_;
    PictureLabels labels_;
    PictureFiles* files_;
    bool precise_;
    std::string version_;
    std::vector<MapStroke> strokes_;
    std::unique_ptr<Screen> beforeLabels_;  // for paper, when labels are drawn
};

// The strokes of the options' lines for the map of state, the figures (and
// the boundaries) where model puts the catalogue's stars.
std::vector<MapStroke> strokesOfMap(const ChartState& state, const PictureOptions& options,
                                    std::span<const FigureLine> figures, EphemerisModel& model,
                                    std::span<const FigureLine> boundaries = {});
// Draws them into the screen on background pixels only (the frame stays
// whole), figures first, then the boundaries (dotted), then the ecliptic,
// then the grid, each in its colour,
// and gives those colours their values.
void drawStrokes(Display& display, std::span<const MapStroke> strokes);
