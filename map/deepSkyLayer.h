#pragma once
// The deep-sky objects on a map (--deep-sky): a symbol for each type, as
// printed atlases draw them (galaxies as ellipses, open clusters as dotted
// circles, globular clusters as circles with a cross, nebulae as squares,
// planetary nebulae as circles with four ticks), drawn under the stars; an
// object larger on the map than its symbol is drawn at its apparent size and,
// where the data give one, orientation. The same shapes go into the vector
// chart.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "driver/projection.h"
#include "map/skyLines.h"
#include "names/deepSky.h"

// Which objects a map shows: those of magnitude limit or brighter, or by
// default every Messier object and the others to magnitude 10; with all,
// every object the files hold.
struct DeepSkySelection {
    bool byDefault = true;
    double limit = defaultDeepSkyMagnitude;
    bool all = false;
};
bool selected(const DeepSkySelection& selection, const DeepSkyObject& object);

// The colour number the symbols are drawn in: white on the screen, black on
// paper.
constexpr uint8_t deepSkyColour = 15;

// A deep-sky object that the map shows.
struct DeepSkyOnMap {
    const DeepSkyObject* object = nullptr;
    double raHours = 0.0;  // as drawn: J2000, or of the date with a model that moves places
    double decDegrees = 0.0;
    Projected at{};        // its centre, on the map
    // Drawn at its apparent size: the outline's pieces on the screen (one for
    // an ellipse or circle, with the cross or ticks more), dotted or not.
    bool apparentSize = false;
    std::vector<std::vector<ScreenPoint>> outline;
    bool dotted = false;
    int reach = 0;  // pixels the symbol or outline reaches from the centre
    std::string label;  // what its label says; empty for none
};

// The symbol of a type at its least: its pixels round the centre.
struct SymbolPixel {
    int8_t dx;
    int8_t dy;
};
std::span<const SymbolPixel> deepSkySymbol(DeepSkyType type);

// The objects of objects that selection takes and that land on the map of
// state, in the objects' order, drawn into display's screen on the sky's
// pixels (the frame stays whole).
std::vector<DeepSkyOnMap> drawDeepSky(const ChartState& state, EphemerisModel& model, std::span<const DeepSkyObject> objects,
                                      const DeepSkySelection& selection, Display& display);

// What a map's labels say of an object: the Messier number, with the name of
// one that has one ("M 31 Andromeda Galaxy", "M 13"); another object's name;
// empty for an unnamed object that is not Messier's.
std::string deepSkyLabel(const DeepSkyObject& object);
