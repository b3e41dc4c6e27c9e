#pragma once
// Pluto, which the planetary routines of the library leave out.

// Pluto's heliocentric position in au, equatorial for the mean equator and
// equinox of J2000, at the instant tt1 + tt2 (a Julian Day in TT, two parts).
//  - 1885 to 2100: the series of Meeus, "Astronomical Algorithms" (2nd ed.,
//    1998), chapter 37, fitted by Williams to the JPL DE200 ephemeris; about
//    half an arcsecond.
//  - other years: the approximate elements of Standish (JPL, "Keplerian
//    Elements for Approximate Positions of the Major Planets", tables 2a and
//    2b, 3000 BC to AD 3000); a few arcminutes.
void plutoHeliocentric(double tt1, double tt2, double p[3]);
