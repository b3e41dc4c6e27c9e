#pragma once
// Which constellation a place on the sky lies in, from the IAU boundaries of
// BOUNDARIES.DAT (the lines that divide each pair of constellations, as the
// map draws them). The boundaries run along the meridians and parallels of
// the equinox B1875; a place is brought to that equinox and followed north
// along its meridian to the pole, which lies in Ursa Minor: each boundary it
// crosses on the way changes the constellation to the other one of its pair.
// The boundaries are kept for J2000, as the file has them, and only the
// pieces that the meridian may cross are brought to B1875, a few hundred of
// some ten thousand.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"
#include "names/boundaries.h"  // boundaryFileName
#include "names/figures.h"

struct ConstellationBoundaries {
    // One straight piece of a boundary, straight in the right ascension and
    // declination of B1875, by its ends for J2000 (hours in [0, 24), degrees),
    // with where precession can have taken them: their right ascensions for
    // B1875 lie within raSpan hours east of raWest (raSpan 24: anywhere), and
    // their declinations below decHigh degrees. And the constellations either
    // side, by index into names.
    struct Piece {
        double raFrom, decFrom, raTo, decTo;
        double raWest, raSpan, decHigh;
        uint8_t sideA, sideB;
    };
    std::vector<Piece> pieces;
    std::vector<std::array<char, 4>> names;  // IAU abbreviations, "UMi"
    int poleName = -1;                        // the constellation of the north pole
    bool usable() const { return !pieces.empty() && poleName >= 0; }
};

// The boundaries of lines read as the figures are: "And-Lac" and the points
// of a polyline for J2000. Lines whose name is not two abbreviations of three
// letters are left out.
ConstellationBoundaries boundariesOf(std::span<const FigureLine> lines);

// Reads BOUNDARIES.DAT (or the file of that name); false with the reason
// when it cannot be read or holds no usable boundary.
bool readConstellationBoundaries(DataFile& file, const char* name, ConstellationBoundaries& boundaries,
                                 std::string& reason);

// The IAU abbreviation of the constellation of the place raHours, decDegrees
// for the equinox J2000; empty when the boundaries are not usable or the place
// is not a number.
std::string_view constellationAt(const ConstellationBoundaries& boundaries, double raHours2000, double decDegrees2000);
