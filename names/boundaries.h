#pragma once
// The constellation boundaries of BOUNDARIES.DAT, polylines of J2000 places
// written as FIGURES.DAT writes the figures, and LABELPOINTS.DAT, where each
// constellation's name is written on a map.

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"
#include "names/figures.h"

// The data files beside NOCTA.DAT.
constexpr char boundaryFileName[] = "BOUNDARIES.DAT";
constexpr char labelPointFileName[] = "LABELPOINTS.DAT";
// Points kept from the boundaries at most: the file holds about 10 000.
constexpr std::size_t boundaryPointCapacity = 1000000;

// Every boundary line of the file ("And-Lac" and its points), up to
// boundaryPointCapacity points in all; other lines are skipped. False with the
// reason when the file cannot be read.
bool readBoundaries(DataFile& file, const char* name, std::vector<FigureLine>& boundaries, std::string& reason);

struct LabelPoint {
    std::string abbreviation;  // "Ori"
    int rank = 1;              // 1 the largest and brightest constellations .. 3
    double raHours = 0.0;      // J2000, [0, 24)
    double decDegrees = 0.0;
    std::string name;          // "Orion", "Serpens Caput"
};

// One line "Ori 1 5.585000 +5.9000 Orion"; false when it is not one.
bool readLabelPointLine(std::string_view line, LabelPoint& point);
// Every label point of the file; other lines are skipped. False with the
// reason when the file cannot be read.
bool readLabelPoints(DataFile& file, const char* name, std::vector<LabelPoint>& points, std::string& reason);
