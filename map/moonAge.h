#pragma once
// The Moon of a map: its age in days since the last new Moon, by the model the
// map was computed with, its phase and how much of it is lit.

#include <optional>

#include "display/moonPhase.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"

struct MoonState {
    double ageDays = 0;              // since the last new Moon; not a number when unknown
    std::optional<MoonPhase> phase;  // by the octant of its elongation
    double illuminated = 0;          // the fraction of its disc lit, 0 to 1; not a number when unknown
};
// The Moon of state: its age in days by the model the map was computed with,
// the phase named by its elongation and how much of it is lit, from the
// places in the table (its symbol on the map shows moonAge instead).
MoonState moonStateOf(const ChartState& state, EphemerisModel& model);
// The angle between the Sun and the Moon seen from the Earth, in degrees
// [0, 180], from the places of slots 0 and 9 in the table.
double sunMoonDegrees(const BodyTable& bodies);
// The Moon's elongation east of the Sun in degrees, [0, 360): the difference of
// the ecliptic longitudes of slots 9 and 0, from their places in the table.
double moonElongation(const BodyTable& bodies, double dayCount);
// Days since the elongation last passed 0 (the new Moon), by the model, before
// the instant of state's date; not a number when none is found within a month
// (a date beyond what the model can compute).
double daysSinceNewMoon(const ChartState& state, EphemerisModel& model);
