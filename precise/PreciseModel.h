#pragma once
// The precise ephemeris as the chart's model: bodies from ERFA, and the
// catalogue's stars brought from J2000 to the equinox of each date.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/EphemerisModel.h"
#include "names/starNames.h"
#include "precise/preciseSky.h"
#include "precise/starMotions.h"

class PreciseModel final : public EphemerisModel {
public:
    void catalogueLoaded(const BodyTable& bodies) override;
    int16_t computeBodies(double dayCount, BodyTable& bodies) override;
    int16_t computeBodiesOnly(double dayCount, BodyTable& bodies) override;
    void placeOfDate(double dayCount, double& raHours, double& decDegrees) override;
    const char* positionsNote() const override { return "precise positions"; }
    bool bodiesForFacts(double dayCount, BodiesForFacts& bodies) override;
    bool movesPlaces() const override { return true; }
    // The catalogue's stars (their slots and HIP numbers) and the motions by
    // HIP number: each star that has one is moved by it on every date.
    void useMotions(const std::vector<NamedStar>& stars, const std::vector<HipMotion>& motions);

private:
    // The sky of that day count, kept for the places asked for one by one
    // (figures, a centre) after the bodies of the same instant.
    const PreciseSky& skyAt(double dayCount);

    std::optional<PreciseSky> sky_;
    uint64_t skyDayCountBits_ = 0;
    // The catalogue's own positions, in the table's units.
    double starRa2000_[slotCount] = {};
    double starDec2000_[slotCount] = {};
    int lastStarSlot_ = firstStarSlot - 1;
    StarMotion motion_[slotCount] = {};
    bool moves_[slotCount] = {};
};

// Gives the model the motions of MOTIONS.DAT for the catalogue's stars, their
// HIP numbers from stars, or when stars is empty from the catalogue itself.
// False with the reason when MOTIONS.DAT cannot be read; the stars then keep
// still, as they do when the catalogue cannot be read (which its loader says).
bool loadStarMotions(PreciseModel& model, DataFile& files, const char* catalogueName,
                     const std::vector<NamedStar>& stars, std::string& reason);

// The instant of the table's dayCount as a UT Julian Day in two parts.
constexpr double dayCountEpoch = 2444238.5;  // 1980 January 0.0
