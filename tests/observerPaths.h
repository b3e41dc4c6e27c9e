#pragma once
// Where the Sun, the Moon, Venus and a star stand at an instant, under the
// 1980 model and the precise one, as the observer's searches ask for them.
// The precise sky has no distances: the Sun's, Venus's and the Moon's come
// from ERFA here, at the same instant.

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <string>

#include "ephemeris/moon.h"
#include "ephemeris/planets.h"
#include "ephemeris/sun.h"
#include "observer/Observer.h"
#include "observer/parallax.h"
#include "precise/PreciseModel.h"
#include "precise/deltaT.h"
#include "precise/preciseSky.h"

namespace observerPaths {

enum class Body { sun, moon, venus, star };

constexpr int venusSlot = 2;
constexpr int venusPlanetNumber = 2;  // eraPlan94's

inline Body bodyNamed(const std::string& name) {
    if (name == "Sun") return Body::sun;
    if (name == "Moon") return Body::moon;
    if (name == "Venus") return Body::venus;
    return Body::star;
}

// The 1980 model: the catalogue's stars as they are, the Sun at 1 au, the
// Moon at its mean distance, Venus without a parallax.
inline SkyPosition position1980(Body body, double dayCount, double starRa, double starDec) {
    switch (body) {
        case Body::sun: {
            const Equatorial p = sunPosition(dayCount);
            return {p.raHours, p.decDegrees, 1.0};
        }
        case Body::moon: {
            const Equatorial p = moonPosition(dayCount).position;
            return {p.raHours, p.decDegrees, meanMoonDistanceAu};
        }
        case Body::venus: {
            const Equatorial p = planetPosition(planetElementTable[venusSlot - 1], planetDateFor(dayCount));
            return {p.raHours, p.decDegrees, 0.0};
        }
        case Body::star: break;
    }
    return {starRa, starDec, 0.0};
}

// Geocentric distance in au at the UT instant dayCount, light time aside.
inline double preciseDistance(Body body, double dayCount) {
    const double tt1 = dayCountEpoch;
    const double tt2 = dayCount + deltaTSeconds(dayCountEpoch, dayCount) / ERFA_DAYSEC;
    double helio[2][3], bary[2][3];
    eraEpv00(tt1, tt2, helio, bary);
    switch (body) {
        case Body::sun: return eraPm(helio[0]);
        case Body::moon: {
            double pv[2][3];
            eraMoon98(tt1, tt2, pv);
            return eraPm(pv[0]);
        }
        case Body::venus: {
            double pv[2][3], geo[3];
            eraPlan94(tt1, tt2, venusPlanetNumber, pv);
            eraPmp(pv[0], helio[0], geo);
            return eraPm(geo);
        }
        case Body::star: break;
    }
    return 0.0;
}

inline SkyPosition positionPrecise(Body body, double dayCount, double starRa2000, double starDec2000) {
    const PreciseSky sky(dayCountEpoch, dayCount);
    const int slot = body == Body::sun ? 0 : body == Body::moon ? 9 : venusSlot;
    const SkyPlace p = body == Body::star ? sky.star(starRa2000, starDec2000) : sky.body(slot);
    return {p.raHours, p.decDegrees, preciseDistance(body, dayCount)};
}

}  // namespace observerPaths
