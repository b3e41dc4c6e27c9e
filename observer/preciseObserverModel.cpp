#include "observer/preciseObserverModel.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>

#include "ephemeris/units.h"
#include "observer/refraction.h"
#include "precise/PreciseModel.h"

namespace {
using units::degreesPerHour;
using units::hoursPerTurn;
// Dry air, seen in visual light, for the refraction constants.
constexpr double relativeHumidity = 0.0;
constexpr double visualWavelengthMicrometres = 0.55;
// Where the refraction passes from one model to the other, in degrees of true altitude.
constexpr double blendLow = 10.0;
constexpr double blendHigh = 15.0;
// eraAtioq's precautions near the zenith and horizon: the least sine and cosine of the altitude.
constexpr double leastSine = 0.05;
constexpr double leastCosine = 1e-6;
constexpr double absoluteZeroCelsius = -273.15;

double hoursOf(double radians) {
    const double hours = eraAnp(radians) * ERFA_DR2D / degreesPerHour;
    return hours >= hoursPerTurn ? 0.0 : hours;
}

// ERFA's refraction for a true altitude, in degrees, applied in the
// unrefracted-to-observed sense as eraAtioq applies it.
double erfaRefraction(double trueDegrees, const Atmosphere& air) {
    if (!(air.pressureHectopascals > 0.0) || !std::isfinite(air.pressureHectopascals) ||
        !(air.temperatureCelsius > absoluteZeroCelsius) || !std::isfinite(air.temperatureCelsius)) {
        return 0.0;  // no air, or none that could be
    }
    double a = 0.0, b = 0.0;
    eraRefco(air.pressureHectopascals, air.temperatureCelsius, relativeHumidity, visualWavelengthMicrometres, &a, &b);
    const double h = trueDegrees * ERFA_DD2R;
    const double sine = std::max(std::sin(h), leastSine);
    const double cosine = std::max(std::cos(h), leastCosine);
    const double tanZ = cosine / sine;
    const double w = b * tanZ * tanZ;
    const double del = (a + w) * tanZ / (1.0 + (a + 3.0 * w) / (sine * sine));
    return std::isfinite(del) ? std::max(0.0, del * ERFA_DR2D) : 0.0;
}

class PreciseObserverModel final : public ObserverModel {
public:
    // The 2000B nutation: within a milliarcsecond of the full 2006/2000A
    // sidereal time at a fifteenth of the cost, which the searches for
    // rising and setting call many times.
    double greenwichSiderealHours(double dayCount) const override {
        if (!std::isfinite(dayCount)) return dayCount;
        return hoursOf(eraGst00b(dayCountEpoch, dayCount));
    }

    SkyPosition topocentric(const SkyPosition& geocentric, const Observer& observer, double lstHours) const override {
        if (!(geocentric.distanceAu > 0.0)) return geocentric;
        double site[3];
        if (eraGd2gc(ERFA_WGS84, observer.longitudeDegrees * ERFA_DD2R, observer.latitudeDegrees * ERFA_DD2R,
                     observer.elevationMetres, site) != 0) {
            return geocentric;
        }
        // The site turns with the Earth: it stands at right ascension lstHours.
        const double fromAxis = std::hypot(site[0], site[1]);
        const double lst = lstHours * degreesPerHour * ERFA_DD2R;
        double siteOfDate[3] = {fromAxis * std::cos(lst), fromAxis * std::sin(lst), site[2]};
        if (geocentric.distanceAu * ERFA_DAU < eraPm(site)) return geocentric;  // inside the Earth
        double body[3], seen[3];
        eraS2p(geocentric.raHours * degreesPerHour * ERFA_DD2R, geocentric.decDegrees * ERFA_DD2R,
               geocentric.distanceAu * ERFA_DAU, body);
        eraPmp(body, siteOfDate, seen);
        double ra = 0.0, dec = 0.0, distance = 0.0;
        eraP2s(seen, &ra, &dec, &distance);
        if (!(distance > 0.0)) return geocentric;
        return {hoursOf(ra), dec * ERFA_DR2D, distance / ERFA_DAU};
    }

    Horizontal horizontal(double hourAngleHours, double decDegrees, double latitudeDegrees) const override {
        double azimuth = 0.0, altitude = 0.0;
        eraHd2ae(hourAngleHours * degreesPerHour * ERFA_DD2R, decDegrees * ERFA_DD2R, latitudeDegrees * ERFA_DD2R,
                 &azimuth, &altitude);
        double azimuthDegrees = azimuth * ERFA_DR2D;
        if (azimuthDegrees >= units::degreesPerTurn) azimuthDegrees = 0.0;
        return {altitude * ERFA_DR2D, azimuthDegrees};
    }

    double refraction(double trueDegrees, const Atmosphere& air) const override {
        return preciseRefraction(trueDegrees, air);
    }
};
}  // namespace

const ObserverModel& preciseObserverModel() {
    static const PreciseObserverModel model;
    return model;
}

double preciseRefraction(double trueDegrees, const Atmosphere& air) {
    if (std::isnan(trueDegrees)) return trueDegrees;
    if (trueDegrees <= blendLow) return refractionOfTrueAltitude(trueDegrees, air);
    const double erfa = erfaRefraction(trueDegrees, air);
    if (trueDegrees >= blendHigh) return erfa;
    const double w = (trueDegrees - blendLow) / (blendHigh - blendLow);
    return (1.0 - w) * refractionOfTrueAltitude(trueDegrees, air) + w * erfa;
}
