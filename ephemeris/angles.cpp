#include "ephemeris/angles.h"

#include <cmath>
#include <limits>

#include "ephemeris/units.h"

// Not-a-number and infinities flow through these formulas as IEEE arithmetic
// defines; nothing here traps on them.
static_assert(std::numeric_limits<double>::is_iec559, "IEEE doubles are assumed");

namespace {
using units::halfPi;
using units::pi;
using units::twoPi;
constexpr double threeHalvesPi = 3.0 * pi / 2.0;
constexpr double sineTolerance = 1e-15;  // absolute, on the sine

struct NewtonResult {
    double angle;
    int steps;
};

// Newton's method for sin y = x from y = pi x / 2, which lies beyond the root,
// so the iterates close in on it from the side of 0.
NewtonResult arcSinNewton(double x) {
    if (x < -1.0 || x > 1.0) return {0.0, 0};
    if (x == 1.0) return {halfPi, 0};
    if (x == -1.0) return {-halfPi, 0};
    double y = pi * x / 2.0;
    int steps = 0;
    // A not-a-number x fails the test at once; the cap only guards against a
    // rounding cycle, which no argument in (-1, 1) has shown.
    while (std::fabs(x - std::sin(y)) > sineTolerance && steps < arcSinStepCap) {
        y = y + (x - std::sin(y)) / std::cos(y);
        ++steps;
    }
    return {y, steps};
}
}  // namespace

double tanOf(double x) { return std::sin(x) / std::cos(x); }

double arcSin(double x) { return arcSinNewton(x).angle; }

int arcSinStepCount(double x) { return arcSinNewton(x).steps; }

double arcCos(double x) { return halfPi - arcSin(x); }

double polarAngle(double x, double y) {
    const double r = std::sqrt(x * x + y * y);
    if (r == 0.0) return 0.0;
    const double c = x / r;
    const double s = y / r;
    if (s * c == 0.0) {
        if (s == 0.0) return c == 1.0 ? 0.0 : pi;
        return s == 1.0 ? halfPi : threeHalvesPi;
    }
    if (s > 0.0) {
        if (c > 0.0) return arcSin(s);
        if (c < 0.0) return arcCos(c);
    } else if (s < 0.0) {
        if (c > 0.0) return twoPi + arcSin(s);
        if (c < 0.0) return twoPi - arcCos(c);
    }
    return std::numeric_limits<double>::quiet_NaN();  // a component was not a number
}
