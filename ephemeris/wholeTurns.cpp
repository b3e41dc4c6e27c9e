#include "ephemeris/wholeTurns.h"

#include <cmath>

#include "ephemeris/units.h"

namespace {
constexpr double fullTurnDegrees = units::degreesPerTurn;
}  // namespace

// The same value as adding 360 while negative and then subtracting 360 while
// 360 or more: every step of that loop is exact for the values it can finish
// on, and so is fmod, so only the last addition to a negative remainder rounds.
double reduceInto360(double degrees) {
    if (degrees >= 0.0 && degrees < fullTurnDegrees) return degrees;
    double r = std::fmod(degrees, fullTurnDegrees);  // exact, with the sign of degrees
    if (r < 0.0) {
        r = r + fullTurnDegrees;
    } else if (r == 0.0) {
        r = 0.0;  // a negative whole number of turns ends on +0, as the loop does
    }
    if (r >= fullTurnDegrees) r = r - fullTurnDegrees;
    return r;
}
