#pragma once
// What a run seen from a place brings to the chart: the observer and the
// first map's instant read from the options, the ephemeris model seen from
// the place, each map's view and line on the place's clock, and the list's
// altitudes, times and night.

#include <optional>

#include "app/observerFacts.h"
#include "app/observerRequest.h"
#include "app/placeView.h"
#include "observer/topocentricModel.h"

class PlaceRun {
public:
    // Reads line's options of a place and its clock (readObserverRun), each
    // note one line on standard error. False with the problem.
    bool prepare(CommandLine& line, DataFile& files, long long nowUtSeconds, ObserverProblem& problem);

    // The model the chart computes with: model, seen from the place when one
    // is given, through sky (the model's own view from a place). Once, after
    // prepare; model and sky must outlive this.
    EphemerisModel& model(EphemerisModel& model, const ObserverModel& sky);

    // Each map's view, and the list's facts; null when the run has no place
    // or zone, or no place. After model.
    MapView* view() { return view_ ? &*view_ : nullptr; }
    MapFactsSource* facts() { return facts_ ? &*facts_ : nullptr; }

    const ObserverRun& run() const { return run_; }

private:
    ObserverRun run_;
    std::optional<TopocentricModel> seen_;
    std::optional<PlaceView> view_;
    std::optional<ObserverFacts> facts_;
};
