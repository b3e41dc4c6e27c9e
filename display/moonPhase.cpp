#include "display/moonPhase.h"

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
