#include "observer/parallax.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/units.h"

namespace {
// The WGS84 ellipsoid's polar over its equatorial radius.
constexpr double axisRatio = 1.0 - 1.0 / 298.257223563;
constexpr double metresPerKilometre = 1000.0;

using units::degreesPerHour;
using units::degreesToRadians;
using units::hoursPerTurn;
using units::radiansToDegrees;
}  // namespace

GeocentricPlace geocentricPlaceOf(const Observer& observer) {
    // u is the reduced latitude, on the sphere round the ellipsoid.
    const double phi = observer.latitudeDegrees * degreesToRadians;
    const double u = polarAngle(std::cos(phi), axisRatio * std::sin(phi));
    const double height = observer.elevationMetres / (earthEquatorialRadiusKilometres * metresPerKilometre);
    return {std::cos(u) + height * std::cos(phi), axisRatio * std::sin(u) + height * std::sin(phi)};
}

SkyPosition parallaxCorrected(const SkyPosition& geocentric, const Observer& observer, double lstHours) {
    if (!(geocentric.distanceAu > 0.0)) return geocentric;
    // In the frame of the observer's meridian: x to where it meets the equator,
    // y to the east, z to the north pole.
    const double distance = geocentric.distanceAu * earthRadiiPerAu;
    const double hourAngle = (lstHours - geocentric.raHours) * degreesPerHour * degreesToRadians;
    const double dec = geocentric.decDegrees * degreesToRadians;
    const GeocentricPlace place = geocentricPlaceOf(observer);
    const double x = distance * std::cos(dec) * std::cos(hourAngle) - place.fromAxis;
    const double y = -distance * std::cos(dec) * std::sin(hourAngle);
    const double z = distance * std::sin(dec) - place.fromEquator;
    const double r = std::sqrt(x * x + y * y + z * z);
    if (!(r > 0.0) || distance < 1.0) return geocentric;
    const double topocentricHourAngle = polarAngle(x, -y) * radiansToDegrees / degreesPerHour;
    double ra = lstHours - topocentricHourAngle;
    ra = ra - hoursPerTurn * std::floor(ra / hoursPerTurn);
    if (ra >= hoursPerTurn) ra = 0.0;
    return {ra, arcSin(z / r) * radiansToDegrees, r / earthRadiiPerAu};
}
