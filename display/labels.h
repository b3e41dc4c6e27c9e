#pragma once
// Names written beside the symbols of a finished map: where each goes, so that
// labels never cover one another and, where there is room, no symbol and no
// line, and stay inside the map; a label that must be shown and cannot sit
// beside its symbol goes a little way off with a leader line back to it. Then
// drawn into the screen's own pixels. The vector charts draw the same places.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Screen;

// A rectangle of pixels, all four edges included.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};
bool boxesOverlap(const PixelBox& a, const PixelBox& b);
bool boxInside(const PixelBox& inner, const PixelBox& outer);

// Where the spots a label may take lie.
enum class LabelAnchor : uint8_t {
    beside,   // round a symbol: right, left, then the corners, above and below
    centred,  // on a point, the name of an area (a constellation): there, or as near as there is room
};

struct LabelRequest {
    std::string text;     // UTF-8
    int x;                // the symbol's centre pixel
    int y;
    int symbolReach;      // pixels the symbol extends from its centre
    uint8_t colour;       // colour number 0..15
    // Shown wherever there is room in the area (a body): when no spot beside
    // its symbol is free it goes farther off, with a leader line.
    bool essential = false;
    LabelAnchor anchor = LabelAnchor::beside;
};

struct LabelPlacement {
    bool placed = false;
    int textLeft = 0;     // the first cell's top left corner
    int textTop = 0;
    PixelBox box{};       // the pixels the text inks, at most
    // A line from the symbol's edge to the label's, for a label away from its
    // symbol: its ends as pixels.
    bool leader = false;
    int leaderFromX = 0;
    int leaderFromY = 0;
    int leaderToX = 0;
    int leaderToY = 0;
};

// Pixels kept clear between a symbol and its label, and between two labels.
constexpr int labelGap = 2;
constexpr int labelSpacing = 1;
// How far off a label with a leader may go, in pixels from its symbol's edge.
constexpr int farthestLeader = 120;

// The box of the pixels that text inks with its first cell's top left corner at
// (left, top); left above right when it inks none.
PixelBox labelBox(const std::string& text, int left, int top);

// What labels keep off where there is room: the boxes of everything drawn on
// the map (symbols and star dots) and of the pixels of the lines under the
// stars (figures, grid), a symbol weighing more than a line; and what they
// always keep clear of, as of each other: labels placed before (and their
// leaders' pixels).
struct LabelObstacles {
    std::span<const PixelBox> symbols;
    std::span<const PixelBox> lines;
    std::span<const PixelBox> placed;
};

// Places the essential labels, then the others, each in the order given, the
// most important first. A label beside a symbol takes the spot round it, of
// right, left, above right, below right, above left, below left, above, below,
// that lies inside area, keeps labelSpacing clear of every label and leader
// placed before it and covers the least of the obstacles (the first such in
// that order); a centred one its point, or the nearest spot round it. When no
// spot beside it is free of obstacles, an essential label may instead take a
// spot farther off (up to farthestLeader, in sixteen directions), with a leader
// that crosses no label, where what it covers and the leader's length cost the
// least. When an essential label finds no room at all, the essential ones are
// placed again with it first. Any other label that finds no room is left out,
// as is a label without ink.
std::vector<LabelPlacement> placeLabels(std::span<const LabelRequest> labels, const LabelObstacles& obstacles,
                                        const PixelBox& area);
// The same with symbols only.
std::vector<LabelPlacement> placeLabels(std::span<const LabelRequest> labels, std::span<const PixelBox> symbols,
                                        const PixelBox& area);

// Calls plot(x, y) for each pixel of a placement's leader, from its symbol's end.
template <class Plot>
void forEachLeaderPixel(const LabelPlacement& placement, Plot&& plot);

// Draws the placed labels and their leaders into the screen, each in its
// colour, on the sky's pixels only (its black and the lines under the stars):
// a symbol a label could not avoid stays whole.
void drawLabels(Screen& screen, std::span<const LabelRequest> labels, std::span<const LabelPlacement> placements);

// ---- implementation of the template ----

template <class Plot>
void forEachLeaderPixel(const LabelPlacement& placement, Plot&& plot) {
    if (!placement.leader) return;
    // Bresenham's line, every pixel of it once.
    int x = placement.leaderFromX, y = placement.leaderFromY;
    const int x1 = placement.leaderToX, y1 = placement.leaderToY;
    const int dx = x1 > x ? x1 - x : x - x1, sx = x < x1 ? 1 : -1;
    const int dy = y1 > y ? y - y1 : y1 - y, sy = y < y1 ? 1 : -1;
    int error = dx + dy;
    for (int steps = 0; steps <= 4 * farthestLeader + 8; ++steps) {
        plot(x, y);
        if (x == x1 && y == y1) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}
