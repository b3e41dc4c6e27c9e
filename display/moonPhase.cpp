#include "display/moonPhase.h"

#include <cmath>

#include "ephemeris/units.h"

namespace {
struct PhaseAges {
    int16_t firstAge;
    int16_t lastAge;
    MoonPhase phase;
};

// The same age ranges as the Moon's symbols; 34 and 35 are new again.
constexpr PhaseAges phaseAges[] = {
    {0, 2, MoonPhase::newMoon},         {3, 6, MoonPhase::waxingCrescent}, {7, 11, MoonPhase::firstQuarter},
    {12, 15, MoonPhase::waxingGibbous}, {16, 20, MoonPhase::full},         {21, 25, MoonPhase::waningGibbous},
    {26, 29, MoonPhase::lastQuarter},   {30, 33, MoonPhase::waningCrescent}, {34, 35, MoonPhase::newMoon},
};

constexpr const char* phaseNames[moonPhaseCount] = {
    "new", "waxing crescent", "first quarter", "waxing gibbous", "full", "waning gibbous", "last quarter",
    "waning crescent",
};
using units::degreesPerTurn;
constexpr double degreesPerPhase = degreesPerTurn / moonPhaseCount;
// The Moon's mean distance, 384400 km, in astronomical units (149597870.7 km).
constexpr double meanMoonDistanceAu = 384400.0 / 149597870.7;
}  // namespace

std::optional<MoonPhase> moonPhaseOf(int16_t moonAge) {
    for (const auto& range : phaseAges)
        if (moonAge >= range.firstAge && moonAge <= range.lastAge) return range.phase;
    return std::nullopt;
}

const char* moonPhaseName(MoonPhase phase) {
    const auto index = static_cast<int>(phase);
    return index < moonPhaseCount ? phaseNames[index] : "";
}

std::optional<MoonPhase> moonPhaseNamed(double elongationDegrees) {
    if (!std::isfinite(elongationDegrees)) return std::nullopt;
    double turn = std::fmod(elongationDegrees, degreesPerTurn);
    if (turn < 0) turn += degreesPerTurn;
    // Half an octant on: the octant of 0 starts at -22.5. turn is in [0, 360], so the index in [0, 8].
    const auto octant = static_cast<int>(std::floor((turn + degreesPerPhase / 2) / degreesPerPhase));
    return static_cast<MoonPhase>(octant % moonPhaseCount);
}

double illuminatedFraction(double sunMoonDegrees) {
    // The phase angle at the Moon, between the Sun and the Earth: 180 degrees
    // less the elongation, and less the little the Sun's direction differs
    // seen from the Moon at its mean distance.
    const double elongation = sunMoonDegrees * (units::pi / 180.0);
    const double phaseAngle = std::atan2(std::sin(elongation), meanMoonDistanceAu - std::cos(elongation));
    return (1.0 + std::cos(phaseAngle)) / 2.0;
}
