#pragma once
// What a presenter that follows the pointer shows of a map, in the window's
// title or on the terminal's last row: the map's own line while it is drawn
// and when nothing is under the pointer, else the object under it.

#include <memory>
#include <span>
#include <string>
#include <utility>

#include "display/Presenter.h"
#include "driver/ChartState.h"
#include "map/mapObjects.h"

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

// What lies under a pixel of the map that state was drawn with: the nearest of
// its objects drawn within reach, the first in reading order where several
// are as near.
class MapPointerText final : public MapDescription {
public:
    // Over the map's objects, which must outlive it.
    MapPointerText(const ChartState& state, const MapObjects& objects);
    // Over objects listed here from state and the stars' names.
    MapPointerText(const ChartState& state, std::span<const NamedStar> names, EphemerisModel& model);
    void describeAt(int x, int y, int reachAcross, int reachDown, char* text, std::size_t size) const override;
    // The same as a string.
    std::string textAt(int x, int y, int reachAcross = pointerReachAcross, int reachDown = pointerReachDown) const;

private:
    MapPointerText(const ChartState& state, std::unique_ptr<MapObjects> own);
    std::string describe(const MapObject& object) const;

    std::unique_ptr<MapObjects> own_;  // when listed here
    const MapObjects& objects_;
    std::string summary_;
    std::string moonWords_;
};
