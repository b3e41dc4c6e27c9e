#include "precise/PreciseModel.h"

#include <algorithm>
#include <cstring>

#include "ephemeris/skyVector.h"

void PreciseModel::useMotions(const std::vector<NamedStar>& stars, const std::vector<HipMotion>& motions) {
    std::vector<HipMotion> byHip(motions);
    const auto hipOrder = [](const HipMotion& a, const HipMotion& b) { return a.hip < b.hip; };
    // The motions' file comes in that order: sorted only when it does not.
    if (!std::is_sorted(byHip.begin(), byHip.end(), hipOrder)) std::stable_sort(byHip.begin(), byHip.end(), hipOrder);
    std::fill(std::begin(moves_), std::end(moves_), false);
    for (const NamedStar& star : stars) {
        if (star.slot < firstStarSlot || star.slot > highestSlot) continue;
        HipMotion key;
        key.hip = hipNumber(star);
        if (key.hip == 0) continue;
        const auto found = std::lower_bound(byHip.begin(), byHip.end(), key, hipOrder);
        if (found == byHip.end() || found->hip != key.hip) continue;
        motion_[star.slot] = found->motion;
        moves_[star.slot] = true;
    }
}

bool loadStarMotions(PreciseModel& model, DataFile& files, const char* catalogueName,
                     const std::vector<NamedStar>& stars, std::string& reason) {
    std::vector<HipMotion> motions;
    if (!readStarMotions(files, motionFileName, motions, reason)) return false;
    if (!stars.empty()) {
        model.useMotions(stars, motions);
        return true;
    }
    // A catalogue that cannot be read is the loader's to report, once.
    std::vector<NamedStar> read;
    std::string unread;
    if (readStarNames(files, catalogueName, read, unread)) model.useMotions(read, motions);
    return true;
}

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
        const double ra = starRa2000_[slot] / units::hoursToRadians;
        const double dec = starDec2000_[slot] / units::degreesToRadians;
        const SkyPlace place = moves_[slot] ? sky.star(ra, dec, motion_[slot]) : sky.star(ra, dec);
        table.ra[slot] = units::hoursToRadians * place.raHours;
        table.dec[slot] = units::degreesToRadians * place.decDegrees;
    }
    return moonAge;
}

const PreciseSky& PreciseModel::skyAt(double dayCount) {
    // The same instant bit for bit (the web build's library has no std::bit_cast).
    uint64_t bits = 0;
    std::memcpy(&bits, &dayCount, sizeof bits);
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

bool PreciseModel::bodiesForFacts(double dayCount, BodiesForFacts& bodies) {
    const PreciseSky& sky = skyAt(dayCount);
    bodies = BodiesForFacts{};
    if (!sky.finite()) return false;
    bodies.julianDay = dayCountEpoch + dayCount;
    for (int slot = 0; slot < bodySlotTotal; ++slot) {
        const SkyPlace place = sky.astrometric(slot);
        bodies.geocentric[slot] = scaled(unitVectorOf(place.raHours, place.decDegrees), sky.distanceAu(slot));
    }
    bodies.known = true;
    return true;
}
