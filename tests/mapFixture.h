#pragma once
// A chart state as a finished map leaves it, built without the dialogue: stars
// from catalogue lines, bodies for a date, geometry for a field; and the named
// stars of those lines.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/colourClass.h"
#include "catalogue/starLine.h"
#include "display/Console.h"
#include "display/Screen.h"
#include "display/SilentConsole.h"
#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "driver/plotPass.h"
#include "driver/runChart.h"
#include "map/mapObjects.h"

struct FixtureStar {
    const char* line;        // a catalogue line
    const char* properName;  // "" for none
};

// The Orion fixture's stars, with proper names.
inline const std::vector<FixtureStar> orionStars = {
    {"bet Ori05145-0812  0.1 -0.03", "Rigel"},      {"gam Ori05251+0621  1.6 -0.22", "Bellatrix"},
    {"del Ori05320-0018  2.2 -0.22", "Mintaka"},    {"eps Ori05362-0112  1.7 -0.18", "Alnilam"},
    {"zet Ori05407-0157  1.7 -0.21", "Alnitak"},    {"kap Ori05478-0940  2.1 -0.17", "Saiph"},
    {"alf Ori05552+0724  0.5  1.85", "Betelgeuse"}, {"alf CMa06451-1643 -1.4  0.00", "Sirius"},
    {"alf Tau04359+1631  0.9  1.54", "Aldebaran"},  {"eta Tau03474+2406  2.9 -0.09", "Alcyone"},
    {"alf Aur05167+4600  0.1  0.80", ""},
};

struct MapFixture {
    std::unique_ptr<ChartState> state = std::make_unique<ChartState>();
    // Entry i describes slot firstStarSlot + i, in the order the stars were given.
    std::vector<NamedStar> names;

    MapFixture(double month, double day, double year, double raHours, double decDegrees, double width,
               const std::vector<FixtureStar>& stars = orionStars) {
        state->date = {month, day, year};
        // Needs the date set above. It runs once, so a test that changes dayFraction afterwards
        // does not move the bodies.
        computeBodies(*state);
        state->field = {raHours, decDegrees, width};
        state->geometry = mapGeometryFor(state->field);
        int16_t slot = firstStarSlot;
        for (const auto& star : stars) {
            const StarLine parsed = parseStarLine(star.line);
            // The body arrays hold radians, while the NamedStar below keeps the parsed hours and
            // degrees.
            state->bodies.ra[slot] = parsed.raHours * units::hoursToRadians;
            state->bodies.dec[slot] = parsed.decDegrees * units::degreesToRadians;
            state->bodies.magnitude[slot] = parsed.magnitude;
            state->bodies.colour[slot] = colourClass(parsed.colourIndex);
            // The first seven characters are the designation, "bet Ori" for Rigel; seven blanks
            // trim down to an empty string.
            std::string designation(std::string_view(star.line).substr(0, 7));
            while (!designation.empty() && designation.back() == ' ') designation.pop_back();
            NamedStar named;
            named.slot = slot;
            named.raHours = parsed.raHours;
            named.decDegrees = parsed.decDegrees;
            named.magnitude = parsed.magnitude;
            named.colourIndex = parsed.colourIndex;
            named.designation = designation;
            named.properName = star.properName;
            names.push_back(named);
            ++slot;
        }
        // The last slot is inclusive: the eleven Orion stars end at firstStarSlot + 10, and an
        // empty list gives firstStarSlot - 1, leaving bodies only.
        state->bodies.lastSlot = static_cast<int16_t>(slot - 1);
    }
};

// The stars of names with a proper name that are drawn on the map, brightest
// first (ties in slot order), each with its point: worked out slot by slot,
// apart from the map's list of objects, to check what its readers show.
struct StarOnMap {
    const NamedStar* star;
    MapPoint point;
};
inline std::vector<StarOnMap> namedStarsOnMap(const ChartState& state, std::span<const NamedStar> names) {
    std::vector<StarOnMap> stars;
    const int16_t lastSlot = std::min(state.bodies.lastSlot, highestSlot);
    for (const auto& star : names) {
        if (star.slot < firstStarSlot || star.slot > lastSlot || star.properName.empty()) continue;
        const MapPoint point = locateSlot(state, star.slot);
        if (point.place == MapPlace::drawn) stars.push_back({&star, point});
    }
    const double* magnitude = state.bodies.magnitude;
    std::stable_sort(stars.begin(), stars.end(), [magnitude](const StarOnMap& a, const StarOnMap& b) {
        const double ma = magnitude[a.star->slot];
        const double mb = magnitude[b.star->slot];
        if (ma != mb) return ma < mb || (!std::isnan(ma) && std::isnan(mb));
        return a.star->slot < b.star->slot;
    });
    return stars;
}

// The map of the fixture as the plotting pass draws it, frame off.
inline std::unique_ptr<Display> drawnMap(MapFixture& fixture, PassTrace* trace = nullptr) {
    auto display = std::make_unique<Display>();
    SilentConsole console;
    enterGraphics(*display);
    setMapColours(*display);
    plotPass(*fixture.state, *display, console, trace);
    return display;
}
