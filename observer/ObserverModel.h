#pragma once
// How one ephemeris model sees the sky from a place: its sidereal time, its
// parallax, its turn to the horizon and its refraction. The 1980 model works
// them out itself; the precise one (observer/preciseObserverModel.h) takes
// them from ERFA. The body's places come from the ephemeris model alongside.

#include "observer/Observer.h"
#include "observer/horizontal.h"

class ObserverModel {
public:
    virtual ~ObserverModel() = default;
    // Greenwich sidereal time in hours, [0, 24), at the UT instant dayCount
    // (days since 1980 January 0.0), for the model's equinox of date: mean
    // for the 1980 model, true for the precise one.
    virtual double greenwichSiderealHours(double dayCount) const = 0;
    // The geocentric place seen from observer at local sidereal time
    // lstHours, with its distance from there; unchanged without a distance.
    virtual SkyPosition topocentric(const SkyPosition& geocentric, const Observer& observer,
                                    double lstHours) const = 0;
    // Geometric altitude and azimuth of an hour angle and declination.
    virtual Horizontal horizontal(double hourAngleHours, double decDegrees, double latitudeDegrees) const = 0;
    // The standard refraction in degrees at true altitude trueDegrees.
    virtual double refraction(double trueDegrees, const Atmosphere& air) const = 0;
};

// The 1980 model's: mean sidereal time (IAU 1982), the parallax on the WGS84
// ellipsoid, and Saemundsson's refraction.
const ObserverModel& observerModel1980();
