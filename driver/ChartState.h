#pragma once
// The state of one run of the chart: everything that lives from start-up to Q.

#include <cstdint>
#include <string>

#include "catalogue/BodyTable.h"
#include "catalogue/DataFile.h"
#include "driver/projection.h"
#include "ephemeris/calendar.h"

struct ChartOptions {
    bool frameLine = true;
    bool beepPerStar = false;
};

// The chosen date, three reals as typed (never validated).
struct ChartDate {
    double month = 1.0;
    double day = 1.0;
    double year = 1980.0;
};

// Which way a view from the ground looks: the sky round the zenith (north
// up, east on the left), or a direction faced with the zenith up.
enum class GroundLook : uint8_t { none, zenith, facing };
struct GroundAim {
    GroundLook look = GroundLook::none;
    double azimuthDegrees = 180.0;  // of the centre faced, from north through east
    double altitudeDegrees = 30.0;  // of the centre faced
};

// L, F and G as bits of MapMoves::layersSwitched.
constexpr uint8_t labelsSwitched = 1;
constexpr uint8_t figuresSwitched = 2;
constexpr uint8_t gridSwitched = 4;

// What the moves after a map keep between maps.
struct MapMoves {
    int timeStep = 2;  // of ] and [, in driver/viewTime.h's timeSteps: 1 hour
    // The map being drawn is a move's: drawn silently and shown at once, and
    // neither saved nor listed unless asked.
    bool drawingMove = false;
    // The layers that L, F and G have turned the other way from how the run
    // began them: an odd number of presses each.
    uint8_t layersSwitched = 0;
    // --live: the map follows the clock, drawn again every liveSeconds while
    // it is up (0: never); ] and [ stop following it, T follows it again.
    int liveSeconds = 0;
    bool followsClock = false;
};

struct ChartState {
    FieldSpec field;
    ChartOptions options;
    ChartDate date;
    MapGeometry geometry;  // of the field, worked out after the WIDTH answer
    bool firstPass = true;
    bool keepGoing = true;
    double dayFraction = defaultDayFraction;  // of the date's day, at which the bodies are computed
    double dayCount = 0.0;
    int16_t moonAge = 0;
    const char* catalogueName = catalogueFileName;
    // The map's instant on a place's clock, "Berlin, 1/3/2027 21:00 CET
    // (20:00 UT)", which the map's line shows in place of its date and UT;
    // empty without a place or a zone.
    std::string localInstant;
    // The map looks the way a view from the ground looks (the zenith, or a
    // direction faced), which sets its centre for each instant; the moves
    // turn it in azimuth and altitude.
    GroundAim ground;
    MapMoves moves;
    BodyTable bodies;
};
