/*
 * Places a body in the sky by a chain in which each step feeds the next: local sidereal time,
 * topocentric place, hour angle, horizon, refraction.
 */
#include "observer/standing.h"

#include "observer/siderealTime.h"

double localSiderealHoursAt(const ObserverModel& model, const Observer& observer, double dayCount) {
    return localSiderealHours(model.greenwichSiderealHours(dayCount), observer.longitudeDegrees);
}

Standing standingOf(const ObserverModel& model, const Observer& observer, const SkyPosition& geocentric,
                    double dayCount, const Atmosphere& air) {
    Standing s;
    const double lst = localSiderealHoursAt(model, observer, dayCount);
    s.topocentric = model.topocentric(geocentric, observer, lst);
    // Taken from the topocentric right ascension, which parallax shifts for a near body such as
    // the Moon.
    s.hourAngleHours = hourAngleHours(lst, s.topocentric.raHours);
    const Horizontal h = model.horizontal(s.hourAngleHours, s.topocentric.decDegrees, observer.latitudeDegrees);
    s.trueAltitudeDegrees = h.altitudeDegrees;
    // The model's refraction takes the true altitude, so it is added last.
    s.altitudeDegrees = h.altitudeDegrees + model.refraction(h.altitudeDegrees, air);
    s.azimuthDegrees = h.azimuthDegrees;
    return s;
}
