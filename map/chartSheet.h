#pragma once
// A saved chart as a sheet of drawing: what the vector chart, the PDF and the
// PNG for paper all draw, in one list of shapes and texts, so that each writer
// only turns them into its own form. The map's own shapes are in the map's
// units (640 x 480, clipped to it), placed on the sheet at mapLeft, mapTop;
// the margins (the grid's numbers) and the panel (title block, legend,
// compass, scale) are in the sheet's units, which are the same size.

#include <cstdint>
#include <string>
#include <vector>

#include "display/colourValue.h"

// Where the panel goes: below the map (a strip as wide as the map) or beside
// it (a column on the right).
enum class PanelPlace : uint8_t { below, beside };

struct SheetPoint {
    double x;
    double y;
};

struct SheetLine {
    std::vector<SheetPoint> points;  // two or more, joined
    double width;
    Rgb colour;
    bool dashed = false;
};

// An area filled even-odd: a point inside an odd number of its rings is in
// it. Each ring is closed from its last point to its first.
struct SheetArea {
    std::vector<std::vector<SheetPoint>> rings;
    Rgb fill;
};

struct SheetDisc {
    double x;
    double y;
    double radius;
    Rgb fill;
    double ringWidth = 0;  // an outline of ring round it, to part discs that touch; 0 for none
    Rgb ring{};
};

// A symbol made of the cells of its pixel pattern, each cellWidth x cellHeight
// round its centre, over a disc of the backing colour (so that it reads over
// what lies under it) when backingRadius is above 0.
struct SheetCells {
    std::vector<SheetPoint> centres;
    double cellWidth;
    double cellHeight;
    Rgb fill;
    SheetPoint at{};  // the symbol's centre, the backing's too
    double backingRadius = 0;
    Rgb backing{};
};

struct SheetRect {
    double x;
    double y;
    double width;
    double height;
    Rgb colour;
    double strokeWidth = 0;  // 0: filled
};

enum class TextAnchor : uint8_t { start, middle, end };
enum class TextWeight : uint8_t { regular, bold };

struct SheetText {
    std::string text;  // UTF-8, one line
    double x;          // where the anchor is
    double baseline;
    double size;       // the font's size (its em) in the sheet's units
    Rgb colour;
    TextAnchor anchor = TextAnchor::start;
    TextWeight weight = TextWeight::regular;
    // When above 0, the text is set exactly this wide (a label fills the box
    // the placement gave it).
    double fitWidth = 0;
};

// Shapes drawn in this order: rectangles, areas, lines, the symbols under the
// stars, discs, cells, texts.
struct SheetGroup {
    std::vector<SheetRect> rects;
    std::vector<SheetArea> areas;
    std::vector<SheetLine> lines;
    std::vector<SheetCells> cellsUnder;  // symbols of what lies beyond the stars (deep-sky objects)
    std::vector<SheetDisc> discs;
    std::vector<SheetCells> cells;
    std::vector<SheetText> texts;
};

struct ChartSheet {
    double width = 0;   // the whole sheet
    double height = 0;
    Rgb page{};         // its ground
    double mapLeft = 0;  // where the map's corner lies
    double mapTop = 0;
    double mapWidth = 640;
    double mapHeight = 480;
    // The map's sky (its ground within the frame), then the lines, stars,
    // symbols, leaders and labels: clipped to the map.
    SheetGroup map;
    // The frame, the numbers round it and the panel.
    SheetGroup around;
    std::string title;        // what the chart is called in a file's header
    std::string description;  // the caption's facts as one line; may be empty
};
