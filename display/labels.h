#pragma once
// Names written beside the symbols of a finished map: where each goes, so that
// labels do not cover one another and, where they can, no symbol, and stay
// inside the map; then drawn into the screen's own pixels.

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

struct LabelRequest {
    std::string text;     // UTF-8
    int x;                // the symbol's centre pixel
    int y;
    int symbolReach;      // pixels the symbol extends from its centre
    uint8_t colour;       // colour number 0..15
    bool centred = false;  // the text's one spot is centred on (x, y): a place with no symbol
};

struct LabelPlacement {
    bool placed = false;
    int textLeft = 0;     // the first cell's top left corner
    int textTop = 0;
    PixelBox box{};       // the pixels the text inks, at most
};

// Pixels kept clear between a symbol and its label, and between two labels.
constexpr int labelGap = 2;
constexpr int labelSpacing = 1;

// The box of the pixels that text inks with its first cell's top left corner at
// (left, top); left above right when it inks none.
PixelBox labelBox(const std::string& text, int left, int top);

// Places each label in the order given, the most important first, at the first
// of these spots round its symbol that lies inside area, keeps labelSpacing
// clear of every label placed before it and covers no symbol: right, left,
// above right, below right, above left, below left, above, below (a centred
// label has the one spot centred on its place). When every
// spot inside the area clear of labels covers a symbol, the one covering the
// fewest is taken; when no spot is inside and clear, the label is left out.
// symbols holds the boxes of everything drawn on the map.
std::vector<LabelPlacement> placeLabels(std::span<const LabelRequest> labels, std::span<const PixelBox> symbols,
                                        const PixelBox& area);

// Draws the placed labels into the screen, each in its colour, on the sky's
// pixels only (its black and the lines under the stars): a symbol a label
// could not avoid stays whole.
void drawLabels(Screen& screen, std::span<const LabelRequest> labels, std::span<const LabelPlacement> placements);
