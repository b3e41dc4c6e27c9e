#pragma once
// The bodies of an ephemeris model as a place sees them: the model's places
// moved by their parallax from the place at the instant, up to a degree for
// the Moon. And what the searches for rising and setting ask of the model: a
// body's geocentric place at any instant.

#include <memory>

#include "driver/EphemerisModel.h"
#include "observer/Observer.h"
#include "observer/ObserverModel.h"

// The distance in astronomical units of the body in slot 0..9 from the
// Earth's centre at the UT instant dayCount (days since 1980 January 0.0); 0
// for one too far to show a parallax.
using BodyDistance = double (*)(int slot, double dayCount);

// The 1980 model's, which computes no distances: the Sun at 1 au, the Moon
// at its mean distance, the planets too far for their parallax to show.
double distance1980Au(int slot, double dayCount);

class TopocentricModel final : public EphemerisModel {
public:
    // model computes the places; sky and observer see them from the place,
    // distance gives the bodies' distances.
    TopocentricModel(EphemerisModel& model, const ObserverModel& sky, const Observer& observer, BodyDistance distance);

    void catalogueLoaded(const BodyTable& bodies) override { model_.catalogueLoaded(bodies); }
    void computeBodies(ChartState& state) override;
    void computeBodiesOnly(ChartState& state) override;
    void placeOfDate(const ChartState& state, double& raHours, double& decDegrees) override {
        model_.placeOfDate(state, raHours, decDegrees);
    }
    const char* positionsNote() const override { return model_.positionsNote(); }

    // The geocentric place of date of the body in slot 0..9 at the UT instant
    // dayCount, with its distance, as the model computes it.
    SkyPosition geocentricAt(int slot, double dayCount);

    const ObserverModel& sky() const { return sky_; }
    const Observer& observer() const { return observer_; }

private:
    void seenFromThePlace(ChartState& state);

    EphemerisModel& model_;
    const ObserverModel& sky_;
    Observer observer_;
    BodyDistance distance_;
    std::unique_ptr<ChartState> scratch_;  // the bodies at the last instant asked for
    bool scratchFilled_ = false;
    double scratchDayCount_ = 0.0;
};
