#pragma once
// The entry point of the chart-drawing module (cairo), as the program looks it
// up after opening it at run time, and the chart's sheet as it crosses: plain
// C data only, views of the program's own arrays (the module keeps the shared
// C++ runtime; see platform/modules/moduleLoader.h).

#include <cstddef>
#include <cstdint>

#include "map/chartSheet.h"

// The module's file, found beside the program or in the installed module folder.
constexpr char cairoModuleFile[] = "libnocta-cairo.so";

struct FlatLine {
    const SheetPoint* points;
    std::size_t count;
    double width;
    Rgb colour;
    bool dashed;
};

struct FlatRing {
    const SheetPoint* points;
    std::size_t count;
};

struct FlatArea {
    const FlatRing* rings;
    std::size_t ringCount;
    Rgb fill;
};

struct FlatCells {
    const SheetPoint* centres;
    std::size_t count;
    double cellWidth;
    double cellHeight;
    Rgb fill;
    SheetPoint at;
    double backingRadius;
    Rgb backing;
};

struct FlatText {
    const char* text;  // well-formed UTF-8 without control characters, ended by a zero
    double x;
    double baseline;
    double size;
    Rgb colour;
    TextAnchor anchor;
    TextWeight weight;
    double fitWidth;
};

// A group's shapes, drawn in this order.
struct FlatGroup {
    const SheetRect* rects;
    std::size_t rectCount;
    const FlatArea* areas;
    std::size_t areaCount;
    const FlatLine* lines;
    std::size_t lineCount;
    const FlatCells* cellsUnder;
    std::size_t cellUnderCount;
    const SheetDisc* discs;
    std::size_t discCount;
    const FlatCells* cells;
    std::size_t cellCount;
    const FlatText* texts;
    std::size_t textCount;
};

struct FlatSheet {
    double width;
    double height;
    Rgb page;
    double mapLeft;
    double mapTop;
    double mapWidth;
    double mapHeight;
    FlatGroup map;
    FlatGroup around;
    const char* title;        // well-formed UTF-8, ended by a zero
    const char* description;  // the same; may be empty
};

// Where the PDF's bytes go, in order, as cairo writes them. False: no more.
class ByteSink {
public:
    virtual bool append(const unsigned char* data, std::size_t length) = 0;

protected:
    ~ByteSink() = default;
};

// Draws sheets, as long as the run lasts.
class SheetPainter {
public:
    // The PDF of the sheet on a page width x height points, the sheet scaled by
    // scale and its corner at (left, top): its bytes to out. False with the
    // reason in a few words in error (its size errorSize, ended by a zero).
    virtual bool drawPdf(const FlatSheet& sheet, double width, double height, double scale, double left, double top,
                         ByteSink& out, char* error, std::size_t errorSize) = 0;
    // The sheet drawn at scale pixels to its unit into grey, width x height
    // bytes row by row (0 black, 255 white). False with the reason.
    virtual bool drawGrey(const FlatSheet& sheet, double scale, uint8_t* grey, int width, int height, char* error,
                          std::size_t errorSize) = 0;

protected:
    ~SheetPainter() = default;
};

// The painter, made once; null when cairo cannot be set up.
constexpr char openSheetPainterEntry[] = "noctaOpenSheetPainter";
using OpenSheetPainterFunction = SheetPainter* (*)();
