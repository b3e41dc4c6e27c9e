#pragma once
// The precise model's sky sampled at equal steps over an interval and read
// between the samples: the apparent geocentric places of date of the Sun,
// the Moon and the planets (right ascension and declination, ecliptic
// longitude for the true equinox and ecliptic of date) and their distances,
// for the searches of the almanac, which would otherwise work out the whole
// sky hundreds of times. Between the samples each quantity follows the
// polynomial through the six samples around the instant: a day apart, the
// Moon is then within an arcsecond and its distance within a kilometre.

#include <vector>

#include "almanac/bodyFacts.h"
#include "ephemeris/skyVector.h"

// One body at one instant, interpolated.
struct SampledPlace {
    double raHours = 0.0;            // [0, 24)
    double decDegrees = 0.0;
    double longitudeDegrees = 0.0;   // ecliptic of date, [0, 360)
    double distanceAu = 0.0;
};

class SampledSky {
public:
    // Samples covering [fromDayCount, toDayCount] (UT, days since 1980
    // January 0.0) stepDays apart, with three more on each side. Nothing is
    // sampled (ok() false) for an interval that is empty, not finite, or
    // longer than mostSamples steps.
    SampledSky(double fromDayCount, double toDayCount, double stepDays);
    static constexpr int mostSamples = 20000;

    bool ok() const { return count_ > 0; }
    double from() const { return from_; }
    double step() const { return step_; }
    int count() const { return count_; }
    double timeOf(int i) const { return from_ + step_ * i; }

    // The body of slot 0..9 at dayCount, which must lie within [from, to].
    SampledPlace at(int slot, double dayCount) const;
    // The same quantities unwrapped (continuous from sample to sample): what
    // the searches compare.
    double raHours(int slot, double dayCount) const { return value(slot, raSeries, dayCount); }
    double decDegrees(int slot, double dayCount) const { return value(slot, decSeries, dayCount); }
    double longitudeDegrees(int slot, double dayCount) const { return value(slot, longitudeSeries, dayCount); }
    double distanceAu(int slot, double dayCount) const { return value(slot, distanceSeries, dayCount); }
    // The angle between two bodies, degrees [0, 180].
    double separationDegrees(int slotA, int slotB, double dayCount) const;
    // For the facts: the astrometric geocentric positions for J2000, in au.
    BodiesForFacts bodiesForFacts(double dayCount) const;

private:
    enum Series { raSeries, decSeries, longitudeSeries, distanceSeries, xSeries, ySeries, zSeries, seriesCount };
    double value(int slot, Series series, double dayCount) const;
    double sample(int i, int slot, Series series) const {
        return values_[(static_cast<std::size_t>(i) * bodySlotTotal + static_cast<std::size_t>(slot)) * seriesCount +
                       series];
    }

    double from_ = 0.0, step_ = 1.0;
    int count_ = 0;
    std::vector<double> values_;
};
