/*
 * Answers the ObserverModel calls by forwarding each to a free function, with mean sidereal time
 * and Saemundsson's refraction among them. The class adds no state of its own, so one shared
 * instance serves all callers.
 */
#include "observer/ObserverModel.h"
#include "observer/parallax.h"
#include "observer/refraction.h"
#include "observer/siderealTime.h"

namespace {
class ObserverModel1980 final : public ObserverModel {
public:
    double greenwichSiderealHours(double dayCount) const override { return greenwichMeanSiderealHours(dayCount); }
    SkyPosition topocentric(const SkyPosition& geocentric, const Observer& observer, double lstHours) const override {
        return parallaxCorrected(geocentric, observer, lstHours);
    }
    Horizontal horizontal(double hourAngleHours, double decDegrees, double latitudeDegrees) const override {
        return horizontalOf(hourAngleHours, decDegrees, latitudeDegrees);
    }
    double refraction(double trueDegrees, const Atmosphere& air) const override {
        return refractionOfTrueAltitude(trueDegrees, air);
    }
};
}  // namespace

// Built on the first call, once even with several threads, and alive until the program ends.
const ObserverModel& observerModel1980() {
    static const ObserverModel1980 model;
    return model;
}
