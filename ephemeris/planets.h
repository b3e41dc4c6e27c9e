#pragma once
// The planets Mercury to Pluto on fixed Keplerian ellipses with elements for
// the epoch 1980 January 0.0.

#include <array>

#include "ephemeris/ecliptic.h"

// One planet's orbital elements, in the order of the element table.
struct PlanetElements {
    double period;               // tropical years
    double epochLongitude;       // degrees, mean longitude at the epoch
    double perihelionLongitude;  // degrees
    double eccentricity;
    double semiMajorAxis;        // astronomical units
    double inclination;          // degrees
    double nodeLongitude;        // degrees, ascending node
};

// Rows 1 to 8 (index 0 to 7) are Mercury to Pluto, in body-table slot order.
constexpr std::array<PlanetElements, 8> planetElementTable = {{
    {0.24085, 231.2973, 77.1442128, 0.2056306, 0.3870986, 7.0043579, 48.0941733},        // Mercury
    {0.61521, 355.73352, 131.2895792, 0.0067826, 0.7233316, 3.394435, 76.4997524},       // Venus
    {1.88089, 126.30783, 335.6908166, 0.0933865, 1.5236883, 1.8498011, 49.4032001},      // Mars
    {11.86224, 146.966365, 14.0095493, 0.0484658, 5.202561, 1.3041819, 100.2520175},     // Jupiter
    {29.45771, 165.322242, 92.6653974, 0.0556155, 9.554747, 2.4893741, 113.4888341},     // Saturn
    {84.01247, 228.0708551, 172.7363288, 0.0463232, 19.21814, 0.7729895, 73.8768642},    // Uranus
    {164.79558, 260.3578998, 47.8672148, 0.0090021, 30.10957, 1.7716017, 131.5606494},   // Neptune
    {250.9, 209.439, 222.972, 0.25387, 39.78459, 17.137, 109.941},                       // Pluto
}};

// What every planet of one date shares, worked out once per date: the Earth's
// place on its own orbit and the obliquity.
struct PlanetDate {
    double dayCount;        // days since 1980 January 0.0
    double earthLongitude;  // degrees, heliocentric, in [0, 360)
    double earthRadius;     // astronomical units
    double obliquity;       // radians
};

PlanetDate planetDateFor(double dayCount);

// The geocentric position of the planet with these elements on that date.
Equatorial planetPosition(const PlanetElements& elements, const PlanetDate& date);

// The same, with its distances on the ellipses, in astronomical units.
struct PlanetPlace {
    Equatorial position;
    double sunDistanceAu;    // the radius vector
    double earthDistanceAu;  // from the Earth
};
PlanetPlace planetPlace(const PlanetElements& elements, const PlanetDate& date);

// The planet's geocentric ecliptic longitude in degrees, in [0, 360), from its
// projected radius rPrime and longitude lPrime and the Earth's radius R and
// heliocentric longitude L (astronomical units and degrees). A projected radius
// below 1 takes the arctangent formula, any other the direction of the point.
double geocentricLongitude(double rPrime, double lPrime, double L, double R);
