#pragma once
// The chart's main routine: start-up, the banner, the catalogue, the two
// questions, then one map after another until Q.

#include "catalogue/CatalogueFile.h"
#include "display/Console.h"
#include "display/Presenter.h"
#include "display/Screen.h"
#include "driver/ChartRequest.h"
#include "driver/ChartState.h"
#include "driver/EphemerisModel.h"

struct ChartServices {
    Console& console;
    Display& display;
    CatalogueFile& catalogue;
    MapObserver* observer = nullptr;  // told of every finished map; may be null
    EphemerisModel* ephemeris = nullptr;  // null: the 1980 model
};

// Runs the chart to its end and returns the exit code: 0 after Q or the end of
// input, 1 when graphics is absent.
int runChart(ChartState& state, ChartServices& services);
// The same, starting from the request: its values are the first map's when it
// gives a field, else the defaults that the dialogue offers.
int runChart(ChartState& state, ChartServices& services, const ChartRequest& request);

// The number rule of the field answers: an empty answer keeps value; a decimal
// number replaces it; anything else keeps it.
void applyNumberAnswer(const std::string& answer, double& value);
// The WIDTH answer: as the number rule, but a width that gives no finite scale
// keeps the previous width too.
void applyWidthAnswer(const std::string& answer, double& widthDegrees);
