#pragma once
// The standard refraction of the air near the horizon: Saemundsson's formula
// from the true altitude to the apparent one, and Bennett's back. Both scale
// with pressure and inverse temperature; both are held at their value for -1
// degree below that altitude, where they no longer mean anything.

#include "observer/Observer.h"

// How far the air lifts a body at true (geometric) altitude trueDegrees, in
// degrees, never negative; 0 for a vacuum or conditions that are not physical,
// not a number for an altitude that is not one.
double refractionOfTrueAltitude(double trueDegrees, const Atmosphere& air = {});

// How far the air has lifted a body seen at apparent altitude apparentDegrees,
// in degrees: its true altitude is apparentDegrees less this.
double refractionOfApparentAltitude(double apparentDegrees, const Atmosphere& air = {});
