#pragma once
// What a finished map shows, slot by slot: where each body and star landed, or
// why it is not on the map; the Moon's age and phase; the names of bodies and
// of catalogue stars. Read by the list, the labels and the pointer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/moonPhase.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "names/skyNames.h"
#include "names/starNames.h"

enum class MapPlace : uint8_t {
    drawn,         // its symbol is centred on (x, y)
    outsideField,  // within 90 degrees of the centre, but off the screen
    otherHalf,     // more than 90 degrees round the sky from the centre
};

struct MapPoint {
    MapPlace place = MapPlace::outsideField;
    int16_t x = 0;                // when drawn
    int16_t y = 0;
    double distanceDegrees = 0;   // from the field centre; not a number when unknown
};

// Where the plotting pass puts the slot with the geometry and field of state:
// the same arithmetic, so the same pixel.
MapPoint locateSlot(const ChartState& state, int16_t slot);

// The slot's right ascension in hours in [0, 24) and declination in degrees,
// as the table holds them (not-a-number stays so).
double slotRaHours(const BodyTable& bodies, int16_t slot);
double slotDecDegrees(const BodyTable& bodies, int16_t slot);

constexpr int bodySlotCount = firstStarSlot;
// The bodies in the order a reader expects them: Sun, Moon, Mercury .. Pluto.
constexpr int16_t bodyListOrder[bodySlotCount] = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8};

struct MoonState {
    double ageDays = 0;              // since the last new Moon; not a number when unknown
    std::optional<MoonPhase> phase;  // as its symbol shows it
};
// The Moon of state: its age in days by the model the map was computed with,
// and the phase of moonAge.
MoonState moonStateOf(const ChartState& state, EphemerisModel& model);
// The Moon's elongation east of the Sun in degrees, [0, 360): the difference of
// the ecliptic longitudes of slots 9 and 0, from their places in the table.
double moonElongation(const BodyTable& bodies, double dayCount);
// Days since the elongation last passed 0 (the new Moon), by the model, before
// the instant of state's date; not a number when none is found within a month
// (a date beyond what the model can compute).
double daysSinceNewMoon(const ChartState& state, EphemerisModel& model);


// The stars of names with a proper name that are drawn on the map, brightest
// first (ties in slot order), each with its point.
struct StarOnMap {
    const NamedStar* star;
    MapPoint point;
};
std::vector<StarOnMap> namedStarsOnMap(const ChartState& state, std::span<const NamedStar> names);

// "Betelgeuse (alf Ori)", "Betelgeuse", "alf Ori", or "star" when it has no name.
std::string starTitle(const NamedStar& star);
