#pragma once
// Where the bodies (and, for some models, the stars) stand on the chosen date.
// One model is chosen at start-up and serves the whole run.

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
    // True when placeOfDate moves places: the layers of many points (the
    // faint stars, the Milky Way) then bring each to the date, else none.
    virtual bool movesPlaces() const { return false; }
    // What a map's title and list add to say whose positions they show; empty
    // for the 1980 model, whose maps say nothing of it.
    virtual const char* positionsNote() const { return ""; }
};

// The 1980 model of computeBodies(); the stars stay as the catalogue gives them.
EphemerisModel& model1980();
