#include "almanac/magnitudes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/BodyTable.h"

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double sunAtOneAu = -26.74;
constexpr double plutoAtOneAu = -1.01;

// The phase law's coefficients, lowest power first.
template <std::size_t N>
double polynomial(const double (&c)[N], double x) {
    double sum = 0.0;
    for (std::size_t i = N; i-- > 0;) sum = sum * x + c[i];
    return sum;
}

constexpr double mercuryLaw[] = {-0.613, 6.3280e-02, -1.6336e-03, 3.3644e-05, -3.4265e-07, 1.6893e-09, -3.0334e-12};
// Venus on either side of a phase angle of 163.7 degrees.
constexpr double venusPhaseSplit = 163.7;
constexpr double venusLaw[] = {-4.384, -1.044e-03, 3.687e-04, -2.814e-06, 8.938e-09};
constexpr double venusCrescentLaw[] = {236.05828, -2.81914, 8.39034e-03};
// Mars on either side of 50 degrees; its rotation and season terms (a few
// hundredths) are left out.
constexpr double marsPhaseSplit = 50.0;
constexpr double marsLaw[] = {-1.601, 2.267e-02, -1.302e-04};
constexpr double marsWideLaw[] = {-0.367, -2.573e-02, 3.445e-04};
// Jupiter up to 12 degrees, all that the Earth sees.
constexpr double jupiterLaw[] = {-9.395, -3.7e-04, 6.16e-04};
// Saturn with its rings, by the geometric mean of the two tilts.
constexpr double saturnAtOneAu = -8.914;
constexpr double saturnTiltTerm = -1.825;
constexpr double saturnPhaseTerm = 0.026;
constexpr double saturnSurgeTerm = -0.378;
constexpr double saturnSurgeWidth = 2.25;  // per degree
// Uranus: its polar latitudes, and a phase term beyond 3.1 degrees.
constexpr double uranusAtOneAu = -7.110;
constexpr double uranusLatitudeTerm = -8.4e-04;
constexpr double uranusPhaseStart = 3.1;
constexpr double uranusPhaseLaw[] = {0.0, 6.587e-03, 1.045e-04};
// Neptune: -6.89 before 1980, -7.00 after 2000, straight between.
constexpr double neptuneBefore = -6.89, neptuneAfter = -7.00;
constexpr double neptuneYearTerm = -0.0054;
constexpr double neptuneFromYear = 1980.0;
constexpr double neptunePhaseStart = 1.9;
constexpr double neptunePhaseLaw[] = {0.0, 7.944e-03, 9.617e-05};
// The Moon.
constexpr double moonAtOneAu = 0.23;
constexpr double moonPhaseTerm = 0.026;
constexpr double moonQuarticTerm = 4.0e-9;

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;

double saturnTilt(double sunLatitude, double earthLatitude) {
    const double product = sunLatitude * earthLatitude;
    // Lit from one side and seen from the other, the rings show no lit face.
    return product > 0.0 ? std::sqrt(product) : 0.0;
}
}  // namespace

double visualMagnitude(int slot, const MagnitudeGeometry& g) {
    if (!(g.sunDistance > 0.0) || !(g.earthDistance > 0.0)) return notANumber;
    const double distanceTerm = 5.0 * std::log10(g.sunDistance * g.earthDistance);
    const double a = std::clamp(g.phaseAngle, 0.0, 180.0);
    switch (slot) {
        case sunSlot: return sunAtOneAu + 5.0 * std::log10(g.earthDistance);
        case 1: return distanceTerm + polynomial(mercuryLaw, a);
        case 2: return distanceTerm + (a < venusPhaseSplit ? polynomial(venusLaw, a) : polynomial(venusCrescentLaw, a));
        case 3: return distanceTerm + (a <= marsPhaseSplit ? polynomial(marsLaw, a) : polynomial(marsWideLaw, a));
        case 4: return distanceTerm + polynomial(jupiterLaw, a);
        case 5: {
            const double tilt = std::sin(saturnTilt(g.sunLatitude, g.earthLatitude) * radiansPerDegree);
            return distanceTerm + saturnAtOneAu + saturnTiltTerm * tilt + saturnPhaseTerm * a +
                   saturnSurgeTerm * tilt * std::exp(-saturnSurgeWidth * a);
        }
        case 6: {
            const double latitude = (std::fabs(g.sunLatitude) + std::fabs(g.earthLatitude)) / 2.0;
            return distanceTerm + uranusAtOneAu + uranusLatitudeTerm * latitude +
                   (a > uranusPhaseStart ? polynomial(uranusPhaseLaw, a) : 0.0);
        }
        case 7: {
            const double atOneAu =
                std::clamp(neptuneBefore + neptuneYearTerm * (g.julianYear - neptuneFromYear), neptuneAfter, neptuneBefore);
            return distanceTerm + atOneAu + (a > neptunePhaseStart ? polynomial(neptunePhaseLaw, a) : 0.0);
        }
        case 8: return distanceTerm + plutoAtOneAu;
        case moonSlot: return distanceTerm + moonAtOneAu + moonPhaseTerm * a + moonQuarticTerm * a * a * a * a;
        default: break;
    }
    return notANumber;
}
