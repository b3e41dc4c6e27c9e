#pragma once
// The Milky Way on a map (--milky-way): each level of MILKYWAY.DAT filled in
// its dim shade, under everything else, on the sky's pixels only, so that the
// lines drawn before it stay whole.
//
// A level's rings are cut where they leave a cap of the sky round the field
// centre whose edge lies well beyond the screen, and closed along that edge:
// inside the cap the rings then divide the map as they divide the sky, and an
// even-odd fill of the map's plane is right everywhere or wrong everywhere.
// Which of the two is told by one place, the screen's middle, tested against
// the level's rings on the sphere from a galactic pole, which lies outside
// every level. The file is read again for each map, in constant memory.

#include <array>
#include <string>
#include <vector>

#include "catalogue/DataFile.h"
#include "display/Screen.h"
#include "driver/ChartState.h"
#include "map/skyLines.h"
#include "model/EphemerisModel.h"
#include "names/milkyWay.h"

// The colour number each level is filled in: the two faintest levels in one
// shade, the three brightest in another.
uint8_t milkyWayColour(int level);

class MilkyWayLayer {
public:
    // keepRings: keep each level's outline for the saved charts.
    MilkyWayLayer(DataFile& file, bool keepRings);

    // Fills the levels into display's screen for the map of state, faintest
    // first, each over the sky and the fainter levels only. False when the file
    // could not be read (problem() says why); what was read is drawn.
    bool draw(const ChartState& state, EphemerisModel& model, Display& display);

    // Each level's outline on the last map, as closed rings in screen units
    // (pixels across, rows down), to be filled even-odd; none for a level with
    // nothing on the map.
    using Rings = std::vector<std::vector<ScreenPoint>>;
    const std::array<Rings, milkyWayLevels>& rings() const { return rings_; }
    const std::string& problem() const { return problem_; }

private:
    DataFile& file_;
    bool keepRings_;
    std::array<Rings, milkyWayLevels> rings_;
    std::string problem_;
};
