#pragma once
// The Moon's phase by name, as its symbol on the map shows it.

#include <cstdint>
#include <optional>

enum class MoonPhase : uint8_t {
    newMoon,
    waxingCrescent,
    firstQuarter,
    waxingGibbous,
    full,
    waningGibbous,
    lastQuarter,
    waningCrescent,
};
constexpr int moonPhaseCount = 8;

// The phase whose symbol drawMoonGlyph draws for moonAge (the elongation in
// tens of degrees, 0..35); none for an age it draws nothing for.
std::optional<MoonPhase> moonPhaseOf(int16_t moonAge);
// "new", "waxing crescent", "first quarter", "waxing gibbous", "full",
// "waning gibbous", "last quarter", "waning crescent".
const char* moonPhaseName(MoonPhase phase);
