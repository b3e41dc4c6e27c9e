#include "observer/horizontal.h"

#include <cmath>

#include "ephemeris/angles.h"
#include "ephemeris/units.h"

namespace {
using units::degreesPerHour;
using units::degreesToRadians;
using units::hoursPerTurn;
using units::radiansToDegrees;

// The same turn serves both ways: (hour angle, declination) and (azimuth from
// north through east, altitude) are each other's image in the meridian plane,
// the hour angle and the azimuth measured in opposite senses.
struct Turned {
    double angle;     // radians, [0, 2pi)
    double altitude;  // radians
};

Turned turn(double angle, double height, double latitude) {
    const double sinPhi = std::sin(latitude), cosPhi = std::cos(latitude);
    const double sinH = std::sin(height), cosH = std::cos(height);
    const double sinA = std::sin(angle), cosA = std::cos(angle);
    const double x = sinH * cosPhi - cosH * cosA * sinPhi;  // towards the pole on the meridian
    const double y = -cosH * sinA;
    const double z = sinH * sinPhi + cosH * cosA * cosPhi;
    return {polarAngle(x, y), arcSin(z)};
}
}  // namespace

Horizontal horizontalOf(double hourAngleHours, double decDegrees, double latitudeDegrees) {
    const Turned t = turn(hourAngleHours * degreesPerHour * degreesToRadians, decDegrees * degreesToRadians,
                          latitudeDegrees * degreesToRadians);
    double azimuth = t.angle * radiansToDegrees;
    if (azimuth >= units::degreesPerTurn) azimuth = 0.0;  // a hair below a whole turn rounds up to it
    return {t.altitude * radiansToDegrees, azimuth};
}

HourAngleAndDeclination equatorialOf(const Horizontal& direction, double latitudeDegrees) {
    const Turned t = turn(direction.azimuthDegrees * degreesToRadians, direction.altitudeDegrees * degreesToRadians,
                          latitudeDegrees * degreesToRadians);
    double hours = t.angle * radiansToDegrees / degreesPerHour;
    if (hours >= hoursPerTurn / 2.0) hours = hours - hoursPerTurn;
    return {hours, t.altitude * radiansToDegrees};
}
