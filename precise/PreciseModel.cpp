#include "precise/PreciseModel.h"

#include <bit>

#include "driver/computeBodies.h"

void PreciseModel::catalogueLoaded(const BodyTable& bodies) {
    lastStarSlot_ = bodies.lastSlot < highestSlot ? bodies.lastSlot : highestSlot;
    for (int slot = firstStarSlot; slot <= lastStarSlot_; ++slot) {
        starRa2000_[slot] = bodies.ra[slot];
        starDec2000_[slot] = bodies.dec[slot];
    }
}

void PreciseModel::computeBodiesOnly(ChartState& state) {
    // The 1980 pass settles the instant (dayCount) exactly as a default run
    // would; its positions are then replaced.
    ::computeBodies(state);
    const PreciseSky& sky = skyAt(state.dayCount);
    BodyTable& table = state.bodies;
    for (int slot = 0; slot < firstStarSlot; ++slot) {
        const SkyPlace place = sky.body(slot);
        table.ra[slot] = units::hoursToRadians * place.raHours;
        table.dec[slot] = units::degreesToRadians * place.decDegrees;
    }
    state.moonAge = sky.moonAge();
}

void PreciseModel::computeBodies(ChartState& state) {
    computeBodiesOnly(state);
    const PreciseSky& sky = skyAt(state.dayCount);
    BodyTable& table = state.bodies;
    for (int slot = firstStarSlot; slot <= lastStarSlot_; ++slot) {
        if (!sky.finite()) {
            // No date to bring them to: the catalogue's places.
            table.ra[slot] = starRa2000_[slot];
            table.dec[slot] = starDec2000_[slot];
            continue;
        }
        const SkyPlace place = sky.star(starRa2000_[slot] / units::hoursToRadians, starDec2000_[slot] / units::degreesToRadians);
        table.ra[slot] = units::hoursToRadians * place.raHours;
        table.dec[slot] = units::degreesToRadians * place.decDegrees;
    }
}

const PreciseSky& PreciseModel::skyAt(double dayCount) {
    const auto bits = std::bit_cast<uint64_t>(dayCount);
    if (!sky_ || bits != skyDayCountBits_) {
        sky_.emplace(dayCountEpoch, dayCount);
        skyDayCountBits_ = bits;
    }
    return *sky_;
}

void PreciseModel::placeOfDate(const ChartState& state, double& raHours, double& decDegrees) {
    const PreciseSky& sky = skyAt(state.dayCount);
    if (!sky.finite()) return;
    const SkyPlace place = sky.star(raHours, decDegrees);
    raHours = place.raHours;
    decDegrees = place.decDegrees;
}
