#pragma once
// The Moon from a short lunar theory, with its age.

#include <cstdint>

// Given days since 1980 January 0.0: the Moon's geocentric right ascension in
// hours, in [0, 24), its declination in degrees, and its age, the elongation
// from the Sun in whole tens of degrees, 0 to 35 (0 when it is not a number).
// Written in the order age, right ascension, declination.
void moonPosition(double& raHours, double& decDegrees, int16_t& age, double dayCount);

// The age from the true orbital longitude (within about 9 degrees outside
// [0, 360)) and the Sun's longitude in [0, 360): the elongation, corrected by
// one turn each way, in whole tens of degrees; 0 when it is not finite or not
// in 0..35.
int16_t moonAgeOf(double trueLongitude, double sunLongitude);
