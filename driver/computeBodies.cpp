#include "driver/computeBodies.h"

#include <cstddef>

#include "ephemeris/calendar.h"
#include "ephemeris/moon.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"

namespace {
static_assert(planetElementTable.size() == static_cast<std::size_t>(lastPlanetSlot - firstPlanetSlot + 1), "one slot per planet row");

// Hours and degrees into the table's radians, as each result arrives.
void storeBody(BodyTable& bodies, int slot, const Equatorial& position) {
    bodies.ra[slot] = units::hoursToRadians * position.raHours;
    bodies.dec[slot] = units::degreesToRadians * position.decDegrees;
}
}  // namespace

void computeBodies(ChartState& state) {
    state.dayCount = dayCountAt(state.date.year, state.date.month, state.date.day, state.dayFraction);
    const double dayCount = state.dayCount;

    storeBody(state.bodies, sunSlot, sunPosition(dayCount));

    const PlanetDate date = planetDateFor(dayCount);
    for (std::size_t row = 0; row < planetElementTable.size(); ++row)
        storeBody(state.bodies, firstPlanetSlot + static_cast<int>(row), planetPosition(planetElementTable[row], date));

    const MoonPosition moon = moonPosition(dayCount);
    storeBody(state.bodies, moonSlot, moon.position);
    state.moonAge = moon.age;
}
