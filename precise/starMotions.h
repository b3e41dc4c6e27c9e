#pragma once
// The stars' own motions of MOTIONS.DAT, by HIP number: read only for the
// precise model, which moves each catalogue star by its motion from J2000.

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"
#include "names/starNames.h"

constexpr char motionFileName[] = "MOTIONS.DAT";

// A star's motion for the equator and epoch J2000.
struct StarMotion {
    double raMasPerYear = 0.0;   // proper motion in right ascension times cos(declination)
    double decMasPerYear = 0.0;  // proper motion in declination
    double parallaxMas = 0.0;    // 0 where not known
    double radialKmPerS = 0.0;   // positive away from the Sun; 0 where not known
};

struct HipMotion {
    long hip = 0;
    StarMotion motion;
};

// One line of MOTIONS.DAT: "HIP pmRA pmDec parallax radialVelocity". False for
// a comment, and for a line that is not five numbers within the bounds of real
// stars (HIP 1 to 999999, motions within 20000 mas a year, parallax within
// 0 to 2000 mas, radial velocity within 1000 km/s).
bool readMotionLine(std::string_view line, HipMotion& star);

// Every motion line of the file; false with the reason when it cannot be read.
bool readStarMotions(DataFile& file, const char* name, std::vector<HipMotion>& motions, std::string& reason);

// The HIP number of a star's "HIP n" name, or 0 when it has none.
long hipNumber(const NamedStar& star);
