#include "observer/topocentricModel.h"

#include <cmath>

#include "observer/parallax.h"
#include "observer/standing.h"

namespace {
constexpr double sunDistanceAu = 1.0;
}  // namespace

double distance1980Au(int slot, double) {
    if (slot == sunSlot) return sunDistanceAu;
    if (slot == moonSlot) return meanMoonDistanceAu;
    return 0.0;
}

TopocentricModel::TopocentricModel(EphemerisModel& model, const ObserverModel& sky, const Observer& observer,
                                   BodyDistance distance)
    : model_(model), sky_(sky), observer_(observer), distance_(distance) {}

void TopocentricModel::computeBodies(ChartState& state) {
    model_.computeBodies(state);
    seenFromThePlace(state);
}

void TopocentricModel::computeBodiesOnly(ChartState& state) {
    model_.computeBodiesOnly(state);
    seenFromThePlace(state);
}

void TopocentricModel::seenFromThePlace(ChartState& state) {
    const double lst = localSiderealHoursAt(sky_, observer_, state.dayCount);
    BodyTable& table = state.bodies;
    for (int slot = sunSlot; slot <= moonSlot; ++slot) {
        const double distance = distance_(slot, state.dayCount);
        if (!(distance > 0.0)) continue;
        const SkyPosition geocentric{table.ra[slot] / units::hoursToRadians, table.dec[slot] / units::degreesToRadians,
                                     distance};
        const SkyPosition seen = sky_.topocentric(geocentric, observer_, lst);
        table.ra[slot] = seen.raHours * units::hoursToRadians;
        table.dec[slot] = seen.decDegrees * units::degreesToRadians;
    }
}

SkyPosition TopocentricModel::geocentricAt(int slot, double dayCount) {
    if (slot < sunSlot || slot > moonSlot || !std::isfinite(dayCount)) return {std::nan(""), std::nan(""), 0.0};
    if (!scratch_) scratch_ = std::make_unique<ChartState>();
    if (!scratchFilled_ || scratchDayCount_ != dayCount) {
        // 1980 January 0 and the day count as the fraction of its day: the instant itself.
        scratch_->date = ChartDate{1.0, 0.0, 1980.0};
        scratch_->dayFraction = dayCount;
        model_.computeBodiesOnly(*scratch_);
        scratchFilled_ = true;
        scratchDayCount_ = dayCount;
    }
    const BodyTable& table = scratch_->bodies;
    const double distance = distance_(slot, dayCount);
    double raHours = std::fmod(table.ra[slot] / units::hoursToRadians, units::hoursPerTurn);
    if (raHours < 0.0) raHours += units::hoursPerTurn;
    return {raHours, table.dec[slot] / units::degreesToRadians, distance > 0.0 ? distance : 0.0};
}
