#pragma once
// Where a body stands in a place's sky at one instant.

#include "observer/Observer.h"
#include "observer/ObserverModel.h"

struct Standing {
    SkyPosition topocentric;           // of date, seen from the place
    double hourAngleHours = 0.0;       // of the topocentric place, [-12, 12)
    double trueAltitudeDegrees = 0.0;  // geometric, of the centre
    double altitudeDegrees = 0.0;      // apparent: with the standard refraction
    double azimuthDegrees = 0.0;       // [0, 360), from north through east
};

// The local sidereal time in hours, [0, 24), at observer for the UT instant
// dayCount (days since 1980 January 0.0).
double localSiderealHoursAt(const ObserverModel& model, const Observer& observer, double dayCount);

// Where the body at geocentric place geocentric stands at observer at the UT
// instant dayCount, seen through air.
Standing standingOf(const ObserverModel& model, const Observer& observer, const SkyPosition& geocentric,
                    double dayCount, const Atmosphere& air = {});
