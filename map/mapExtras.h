#pragma once
// The additions over each map that the options ask for: the labels drawn into
// it, the list of what it shows, and always the description that a pointer
// reads in the window's title or on the terminal's last row.

#include <memory>
#include <span>
#include <string>
#include <utility>

#include "display/Presenter.h"
#include "map/mapContents.h"
#include "map/mapLabels.h"
#include "map/mapList.h"
#include "driver/runChart.h"

struct MapExtrasOptions {
    bool labels = false;
    double labelMagnitude = defaultLabelMagnitude;
    bool list = false;
    ListFormat listFormat = ListFormat::text;
};

// The line of a map for its title: "12/22/2026 18:00 UT, centre 4.90 h +10.0°,
// 70° wide. Keys: N next map, Q quit, arrows move, ..." with the values in as
// many decimals as it takes to give the same map from the command line (never
// fewer than these), and the time step of ] and [; positionsNote, when given,
// follows the width (", 70° wide, precise positions. Keys: ...").
std::string mapSummary(const ChartState& state, const std::string& positionsNote = "");
// The same line while the map is being drawn, when only X is read: "... 70° wide.
// Keys: X stops drawing".
std::string mapSummaryWhileDrawn(const ChartState& state, const std::string& positionsNote = "");

// The map's line while it is drawn, wherever the pointer is.
class MapBeingDrawnText final : public MapDescription {
public:
    explicit MapBeingDrawnText(std::string text) : text_(std::move(text)) {}
    void describeAt(int x, int y, int reachAcross, int reachDown, char* text, std::size_t size) const override;

private:
    std::string text_;
};

// Pointer distance in screen pixels within which a symbol is named in a window:
// across, and down (a screen pixel is about 1.37 times as tall as it is wide).
constexpr int pointerReachAcross = 4;
constexpr int pointerReachDown = 3;

// What lies under a pixel of the map that state was drawn with, read when a
// presenter asks and worked out on the first question.
class MapPointerText final : public MapDescription {
public:
    MapPointerText(const ChartState& state, std::span<const NamedStar> names, EphemerisModel& model);
    void describeAt(int x, int y, int reachAcross, int reachDown, char* text, std::size_t size) const override;
    // The same as a string.
    std::string textAt(int x, int y, int reachAcross = pointerReachAcross, int reachDown = pointerReachDown) const;

private:
    struct Target {
        int16_t slot;
        MapPoint point;
        const NamedStar* star;  // a star's names; may be null
    };
    void survey() const;
    std::string describeTarget(const Target& target) const;

    const ChartState& state_;
    std::span<const NamedStar> names_;
    EphemerisModel& model_;
    mutable bool surveyed_ = false;
    mutable std::vector<Target> targets_;  // bodies first, then stars brightest first
    mutable std::string summary_;
    mutable std::string moonWords_;
};


class MapExtras final : public MapLayer {
public:
    MapExtras(const MapExtrasOptions& options, std::span<const NamedStar> names, EphemerisModel& model);
    void mapStarted(const ChartState& state, Display& display) override;
    void mapDrawn(const ChartState& state, Display& display) override;
    void mapShown(const ChartState& state, Display& display, Console& console) override;
    void mapLeft(const ChartState& state, Display& display, Console& console) override;
    bool switchLayer(LayerSwitch layer) override;

private:
    void writeList(const ChartState& state, Console& console);

    MapExtrasOptions options_;
    std::span<const NamedStar> names_;
    EphemerisModel& model_;
    std::unique_ptr<MapPointerText> pointer_;
    std::unique_ptr<MapBeingDrawnText> drawing_;
    bool listPending_ = false;  // the map shown is a move's, not yet listed
};
