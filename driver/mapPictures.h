#pragma once
// What a map gains for people who look at it away from the screen: the
// constellation figures and the grid drawn under its stars, and the forms it
// is saved in (square pixels at a larger size, a caption, black on white for
// paper, a vector chart).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "driver/EphemerisModel.h"
#include "driver/runChart.h"
#include "driver/skyLines.h"
#include "names/figures.h"
#include "names/starNames.h"

struct PictureOptions {
    bool figures = false;  // --figures
    bool grid = false;     // --grid
};

class MapPictures final : public MapLayer {
public:
    MapPictures(const PictureOptions& options, std::span<const FigureLine> figures, EphemerisModel& model);
    void mapStarted(const ChartState& state, Display& display) override;
    void mapDrawn(const ChartState& state, Display& display) override;
    void mapShown(const ChartState& state, Display& display, Console& console) override;
    void mapLeft(const ChartState& state, Display& display, Console& console) override;

    // The lines under the stars of the map being shown.
    const std::vector<MapStroke>& strokes() const { return strokes_; }

private:
    PictureOptions options_;
    std::span<const FigureLine> figures_;
    EphemerisModel& model_;
    std::vector<MapStroke> strokes_;
};

// The strokes of the options' lines for the map of state, the figures where
// model puts the catalogue's stars.
std::vector<MapStroke> strokesOfMap(const ChartState& state, const PictureOptions& options,
                                    std::span<const FigureLine> figures, EphemerisModel& model);
// Draws them into the screen on background pixels only (the frame stays
// whole), figures first, then the ecliptic, then the grid, each in its colour,
// and gives those colours their values.
void drawStrokes(Display& display, std::span<const MapStroke> strokes);
