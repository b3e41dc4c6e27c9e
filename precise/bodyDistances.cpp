#include "precise/bodyDistances.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>

#include "catalogue/BodyTable.h"
#include "precise/PreciseModel.h"
#include "precise/deltaT.h"
#include "precise/pluto.h"

namespace {
// eraPlan94's planet numbers for the slots 1..7 (Mercury to Neptune).
constexpr int planetNumber[8] = {0, 1, 2, 4, 5, 6, 7, 8};
}  // namespace

double preciseDistanceAu(int slot, double dayCount) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double deltaT = deltaTSeconds(dayCountEpoch, dayCount);
    if (slot < sunSlot || slot > moonSlot || !std::isfinite(dayCount) || !std::isfinite(deltaT)) return nan;
    const double tt1 = dayCountEpoch;
    const double tt2 = dayCount + deltaT / ERFA_DAYSEC;
    if (slot == moonSlot) {
        double pv[2][3];
        eraMoon98(tt1, tt2, pv);
        return eraPm(pv[0]);
    }
    double earthHelio[2][3], earthBary[2][3];
    eraEpv00(tt1, tt2, earthHelio, earthBary);
    if (slot == sunSlot) return eraPm(earthHelio[0]);
    double helio[3];
    if (slot == lastPlanetSlot) {
        plutoHeliocentric(tt1, tt2, helio);
    } else {
        double pv[2][3];
        if (eraPlan94(tt1, tt2, planetNumber[slot], pv) < 0) return nan;
        eraCp(pv[0], helio);
    }
    double geo[3];
    eraPmp(helio, earthHelio[0], geo);
    return eraPm(geo);
}
