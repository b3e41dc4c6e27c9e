#pragma once
// The sky under a point of the map: the inverse of project() (driver/projection.h),
// for the pointer on a map, which a drag, a click or the wheel moves about.

#include "driver/projection.h"

// The right ascension and declination (radians, as the body table holds them;
// ra within pi of the centre's, not brought into a turn) that project sends to
// screen pixel (x, y) of the map of geometry; false when the geometry has no
// finite scale or the point is not finite.
bool unproject(const MapGeometry& geometry, double x, double y, double& ra, double& dec);
