#pragma once
// The Moon's phase: as its symbol on the map shows it, by name, and how much
// of it is lit.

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
// The phase by name: the octant of the elongation (the Moon's ecliptic
// longitude less the Sun's, in degrees, any turn) that each phase is the middle
// of, new at 0, first quarter at 90, full at 180, last quarter at 270; an
// octant starts at its lower edge ([-22.5, 22.5) is new). None when not finite.
std::optional<MoonPhase> moonPhaseNamed(double elongationDegrees);
// The fraction of the Moon's disc that the Sun lights, 0 to 1, for the angle
// between them seen from the Earth, in degrees.
double illuminatedFraction(double sunMoonDegrees);
// "new", "waxing crescent", "first quarter", "waxing gibbous", "full",
// "waning gibbous", "last quarter", "waning crescent".
const char* moonPhaseName(MoonPhase phase);
