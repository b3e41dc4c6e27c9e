#pragma once
// The Sun on a fixed Keplerian ellipse with elements for 1980 January 0.0.

// Given days since 1980 January 0.0: the Sun's ecliptic longitude lambda and
// mean anomaly M, both in degrees in [0, 360).
void sunLongitude(double& lambda, double& M, double dayCount);

// Given days since 1980 January 0.0: the Sun's right ascension alpha in hours,
// in [0, 24), and declination delta in degrees.
void sunPosition(double& alpha, double& delta, double dayCount);
