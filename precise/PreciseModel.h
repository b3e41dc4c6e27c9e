#pragma once
// The precise ephemeris as the chart's model: bodies from ERFA, and the
// catalogue's stars brought from J2000 to the equinox of each date.

#include <cstdint>
#include <optional>

#include "model/EphemerisModel.h"
#include "precise/preciseSky.h"

class PreciseModel final : public EphemerisModel {
public:
    void catalogueLoaded(const BodyTable& bodies) override;
    int16_t computeBodies(double dayCount, BodyTable& bodies) override;
    int16_t computeBodiesOnly(double dayCount, BodyTable& bodies) override;
    void placeOfDate(double dayCount, double& raHours, double& decDegrees) override;
    const char* positionsNote() const override { return "precise positions"; }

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
};

// The instant of the table's dayCount as a UT Julian Day in two parts.
constexpr double dayCountEpoch = 2444238.5;  // 1980 January 0.0
