#pragma once
// The 88 constellations of CONSTELLATIONS.DAT: abbreviation, the field that
// shows the whole of each, and name.

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"

// The data file beside NOCTA.DAT.
constexpr char constellationFileName[] = "CONSTELLATIONS.DAT";

struct Constellation {
    std::string abbreviation;  // IAU: "Ori", "UMa"
    std::string name;          // "Orion", "Ursa Major"
    double raHours = 0.0;      // centre of the field, J2000
    double decDegrees = 0.0;
    double widthDegrees = 0.0;  // the field that holds the whole constellation
};

// One line "Ori  5.57  +6.0  44 Orion"; false when it is not one (a comment,
// or fields that are not numbers in range).
bool readConstellationLine(std::string_view line, Constellation& constellation);

// Every constellation line of the file; other lines are skipped. False with
// the reason when the file cannot be read.
bool readConstellations(DataFile& file, const char* name, std::vector<Constellation>& constellations,
                        std::string& reason);
