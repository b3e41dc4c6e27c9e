#pragma once
// TT - UT for any date, without a step anywhere: the IERS's values from 1974
// to 2023, a published polynomial before, and after them a smooth path from
// the last value to the long-term parabola.

// Seconds of TT - UT1 at the instant jd1 + jd2 (a Julian Day in UT, in two
// parts); not a number when the instant is not finite.
double deltaTSeconds(double jd1, double jd2);

// The Espenak & Meeus polynomials for TT - UT in seconds (NASA's "Five
// Millennium Canon of Solar Eclipses", 2006), at a decimal year; beyond
// -500..2150 their long-term parabola.
double espenakMeeusDeltaT(double year);
