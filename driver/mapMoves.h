#pragma once
// What the keys and the pointer do to a map's values once it is finished:
// each move gives the values of a new map, which the command line could ask
// for as well (--ra within [0, 24), --dec within [-90, 90], --width up to 360).
// Pure arithmetic on the chart's values; driver/exploreMap.h draws the maps.

#include <cstdint>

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
// right, up > 0 what lay above. True when it changed.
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
