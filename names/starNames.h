#pragma once
// The catalogue's stars by name: each star line's designation (columns 1 to 7),
// its HIP number and its proper name (after the columns the loader reads), with
// the slot the loader gives the star and the values it reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"

struct NamedStar {
    int16_t slot = 0;          // its slot in the BodyTable once the catalogue is loaded
    double raHours = 0.0;      // as the loader reads them
    double decDegrees = 0.0;
    double magnitude = 0.0;
    double colourIndex = 0.0;  // B-V
    std::string designation;  // "alf Ori", as written, without trailing blanks; may be empty
    std::string hip;          // "HIP 27989", or empty
    std::string properName;   // "Betelgeuse", or empty
};

// The star line's names: designation, and after column 30 "HIP n" then the
// proper name, each optional.
void readStarLineNames(std::string_view line, NamedStar& star);

// Every star that loadCatalogue would store from the file (the same lines, the
// same slots, the same values). False with the reason when it cannot be read.
bool readStarNames(DataFile& file, const char* name, std::vector<NamedStar>& stars, std::string& reason);
