#pragma once
// The stars of FAINTSTARS.DAT, fainter than the catalogue's, to magnitude 8:
// one line each, brightest first, in base-64 columns (see the file's header).
// Read again for every map that shows them, in constant memory.

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/DataFile.h"
#include "names/base64Digits.h"
#include "names/lineStream.h"

// The data file beside NOCTA.DAT.
constexpr char faintStarFileName[] = "FAINTSTARS.DAT";
// The faintest stars the file holds; --stars asks for at most this.
constexpr double faintestStarMagnitude = 8.0;
// Stars read from one file at most: the file holds about 40 000, and a larger
// one cannot hold up a map for long.
constexpr long faintStarCapacity = 200000;

struct FaintStar {
    int32_t raUnits = 0;    // right ascension, ten-thousandths of a degree, 0..3599999 (J2000)
    int32_t decUnits = 0;   // declination + 90 degrees, ten-thousandths of a degree, 0..1800000
    int32_t magnitudeHundredths = 0;  // V magnitude x 100
    int32_t colourHundredths = 0;     // B-V x 100; faintColourUnknown where the file does not know it
    int32_t hip = 0;
    std::string_view name;  // the proper name as written, or empty; a view of the line
};
constexpr int32_t faintColourUnknown = 4095 - 100;

// The magnitude and the colour index (not a number when not known) as doubles,
// each the double nearest its decimal, as a typed one is.
double faintMagnitude(const FaintStar& star);
double faintColourIndex(const FaintStar& star);

// The ten-thousandths of a degree the positions are written in.
constexpr int32_t faintUnitsPerDegree = 10000;
constexpr int32_t faintRaUnitsLimit = 360 * faintUnitsPerDegree;   // exclusive
constexpr int32_t faintDecUnitsLimit = 180 * faintUnitsPerDegree;  // inclusive

// One star line; false when it is not one (a comment, a line too short,
// characters that are not digits, a value out of range).
bool readFaintStarLine(std::string_view line, FaintStar& star);
// The columns of a star line, the faintRecordWidth bytes at columns; false,
// star untouched, when they are not a star's (not digits, out of range). The
// name is left as it was.
// Inline, so that the star's fields stay in registers on the way to the caller.
constexpr std::size_t faintRecordWidth = 15;
inline bool readFaintStarColumns(const char* c, FaintStar& star) {
    // Magnitude and colour index are hundredths, offset to be whole numbers from 0.
    constexpr int32_t magnitudeOffset = 200;
    constexpr int32_t colourIndexOffset = 100;
    const int32_t ra = base64At<4>(c);
    const int32_t dec = base64At<4>(c + 4);
    const int32_t magnitude = base64At<2>(c + 8);
    const int32_t colour = base64At<2>(c + 10);
    const int32_t hip = base64At<3>(c + 12);
    if ((ra | dec | magnitude | colour | hip) < 0 || ra >= faintRaUnitsLimit || dec > faintDecUnitsLimit) return false;
    star.raUnits = ra;
    star.decUnits = dec;
    star.magnitudeHundredths = magnitude - magnitudeOffset;
    star.colourHundredths = colour - colourIndexOffset;
    star.hip = hip;
    return true;
}

// A magnitude limit in the file's hundredths: a star is within it when its
// hundredths are at most this (not-a-number takes none).
int32_t faintLimitHundredths(double limit);

// Right ascension in hours and declination in degrees of a star, as the
// file's units give them.
double faintRaHours(const FaintStar& star);
double faintDecDegrees(const FaintStar& star);

// Reads the file of that name and gives take each star of magnitude limit or
// brighter, in the file's order, up to faintStarCapacity; the file lists them
// brightest first, so reading stops at the first fainter one. False with the
// reason when the file cannot be opened or a read fails (the stars given
// until then stay given).
template <class Take>
bool forEachFaintStar(DataFile& file, const char* name, double limit, Take&& take, std::string& reason) {
    LineStream lines(file);
    if (!lines.open(name, reason)) return false;
    std::string_view line;
    FaintStar star;
    long count = 0;
    const int32_t limitHundredths = faintLimitHundredths(limit);
    while (count < faintStarCapacity) {
        // Most lines are the columns alone: read straight from the bytes read,
        // and their digits, when they are star's, hold no line end.
        std::size_t length = 0;
        const char* const columns = lines.peekLine(faintRecordWidth, length);
        if (columns != nullptr && readFaintStarColumns(columns, star)) {
            lines.skip(length);
            star.name = {};
        } else {
            if (!lines.next(line)) break;
            if (!readFaintStarLine(line, star)) continue;
        }
        if (!(star.magnitudeHundredths <= limitHundredths)) break;
        ++count;
        take(star);
    }
    lines.close();
    if (lines.failed()) {
        reason = lines.failure();
        return false;
    }
    return true;
}
