#pragma once
// Time in Julian centuries, the obliquity of the ecliptic, and the turn from
// ecliptic to equatorial coordinates, shared by the Sun, the Moon and the planets.

// Julian centuries since 1900 January 0.5, for days since 1980 January 0.0.
double julianCenturies(double dayCount);

// The obliquity of the ecliptic in radians, for T in Julian centuries.
double obliquityOfDate(double T);

// Given ecliptic longitude lambda and latitude beta in radians and the
// obliquity epsilon in radians: right ascension in hours, in [0, 24), and
// declination in degrees, in [-90, 90].
void eclipticToEquatorial(double lambda, double beta, double epsilon, double& raHours, double& decDegrees);
