#include "driver/computeBodies.h"

#include <cstddef>

#include "ephemeris/calendar.h"
#include "ephemeris/moon.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"

namespace {
constexpr int sunSlot = 0;
constexpr int firstPlanetSlot = 1;
constexpr int moonSlot = 9;

// Hours and degrees into the table's radians, as each result arrives.
void storeBody(BodyTable& bodies, int slot, double raHours, double decDegrees) {
    bodies.ra[slot] = hoursToRadians * raHours;
    bodies.dec[slot] = degreesToRadians * decDegrees;
}
}  // namespace

void computeBodies(ChartState& state) {
    state.dayCount = dayCountFor(state.date.year, state.date.month, state.date.day);
    const double dayCount = state.dayCount;

    double raHours = 0.0;
    double decDegrees = 0.0;
    sunPosition(raHours, decDegrees, dayCount);
    storeBody(state.bodies, sunSlot, raHours, decDegrees);

    for (std::size_t row = 0; row < planetElementTable.size(); ++row) {
        const PlanetElements& p = planetElementTable[row];
        // The semi-major axis travels in the variable that receives the right ascension.
        double raOrAxis = p.semiMajorAxis;
        planetPosition(raOrAxis, decDegrees, dayCount, p.period, p.epochLongitude, p.perihelionLongitude,
                       p.eccentricity, p.inclination, p.nodeLongitude);
        storeBody(state.bodies, firstPlanetSlot + static_cast<int>(row), raOrAxis, decDegrees);
    }

    moonPosition(raHours, decDegrees, state.moonAge, dayCount);
    storeBody(state.bodies, moonSlot, raHours, decDegrees);
}
