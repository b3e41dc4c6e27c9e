#pragma once
// The precise model's view from a place over one stretch of time, with the
// slow part of its sidereal time worked out at a few instants and read
// between them: the equation of the equinoxes (the nutation in longitude
// along the equator, with its complementary terms) changes by under a
// milliarcsecond an hour, yet costs fifteen times the rest of the sidereal
// time, which the night's searches ask for thousands of times.

#include <vector>

#include "observer/ObserverModel.h"

class SampledSiderealModel final : public ObserverModel {
public:
    // Sampled over [fromDayCount, toDayCount] (UT, days since 1980 January
    // 0.0); outside it, or for a stretch not finite or longer than a few days,
    // the sidereal time is worked out whole, as the precise model does.
    SampledSiderealModel(double fromDayCount, double toDayCount);

    // The precise model's apparent sidereal time, within 1e-11 hours.
    double greenwichSiderealHours(double dayCount) const override;
    // As the precise model.
    SkyPosition topocentric(const SkyPosition& geocentric, const Observer& observer, double lstHours) const override;
    Horizontal horizontal(double hourAngleHours, double decDegrees, double latitudeDegrees) const override;
    double refraction(double trueDegrees, const Atmosphere& air) const override;

private:
    double equationOfEquinoxes(double dayCount) const;  // radians; NaN outside the samples

    double from_ = 0.0;
    std::vector<double> equation_;  // radians, stepDays apart from from_
};
