#pragma once
// Where on the Earth the sky is seen from, where a body stands in the sky as
// an ephemeris model gives it, and the air it is seen through.

// A place on the WGS84 ellipsoid.
struct Observer {
    double latitudeDegrees = 0.0;   // geodetic, north positive, [-90, 90]
    double longitudeDegrees = 0.0;  // east positive, [-180, 180]
    double elevationMetres = 0.0;   // above the ellipsoid
};

// A geocentric place for the equator and equinox of date (mean for the 1980
// model, true for the precise one), or a topocentric one made from it.
struct SkyPosition {
    double raHours = 0.0;     // [0, 24)
    double decDegrees = 0.0;  // [-90, 90]
    // From the Earth's centre (or from the observer), in astronomical units;
    // 0 for a body too far to show a parallax (a star).
    double distanceAu = 0.0;
};

// The conditions that the standard refraction assumes unless told otherwise.
struct Atmosphere {
    double pressureHectopascals = 1010.0;
    double temperatureCelsius = 10.0;
};
