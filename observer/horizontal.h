#pragma once
// The turn between the equator and the horizon of a place: altitude and
// azimuth from hour angle and declination, and back.

// A direction above (or below) a horizon.
struct Horizontal {
    double altitudeDegrees = 0.0;  // [-90, 90]
    double azimuthDegrees = 0.0;   // [0, 360), from north through east
};

// The direction of hour angle hourAngleHours and declination decDegrees seen
// at geodetic latitude latitudeDegrees. Azimuth 0 at either pole of the sky.
Horizontal horizontalOf(double hourAngleHours, double decDegrees, double latitudeDegrees);

// The inverse: the hour angle, [-12, 12), and declination of a direction.
struct HourAngleAndDeclination {
    double hourAngleHours = 0.0;
    double decDegrees = 0.0;
};
HourAngleAndDeclination equatorialOf(const Horizontal& direction, double latitudeDegrees);
