#pragma once
// The finished screen as a picture for a file: square pixels at a whole
// multiple of the 4:3 monitor's size, a caption strip below the map, and black
// on white for paper. Colour numbers and a palette, as the screen has them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "display/heapBytes.h"

struct Picture {
    int width = 0;
    int height = 0;
    HeapBytes pixels;  // colour numbers 0..15, row by row from the top
    Rgb palette[paletteSize] = {};
    // The screen's own pixel shape (48:35, as the exact screen file says in
    // its pHYs chunk); square pixels otherwise.
    bool screenShape = false;
};

constexpr int largestPictureScale = 8;
// The square-pixel map of scale n is n x 640 across and n x 480 down.
constexpr int squareMapHeight = 480;

// The first output row of screen row `row` in a map scale x 480 rows tall
// (row 350 gives the height): the rows shared out as evenly as they go, each
// screen row taking the whole number of rows below or above scale x 480/350.
constexpr int scaledRowStart(int row, int scale) { return row * squareMapHeight * scale / screenHeight; }

// The strip below the map that holds the caption, in units of the map's
// pixels (a screen pixel, or one block of a scaled map): a line of the font,
// 14 units, per caption line, with room above and below.
constexpr int captionPadding = 3;
constexpr int captionLineGap = 2;
constexpr int captionLeft = 8;
int captionStripHeight(int lines);

// Colour numbers the pictures use beyond the map's own: the caption's text
// (white on the screen's palette) and, on paper, the labels.
constexpr uint8_t captionTextColour = 15;
constexpr uint8_t printLabelColour = 15;

// The colours of paper: white for the sky, dark tones for the stars by colour
// class (blue to red kept apart), the bodies and the frame, pale ones for the
// lines under the stars, black for text.
extern const Rgb printPalette[paletteSize];

struct PictureForm {
    int scale = 0;                      // 0: the screen's own pixels; 1..8: square pixels, n x 640 x 480
    std::vector<std::string> caption;   // lines of the caption; none: no strip
    bool print = false;
    // For print: the map as it was before the labels were drawn, so that the
    // labels' pixels are told apart from the symbols of the same colour.
    const Screen* beforeLabels = nullptr;
};

// The caption's lines at their places: each the text and its first cell's
// left edge in map units; a line may be given as "left\tright", the right part
// ending captionLeft from the right edge.
struct CaptionText {
    std::string text;
    int left;
    int line;
};
std::vector<CaptionText> captionLayout(std::span<const std::string> lines);

// The picture of screen in the form asked for; one of no pixels (width and
// height 0) when the memory for it cannot be had.
Picture makePicture(const Screen& screen, const PictureForm& form);
