#pragma once
// The state of one run of the chart: everything that lives from start-up to Q.

#include <cstdint>

#include "catalogue/BodyTable.h"

struct FieldSpec {
    double centreRaHours = 0.0;
    double centreDecDegrees = 0.0;
    double widthDegrees = 90.0;
};

struct ChartOptions {
    bool frameLine = true;
    bool beepPerStar = false;
};

// Projection values for one map, derived after the WIDTH answer.
struct MapGeometry {
    double scale = 0.0;         // pixels: 67840 / width
    double centreRa = 0.0;      // radians
    double sinCentreDec = 0.0;
    double cosCentreDec = 1.0;
    double screenCentreX = 320.0;
    double screenCentreY = 175.0;
};

// The chosen date, three reals as typed (never validated).
struct ChartDate {
    double month = 1.0;
    double day = 1.0;
    double year = 1980.0;
};

struct ChartState {
    FieldSpec field;
    ChartOptions options;
    ChartDate date;
    MapGeometry geometry;
    bool firstPass = true;
    bool keepGoing = true;
    double dayCount = 0.0;
    int16_t moonAge = 0;
    const char* catalogueName = "NOCTA.DAT";
    BodyTable bodies;
};
