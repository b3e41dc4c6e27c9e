#pragma once
// The bodies of an ephemeris model as a place sees them: the model's places
// moved by their parallax from the place at the instant, up to a degree for
// the Moon, the distances from the model's facts. And what the searches for
// rising and setting ask of the model: a body's geocentric place at any
// instant.

#include <memory>

#include "model/EphemerisModel.h"
#include "observer/Observer.h"
#include "observer/ObserverModel.h"

class TopocentricModel final : public EphemerisModel {
public:
    // model computes the places; sky and observer see them from the place.
    // model and sky must outlive this.
    TopocentricModel(EphemerisModel& model, const ObserverModel& sky, const Observer& observer);

    void catalogueLoaded(const BodyTable& bodies) override { model_.catalogueLoaded(bodies); }
    int16_t computeBodies(double dayCount, BodyTable& bodies) override;
    int16_t computeBodiesOnly(double dayCount, BodyTable& bodies) override;
    void placeOfDate(double dayCount, double& raHours, double& decDegrees) override {
        model_.placeOfDate(dayCount, raHours, decDegrees);
    }
    const char* positionsNote() const override { return model_.positionsNote(); }
    // The facts stay the Earth centre's.
    bool bodiesForFacts(double dayCount, BodiesForFacts& bodies) override {
        return model_.bodiesForFacts(dayCount, bodies);
    }

    // The geocentric place of date of the body in slot 0..9 at the UT instant
    // dayCount, with its distance, as the model computes it.
    SkyPosition geocentricAt(int slot, double dayCount);

    const ObserverModel& sky() const { return sky_; }
    const Observer& observer() const { return observer_; }

private:
    // The distances of slots 0..9 at dayCount, in au; 0 where none is known.
    void distancesAt(double dayCount, double (&distanceAu)[bodySlotTotal]);
    void seenFromThePlace(double dayCount, BodyTable& bodies);

    EphemerisModel& model_;
    const ObserverModel& sky_;
    Observer observer_;
    // The bodies at the last instant asked for, for the searches.
    std::unique_ptr<BodyTable> scratch_;
    bool scratchFilled_ = false;
    double scratchDayCount_ = 0.0;
    double scratchDistance_[bodySlotTotal] = {};
};
