#pragma once
// The faint stars of FAINTSTARS.DAT on a map (--stars=MAG): drawn under the
// catalogue's stars in their own dot style and colour classes, their places
// found as the catalogue's are (the same conversions, the same projection,
// brought to the date by the model that moves the catalogue's); the named
// ones kept for the list and the labels and, when asked, every one drawn for
// the pointer. The file is read again for each map, in constant memory.

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/DataFile.h"
#include "display/Screen.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "driver/projection.h"

// A faint star that the map shows.
struct FaintStarOnMap {
    int32_t hip = 0;
    double magnitude = 0.0;
    double colourIndex = 0.0;  // not a number when not known
    double raHours = 0.0;      // as drawn: J2000, or of the date with a model that moves places
    double decDegrees = 0.0;
    Projected at{};            // onMap
    int16_t colour = 0;        // its colour class
    std::string name;          // the proper name, printable; may be empty
    std::string designation;   // "HIP 12345"
};

class FaintStarLayer {
public:
    // Stars of magnitude limit or brighter from file; keepAll keeps every
    // drawn star (for a pointer), else only the named ones.
    FaintStarLayer(DataFile& file, double limit, bool keepAll);

    // Draws the stars that land on the map of state into display's screen,
    // each as drawStar draws a catalogue star, and keeps what the map shows.
    // False when the file could not be read (problem() says why); the stars
    // read until then are drawn.
    bool draw(const ChartState& state, EphemerisModel& model, Display& display);

    // The stars drawn on the last map: the named ones brightest first, or,
    // with keepAll, all of them in the file's order (brightest first too).
    const std::vector<FaintStarOnMap>& shown() const { return shown_; }
    const std::string& problem() const { return problem_; }
    // Stars drawn on the last map, named or not.
    long drawnCount() const { return drawnCount_; }

private:
    DataFile& file_;
    double limit_;
    bool keepAll_;
    std::vector<FaintStarOnMap> shown_;
    long drawnCount_ = 0;
    std::string problem_;
};
