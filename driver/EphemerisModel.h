#pragma once
// Where the bodies (and, for some models, the stars) stand on the chosen date.
// One model is chosen at start-up and serves the whole run.

#include "almanac/bodyFacts.h"
#include "driver/ChartState.h"

class EphemerisModel {
public:
    virtual ~EphemerisModel() = default;
    // The catalogue has just been read into bodies, with its positions for J2000.
    virtual void catalogueLoaded(const BodyTable& bodies) = 0;
    // From state.date: dayCount, slots 0..9 and moonAge, and for a model that
    // moves them, the star slots.
    virtual void computeBodies(ChartState& state) = 0;
    // computeBodies without the star slots, which are left as they are: for
    // searches that only look at the bodies on other dates.
    virtual void computeBodiesOnly(ChartState& state) { computeBodies(state); }
    // A place for J2000 (the catalogue's frame) in the frame that this model
    // draws for state's date; the 1980 model draws the catalogue as it is.
    virtual void placeOfDate(const ChartState& /*state*/, double& /*raHours*/, double& /*decDegrees*/) {}
    // What a map's title and list add to say whose positions they show; empty
    // for the 1980 model, whose maps say nothing of it.
    virtual const char* positionsNote() const { return ""; }
    // The bodies of slots 0..9 at the instant of state's dayCount (as the last
    // computeBodies set it), with their distances, for the facts of a list;
    // false when the model cannot give them.
    virtual bool bodiesForFacts(const ChartState& /*state*/, BodiesForFacts& /*bodies*/) { return false; }
};

// The 1980 model of computeBodies(); the stars stay as the catalogue gives them.
EphemerisModel& model1980();
