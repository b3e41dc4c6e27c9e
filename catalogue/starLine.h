#pragma once
// One line of the star catalogue: fixed columns, counted from 1, of which only
// the first 30 are read.

#include <cstddef>
#include <string_view>

// The characters of a line that are read; the rest of the line is skipped.
constexpr std::size_t readColumns = 30;

struct StarLine {
    double raHours = 0.0;      // hours, as written (not reduced to 0..24)
    double decDegrees = 0.0;   // degrees, north positive
    double magnitude = 0.0;
    double colourIndex = 0.0;  // B-V
};

// True when column 1 is "*": the line is skipped entirely.
bool isCommentLine(std::string_view line);

// The fields of a star line (at most readColumns characters). A field that is
// not a clean number, or lies beyond the end of the line, reads as 0.
StarLine parseStarLine(std::string_view line);
