#include "precise/PreciseModel.h"

#include <bit>

void PreciseModel::catalogueLoaded(const BodyTable& bodies) {
    lastStarSlot_ = bodies.lastSlot < highestSlot ? bodies.lastSlot : highestSlot;
    for (int slot = firstStarSlot; slot <= lastStarSlot_; ++slot) {
        starRa2000_[slot] = bodies.ra[slot];
        starDec2000_[slot] = bodies.dec[slot];
    }
}

int16_t PreciseModel::computeBodiesOnly(double dayCount, BodyTable& table) {
    const PreciseSky& sky = skyAt(dayCount);
    for (int slot = 0; slot < firstStarSlot; ++slot) {
        const SkyPlace place = sky.body(slot);
        table.ra[slot] = units::hoursToRadians * place.raHours;
        table.dec[slot] = units::degreesToRadians * place.decDegrees;
    }
    return sky.moonAge();
}

int16_t PreciseModel::computeBodies(double dayCount, BodyTable& table) {
    const int16_t moonAge = computeBodiesOnly(dayCount, table);
    const PreciseSky& sky = skyAt(dayCount);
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
    return moonAge;
}

const PreciseSky& PreciseModel::skyAt(double dayCount) {
    const auto bits = std::bit_cast<uint64_t>(dayCount);
    if (!sky_ || bits != skyDayCountBits_) {
        sky_.emplace(dayCountEpoch, dayCount);
        skyDayCountBits_ = bits;
    }
    return *sky_;
}

void PreciseModel::placeOfDate(double dayCount, double& raHours, double& decDegrees) {
    const PreciseSky& sky = skyAt(dayCount);
    if (!sky.finite()) return;
    const SkyPlace place = sky.star(raHours, decDegrees);
    raHours = place.raHours;
    decDegrees = place.decDegrees;
}
