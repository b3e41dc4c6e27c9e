#pragma once
// The maps of a run seen from a place: each map's line on the place's clock,
// and, for a view from the ground, its centre where the view looks at the
// map's instant, the zenith up, and the sky below the horizon hidden.

#include <string>

#include "app/observerRequest.h"
#include "driver/runChart.h"
#include "observer/ObserverModel.h"

class PlaceView final : public MapView {
public:
    // run and sky must outlive the view.
    PlaceView(const ObserverRun& run, const ObserverModel& sky);

    // The view holds each map's centre until the dialogue is answered with
    // another: that map and those after it are of their field as given, with
    // the horizon still hidden below.
    // The view's aim starts as the run's and is then the state's, which the
    // moves turn.
    MapGeometry geometryOf(ChartState& state) override;
    MapGeometry aimedGeometry(const ChartState& state, const GroundAim& aim, double widthDegrees,
                              FieldSpec& field) const override;
    // A place's clock, and a zone's, are read in whole seconds.
    bool wholeSecondsOnly() const override { return true; }

    // The true altitude of the horizon drawn: where the standard refraction
    // lifts a body to an apparent altitude of 0, degrees.
    double horizonAltitudeDegrees() const { return horizonAltitude_; }

private:
    std::string localInstantText(double dayCount) const;
    // The aim of the run's --center, --azimuth and --altitude.
    GroundAim aimOfRun() const;

    const ObserverRun& run_;
    const ObserverModel& sky_;
    double horizonAltitude_;
    bool aimTaken_ = false;
    bool centreSet_ = false;
    double setRaHours_ = 0.0;
    double setDecDegrees_ = 0.0;
};

// The true altitude, in degrees, at which sky's standard refraction gives an
// apparent altitude of 0.
double apparentHorizonAltitude(const ObserverModel& sky);
