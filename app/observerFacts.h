#pragma once
// What the list of a map seen from a place adds: each body's and each listed
// star's altitude and azimuth at the map's instant, its rising, transit and
// setting on the local date, and the events of the local date's night, in
// the place's local time.

#include "app/observerRequest.h"
#include "map/mapObjects.h"
#include "observer/topocentricModel.h"

class ObserverFacts final : public MapFactsSource {
public:
    // run and model must outlive the facts; model is the run's, seen from
    // run's place.
    ObserverFacts(const ObserverRun& run, TopocentricModel& model) : run_(run), model_(model) {}
    void addFacts(MapObjects& objects, const ChartState& state) override;

private:
    const ObserverRun& run_;
    TopocentricModel& model_;
};
