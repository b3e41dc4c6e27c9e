#pragma once
// Mean sidereal time from the IAU 1982 expression, for the 1980 model, whose
// places are mean places of date.

// Greenwich mean sidereal time in hours, [0, 24), at the UT instant dayCount
// (days since 1980 January 0.0); not a number when dayCount is not finite.
double greenwichMeanSiderealHours(double dayCount);

// The local sidereal time in hours, [0, 24), for a Greenwich sidereal time in
// hours and a longitude in degrees, east positive.
double localSiderealHours(double greenwichHours, double longitudeDegrees);

// The hour angle in hours, [-12, 12), of right ascension raHours at local
// sidereal time lstHours: negative east of the meridian, before the transit.
double hourAngleHours(double lstHours, double raHours);
