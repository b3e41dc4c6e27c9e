/*
 * Fills the body table for one instant: the Sun first, then one slot per row of the planet element
 * table, then the Moon, whose age is the number returned. The path for facts visits the same
 * bodies in the same order, but turns each direction to J2000 and scales it by its distance. The
 * model keeps no state between calls.
 */
#include "model/EphemerisModel.h"

#include <cmath>
#include <cstddef>

#include "ephemeris/skyVector.h"

#include "ephemeris/moon.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"

namespace {
// Both planet loops find a slot by adding the row to firstPlanetSlot, so an extra row would write
// past lastPlanetSlot and a missing one would leave a slot stale.
static_assert(planetElementTable.size() == static_cast<std::size_t>(lastPlanetSlot - firstPlanetSlot + 1), "one slot per planet row");

// Hours and degrees into the table's radians, as each result arrives.
void storeBody(BodyTable& bodies, int slot, const Equatorial& position) {
    bodies.ra[slot] = units::hoursToRadians * position.raHours;
    bodies.dec[slot] = units::degreesToRadians * position.decDegrees;
}

class Model1980 final : public EphemerisModel {
public:
    void catalogueLoaded(const BodyTable&) override {}
    int16_t computeBodies(double dayCount, BodyTable& bodies) override {
        storeBody(bodies, sunSlot, sunPosition(dayCount));

        const PlanetDate date = planetDateFor(dayCount);
        for (std::size_t row = 0; row < planetElementTable.size(); ++row)
            storeBody(bodies, firstPlanetSlot + static_cast<int>(row), planetPosition(planetElementTable[row], date));

        const MoonPosition moon = moonPosition(dayCount);
        storeBody(bodies, moonSlot, moon.position);
        return moon.age;
    }
    bool bodiesForFacts(double dayCount, BodiesForFacts& bodies) override;
};

// The model's places are for the mean equinox of date: turned to J2000.
bool Model1980::bodiesForFacts(double dayCount, BodiesForFacts& bodies) {
    // Cleared before the check, so a refused dayCount (NaN or infinite) leaves known false and no
    // places from an earlier call.
    bodies = BodiesForFacts{};
    if (!std::isfinite(dayCount)) return false;
    bodies.julianDay = dayCountEpochJulianDay + dayCount;
    // One rotation serves all the bodies, since they share the instant.
    const SkyRotation toJ2000 = precessionBetween(bodies.julianDay, julianDay2000);
    const auto place = [&](int slot, const Equatorial& position, double distanceAu) {
        // Turning keeps a unit vector's length, so after scaling the vector's length is the
        // distance in au.
        bodies.geocentric[slot] =
            scaled(rotated(toJ2000, unitVectorOf(position.raHours, position.decDegrees)), distanceAu);
    };
    place(sunSlot, sunPosition(dayCount), sunDistanceAu(dayCount));
    const PlanetDate date = planetDateFor(dayCount);
    for (std::size_t row = 0; row < planetElementTable.size(); ++row) {
        const PlanetPlace planet = planetPlace(planetElementTable[row], date);
        place(firstPlanetSlot + static_cast<int>(row), planet.position, planet.earthDistanceAu);
    }
    const MoonPlace moon = moonPlace(dayCount);
    place(moonSlot, moon.moon.position, moon.distanceAu);
    bodies.known = true;
    return true;
}
}  // namespace

EphemerisModel& model1980() {
    static Model1980 model;
    return model;
}
