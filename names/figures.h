#pragma once
// The constellation figures of FIGURES.DAT: polylines of J2000 positions whose
// points are joined by great-circle arcs.

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"

// The data file beside NOCTA.DAT.
constexpr char figureFileName[] = "FIGURES.DAT";

struct FigurePoint {
    double raHours = 0.0;     // [0, 24), J2000
    double decDegrees = 0.0;  // [-90, 90]
};

struct FigureLine {
    std::string abbreviation;  // IAU: "Ori"
    std::vector<FigurePoint> points;  // two or more
};

// One line "Ori 5.919529 +7.4070 5.418851 +6.3497 ..."; false when it is not
// one (a comment, a point out of range, an unpaired number, fewer than two
// points).
bool readFigureLine(std::string_view line, FigureLine& figure);

// Every figure line of the file; other lines are skipped. False with the
// reason when the file cannot be read.
bool readFigures(DataFile& file, const char* name, std::vector<FigureLine>& figures, std::string& reason);
