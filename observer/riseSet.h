#pragma once
// Rising, transit and setting of a body over an interval of time (a local
// date, from midnight to midnight), at the usual altitudes: the Sun's upper
// limb at -0.833 degrees, the Moon's with its parallax and semidiameter,
// stars and planets at -0.567 degrees, each for the standard refraction at
// the horizon.

#include <optional>

#include "observer/Observer.h"
#include "observer/ObserverModel.h"
#include "observer/PositionAt.h"

enum class BodyKind { sun, moon, starOrPlanet };

enum class RiseSetNote { none, circumpolar, neverRises };

// "circumpolar", "never rises", or "" for none.
const char* riseSetNoteName(RiseSetNote note);

struct RiseTransitSet {
    // UT instants, days since 1980 January 0.0; each the first in the interval.
    std::optional<double> rise, transit, set;
    // Above the horizon all through the interval, or below it, with neither
    // a rising nor a setting in it.
    RiseSetNote note = RiseSetNote::none;
};

// The refraction at the horizon that the usual altitudes assume, and the
// altitude of the Sun's centre when its upper limb, 16' above, touches the
// horizon; degrees.
constexpr double horizonRefractionDegrees = 34.0 / 60.0;
constexpr double sunRisingAltitudeDegrees = -(34.0 + 16.0) / 60.0;

// Searches are sampled an hour apart and refined to about a second.
constexpr double searchStepDays = 1.0 / 24.0;
constexpr double searchToleranceDays = 1.0 / 86400.0;
// How near the horizon a body must turn, in degrees, for the search to look
// between two samples for a rising and setting that both fall between them.
constexpr double grazeMarginDegrees = 0.1;

// The geometric altitude of its centre, in degrees, at which a body rises or
// sets, for its topocentric distance in astronomical units (the Moon's).
double risingAltitudeDegrees(BodyKind kind, double topocentricDistanceAu);

// The rising, upper transit and setting of the body whose geocentric place of
// date path gives, seen from observer under model, within [fromDayCount,
// toDayCount) UT.
RiseTransitSet riseTransitSet(const ObserverModel& model, const Observer& observer, PositionAt path, BodyKind kind,
                              double fromDayCount, double toDayCount);

// How far the body's centre stands above its rising altitude, in degrees, at
// the UT instant dayCount: what riseTransitSet finds the zeros of.
double heightAboveRising(const ObserverModel& model, const Observer& observer, PositionAt path, BodyKind kind,
                         double dayCount);
