#pragma once
// Where the bodies (and, for some models, the stars) stand at an instant. One
// model is chosen at start-up and serves the whole run; the chart gives it the
// instant and the body table, and nothing else of its state.

#include <cstdint>

#include "catalogue/BodyTable.h"
#include "ephemeris/skyVector.h"

// The body slots, 0 (the Sun) to 9 (the Moon).
constexpr int bodySlotTotal = moonSlot + 1;

// The bodies of slots 0..9 from the Earth's centre at one instant: positions
// in au for the mean equator and equinox of J2000 (astrometric, where the
// model knows the difference), and the instant as a Julian Day (TT, or UT
// where the model does not tell them apart).
struct BodiesForFacts {
    bool known = false;
    double julianDay = 0.0;
    SkyVector geocentric[bodySlotTotal];
};

class EphemerisModel {
public:
    virtual ~EphemerisModel() = default;
    // The catalogue has just been read into bodies, with its positions for J2000.
    virtual void catalogueLoaded(const BodyTable& bodies) = 0;
    // At dayCount (days from 1980 January 0.0, UT): ra and dec (radians) of
    // slots 0..9 and, for a model that moves them, of the star slots. Returns
    // the Moon's elongation from the Sun in whole tens of degrees, 0 to 35.
    virtual int16_t computeBodies(double dayCount, BodyTable& bodies) = 0;
    // computeBodies without the star slots, which are left as they are: for
    // searches that only look at the bodies at other instants.
    virtual int16_t computeBodiesOnly(double dayCount, BodyTable& bodies) { return computeBodies(dayCount, bodies); }
    // A place for J2000 (the catalogue's frame), in hours and degrees, in the
    // frame that this model draws at dayCount; the 1980 model draws the
    // catalogue as it is.
    virtual void placeOfDate(double /*dayCount*/, double& /*raHours*/, double& /*decDegrees*/) {}
    // True when placeOfDate moves places: the layers of many points (the
    // faint stars, the Milky Way) then bring each to the date, else none.
    virtual bool movesPlaces() const { return false; }
    // What a map's title and list add to say whose positions they show; empty
    // for the 1980 model, whose maps say nothing of it.
    virtual const char* positionsNote() const { return ""; }
    // The bodies of slots 0..9 at dayCount, with their distances, for the
    // facts of a list; false when the model cannot give them.
    virtual bool bodiesForFacts(double /*dayCount*/, BodiesForFacts& /*bodies*/) { return false; }
};

// The 1980 model: the Sun, the planets and the Moon of ephemeris/; the stars
// stay as the catalogue gives them.
EphemerisModel& model1980();
