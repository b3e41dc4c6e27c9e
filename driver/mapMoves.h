#pragma once
// What the keys and the pointer do to a map's values once it is finished:
// each move gives the values of a new map, which the command line could ask
// for as well (--ra within [0, 24), --dec within [-90, 90], --width up to 360).
// Pure arithmetic on the chart's values; driver/exploreMap.h draws the maps.

#include <cstdint>
#include <functional>

#include "driver/ChartState.h"

enum class KeyMove : uint8_t {
    none,
    panLeft,   // the arrows: what lay left of, right of, above, below the map
    panRight,
    panUp,
    panDown,
    zoomIn,    // + and =: half the width
    zoomOut,   // -: twice the width
    later,     // ] and [: the time step forward and back
    earlier,
    longerStep,   // } and {: the next step, longer or shorter
    shorterStep,
    present,   // T
    labels,    // L, F, G: a layer on or off
    figures,
    grid,
    save,      // S
    next,      // N: the dialogue for another map
    quit,      // Q
};

// The move of a key as readKey gives it; letters in either case.
KeyMove keyMoveOf(int key);

// The field moved by eighths of its width: across > 0 shows what lay to the
// right, up > 0 what lay above. A view from the ground turns instead: its
// azimuth by width/8 degrees (Right towards the east of the direction faced),
// its altitude by width/8 degrees, Up stopping at the zenith and Down with
// the horizon across the middle (a view begun lower stays there); a zenith
// view turned is a view facing a direction, 180 degrees at 90 of the same
// scale. True when it changed.
bool panView(ChartState& state, int across, int up);
// The field's width times factor, within (0, 360] and a finite map scale;
// true when it changed.
bool zoomView(ChartState& state, double factor);

// A gesture on the map: the field that puts the sky that lay at pixel
// (startX, startY) of the map of start at pixel (x, y), its width divided by
// zoom. A drag has zoom 1, the wheel and a pinch keep their point in place.
// False when no such field is found (a map of no finite scale).
bool fieldAfterGesture(const FieldSpec& start, double startX, double startY, double x, double y, double zoom,
                       FieldSpec& field);
// The field centred on the sky at pixel (x, y) of the map of field.
bool fieldCentredAt(const FieldSpec& field, double x, double y, FieldSpec& centred);
// A field that a pointer made, to the tenth of a pixel in its centre and to
// four significant digits in its width, so that the map's line and address
// stay short; the map is drawn for exactly these values.
FieldSpec roundedForPointer(const FieldSpec& field);

// The geometry of the map of a view from the ground aimed as aim,
// widthDegrees wide, at the instant of the map shown (MapView::aimedGeometry).
using AimedGeometry = std::function<MapGeometry(const GroundAim& aim, double widthDegrees)>;

// The width of a view facing a direction whose map has the scale of a zenith
// view zenithWidthDegrees wide, to four significant digits, at most 360.
double facingWidthOfZenith(double zenithWidthDegrees);

// A gesture on a view from the ground, as fieldAfterGesture on a field: the
// aim (a direction faced) and width that put the sky that lay at pixel
// (startX, startY) of the map of start, startWidth wide, at pixel (x, y), the
// width divided by zoom; the altitude held within [0, 90] (or down to
// start's, if lower). False when no such aim is found.
bool aimAfterGesture(const AimedGeometry& geometryOf, const GroundAim& start, double startWidth, double startX,
                     double startY, double x, double y, double zoom, GroundAim& aim, double& width);
// The aim facing the altitude and azimuth of the sky at pixel (x, y) of the
// map of start, and its width (a zenith view's as facingWidthOfZenith).
bool aimCentredAt(const AimedGeometry& geometryOf, const GroundAim& start, double startWidth, double x, double y,
                  GroundAim& aim, double& width);
// An aim and width that a pointer made, to the tenth of a pixel in the
// centre's altitude and azimuth and four significant digits in the width.
void roundAimForPointer(GroundAim& aim, double& width);
