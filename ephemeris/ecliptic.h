#pragma once
// Time in Julian centuries, the obliquity of the ecliptic, and the turn from
// ecliptic to equatorial coordinates, shared by the Sun, the Moon and the planets.

// A position on the sky as every body routine gives it.
struct Equatorial {
    double raHours;     // right ascension, in [0, 24) (not a number when the date is not)
    double decDegrees;  // declination, in [-90, 90]
};

// Julian centuries since 1900 January 0.5, for days since 1980 January 0.0.
double julianCenturies(double dayCount);

// The obliquity of the ecliptic in radians, for T in Julian centuries.
double obliquityOfDate(double T);

// The equatorial position of ecliptic longitude lambda and latitude beta, for
// the obliquity epsilon; all three in radians.
Equatorial eclipticToEquatorial(double lambda, double beta, double epsilon);
