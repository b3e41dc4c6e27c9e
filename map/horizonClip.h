#pragma once
// The part of a filled area that lies above the horizon of a map seen from a
// place, for the saved charts: the screen leaves out the Milky Way's pixels
// below the horizon, and the charts leave out that part of its outline.
//
// The horizon is a circle on the sky, and the stereographic projection (with
// its turn and its vertical compression) makes it an ellipse on the map: the
// sky above it is the ellipse's inside when the map's centre is above the
// horizon, its outside when the centre is below it, and a half of the plane
// between. The ellipse is followed as a polygon through points on the horizon.

#include <span>
#include <vector>

#include "driver/projection.h"
#include "map/skyLines.h"

using AreaRings = std::vector<std::vector<ScreenPoint>>;

// The rings of an area filled even-odd (screen pixels across, rows down), cut
// to the sky above the horizon of geometry: filled even-odd, the result covers
// what the rings cover above the horizon and nothing below it. Rings of a
// geometry that is not seen from a place, or whose horizon does not land on
// the map's plane as a finite curve, are given back as they are.
AreaRings ringsAboveHorizon(std::span<const std::vector<ScreenPoint>> rings, const MapGeometry& geometry);
