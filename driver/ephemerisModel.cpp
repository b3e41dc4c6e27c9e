#include "driver/EphemerisModel.h"

#include <cmath>
#include <cstddef>

#include "almanac/skyVector.h"
#include "driver/computeBodies.h"
#include "ephemeris/moon.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"

namespace {
class Model1980 final : public EphemerisModel {
public:
    void catalogueLoaded(const BodyTable&) override {}
    void computeBodies(ChartState& state) override { ::computeBodies(state); }
    bool bodiesForFacts(const ChartState& state, BodiesForFacts& bodies) override;
};

// The model's places are for the mean equinox of date: turned to J2000.
bool Model1980::bodiesForFacts(const ChartState& state, BodiesForFacts& bodies) {
    const double dayCount = state.dayCount;
    bodies = BodiesForFacts{};
    if (!std::isfinite(dayCount)) return false;
    bodies.julianDay = dayCountEpochJulianDay + dayCount;
    const SkyRotation toJ2000 = precessionBetween(bodies.julianDay, julianDay2000);
    const auto place = [&](int slot, const Equatorial& position, double distanceAu) {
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
