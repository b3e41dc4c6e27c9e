#include "ephemeris/kepler.h"

#include <cmath>

#include "ephemeris/units.h"

namespace {
using units::degreesPerHalfTurn;
using units::pi;
using units::twoPi;
constexpr double keplerTolerance = 1e-15;  // radians, absolute, on the equation
constexpr double startSpread = 9.0;        // in the logarithms of the start value

struct KeplerResult {
    double eccentricAnomaly;
    int steps;
};

// Newton's method from a start value that is exact at perihelion and aphelion.
KeplerResult keplerNewton(double M, double e) {
    const double m = pi * M / degreesPerHalfTurn;
    const double folded = m <= pi ? m : twoPi - m;
    // With e so small that the denominator is 0 (e = 0 included) the start
    // value gets no correction, and E = m is then already the answer.
    const double denominator = std::log(1.0 + startSpread * pi * (e * e));
    const double q = denominator == 0.0 ? 0.0 : std::log(1.0 + startSpread * folded * (e * e)) / denominator;
    const double d = e * std::sin(pi * q);
    double E = m <= pi ? m + d : m - d;
    int steps = 0;
    // Not-a-number fails the test at once; the cap ends the loop for
    // eccentricities outside (0, 1), where Newton's method can cycle.
    while (std::fabs(E - e * std::sin(E) - m) > keplerTolerance && steps < keplerStepCap) {
        E = E - (E - e * std::sin(E) - m) / (1.0 - e * std::cos(E));
        ++steps;
    }
    return {E, steps};
}
}  // namespace

double solveKepler(double M, double e) { return keplerNewton(M, e).eccentricAnomaly; }

int solveKeplerStepCount(double M, double e) { return keplerNewton(M, e).steps; }
