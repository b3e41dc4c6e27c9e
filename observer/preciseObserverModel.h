#pragma once
// The precise model's view from a place, from the IAU's standard routines
// (ERFA): the Greenwich apparent sidereal time, the site's geocentric vector
// on the WGS84 ellipsoid, the turn to the horizon, and refraction from the
// constants of the A tan z + B tan^3 z model.

#include "observer/ObserverModel.h"

const ObserverModel& preciseObserverModel();

// The precise model's refraction in degrees at true altitude trueDegrees:
// ERFA's model from 15 degrees up, Saemundsson's formula from 10 degrees
// down, where the tan z model fails, and a blend of the two between.
double preciseRefraction(double trueDegrees, const Atmosphere& air);
