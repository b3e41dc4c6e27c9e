/*
 * Shifts the right ascension and declination a wrapped ephemeris model gives for the Earth's
 * centre to those seen from the observer's place. Both compute calls let the model fill the table
 * first, then correct sunSlot to moonSlot in place, from the distances in the model's facts and
 * the local sidereal time. Geocentric queries skip that correction and reuse the bodies of the
 * last instant asked for.
 */
#include "observer/topocentricModel.h"

#include <cmath>

#include "observer/standing.h"

TopocentricModel::TopocentricModel(EphemerisModel& model, const ObserverModel& sky, const Observer& observer)
    : model_(model), sky_(sky), observer_(observer) {}

int16_t TopocentricModel::computeBodies(double dayCount, BodyTable& bodies) {
    const int16_t age = model_.computeBodies(dayCount, bodies);
    seenFromThePlace(dayCount, bodies);
    return age;
}

int16_t TopocentricModel::computeBodiesOnly(double dayCount, BodyTable& bodies) {
    const int16_t age = model_.computeBodiesOnly(dayCount, bodies);
    seenFromThePlace(dayCount, bodies);
    return age;
}

void TopocentricModel::distancesAt(double dayCount, double (&distanceAu)[bodySlotTotal]) {
    BodiesForFacts facts;
    // Unless both the call and its flag vouch for the facts, every slot gets 0.
    const bool known = model_.bodiesForFacts(dayCount, facts) && facts.known;
    for (int slot = 0; slot < bodySlotTotal; ++slot) {
        const SkyVector& v = facts.geocentric[slot];
        const double distance = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        distanceAu[slot] = known && std::isfinite(distance) ? distance : 0.0;
    }
}

void TopocentricModel::seenFromThePlace(double dayCount, BodyTable& bodies) {
    double distance[bodySlotTotal];
    distancesAt(dayCount, distance);
    const double lst = localSiderealHoursAt(sky_, observer_, dayCount);
    for (int slot = sunSlot; slot <= moonSlot; ++slot) {
        // Parallax needs a distance, so a body without one keeps its geocentric place.
        if (!(distance[slot] > 0.0)) continue;
        const SkyPosition geocentric{bodies.ra[slot] / units::hoursToRadians,
                                     bodies.dec[slot] / units::degreesToRadians, distance[slot]};
        const SkyPosition seen = sky_.topocentric(geocentric, observer_, lst);
        bodies.ra[slot] = seen.raHours * units::hoursToRadians;
        bodies.dec[slot] = seen.decDegrees * units::degreesToRadians;
    }
}

SkyPosition TopocentricModel::geocentricAt(int slot, double dayCount) {
    if (slot < sunSlot || slot > moonSlot || !std::isfinite(dayCount)) return {std::nan(""), std::nan(""), 0.0};
    if (!scratch_) scratch_ = std::make_unique<BodyTable>();
    if (!scratchFilled_ || scratchDayCount_ != dayCount) {
        // Asks model_ directly, since this class's own computeBodiesOnly would add the parallax.
        model_.computeBodiesOnly(dayCount, *scratch_);
        distancesAt(dayCount, scratchDistance_);
        scratchFilled_ = true;
        scratchDayCount_ = dayCount;
    }
    // fmod keeps the sign: -25 h gives -1 h here, which the next line turns into 23 h.
    double raHours = std::fmod(scratch_->ra[slot] / units::hoursToRadians, units::hoursPerTurn);
    if (raHours < 0.0) raHours += units::hoursPerTurn;
    return {raHours, scratch_->dec[slot] / units::degreesToRadians, scratchDistance_[slot]};
}
