#pragma once
// The chart's main routine: start-up, the banner, the catalogue, the two
// questions, then one map after another until Q.

#include <string>
#include <vector>

#include "catalogue/DataFile.h"
#include "display/Console.h"
#include "display/Presenter.h"
#include "display/Screen.h"
#include "driver/ChartRequest.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"

// The layers that L, F and G turn on and off.
enum class LayerSwitch : uint8_t { labels, figures, grid };

// Additions over each map, present only when asked for: labels drawn into the
// map, the list of what it shows, the description a pointer reads. A map that
// a move draws again (state.moves.drawingMove) is started, drawn and shown like
// any other, but not left until the last of them is.
class MapLayer {
public:
    virtual ~MapLayer() = default;
    // The catalogue is loaded, after the banner: what a layer reads beside it
    // is read now, so that a slow file holds nothing up before the screen shows.
    virtual void catalogueLoaded(const ChartState& /*state*/) {}
    // The screen is cleared (and framed) and the stars are next: what is drawn
    // now lies under them.
    virtual void mapStarted(const ChartState& /*state*/, Display& /*display*/) {}
    // The plotting pass has drawn the map; what is drawn into display's screen
    // now is shown and saved with it.
    virtual void mapDrawn(const ChartState& state, Display& display) = 0;
    // The map is shown and its key wait begins.
    virtual void mapShown(const ChartState& state, Display& display, Console& console) = 0;
    // The map has been left: the console shows text again.
    virtual void mapLeft(const ChartState& state, Display& display, Console& console) = 0;
    // S: the map on the screen is saved in the forms this layer saves.
    virtual void mapSaved(const ChartState& /*state*/, Display& /*display*/) {}
    // L, F or G: the layer is turned on or off for the maps from now on; true
    // when this layer draws it.
    virtual bool switchLayer(LayerSwitch /*layer*/) { return false; }
};

// Several layers as one, each told in turn, in the order given.
class MapLayers final : public MapLayer {
public:
    void add(MapLayer& layer) { layers_.push_back(&layer); }
    void catalogueLoaded(const ChartState& state) override {
        for (MapLayer* layer : layers_) layer->catalogueLoaded(state);
    }
    void mapStarted(const ChartState& state, Display& display) override {
        for (MapLayer* layer : layers_) layer->mapStarted(state, display);
    }
    void mapDrawn(const ChartState& state, Display& display) override {
        for (MapLayer* layer : layers_) layer->mapDrawn(state, display);
    }
    void mapShown(const ChartState& state, Display& display, Console& console) override {
        for (MapLayer* layer : layers_) layer->mapShown(state, display, console);
    }
    void mapLeft(const ChartState& state, Display& display, Console& console) override {
        for (MapLayer* layer : layers_) layer->mapLeft(state, display, console);
    }
    void mapSaved(const ChartState& state, Display& display) override {
        for (MapLayer* layer : layers_) layer->mapSaved(state, display);
    }
    bool switchLayer(LayerSwitch layer) override {
        bool switched = false;
        for (MapLayer* each : layers_) switched = each->switchLayer(layer) || switched;
        return switched;
    }

private:
    std::vector<MapLayer*> layers_;
};

// Where each map is seen from: without a view, the field as given; a view from
// a place sets the field's centre for the state's instant, and may turn the
// map and hide what lies below the horizon.
class MapView {
public:
    virtual ~MapView() = default;
    // The geometry of the next map of state, whose field (and map line) the
    // view may set first.
    virtual MapGeometry geometryOf(ChartState& state) = 0;
    // The geometry the next map of state would have if it looked as aim does,
    // widthDegrees wide, with the field that gives in field; nothing changed.
    // For the pointer's moves in a view from the ground. Without a view from
    // the ground, the field as given.
    virtual MapGeometry aimedGeometry(const ChartState& state, const GroundAim& /*aim*/, double widthDegrees,
                                      FieldSpec& field) const {
        field = state.field;
        field.widthDegrees = widthDegrees;
        return mapGeometryFor(field);
    }
    // Whether the command line reads the time of this view's maps in whole
    // seconds only (a place's clock), so that a move must keep to them.
    virtual bool wholeSecondsOnly() const { return false; }
};

// Told of each dialogue answer that the dialogue's rules could not use as
// typed, after the dialogue has gone on with the value they gave.
class AnswerListener {
public:
    virtual ~AnswerListener() = default;
    // line (request/answerNotes.h): what was used instead and how to ask for
    // what was typed; the answer in it is as typed.
    virtual void answerNotUsed(const std::string& line) = 0;
};

struct ChartServices {
    Console& console;
    Display& display;
    DataFile& catalogue;
    MapObserver* observer = nullptr;  // told of every finished map; may be null
    EphemerisModel* ephemeris = nullptr;  // null: the 1980 model
    MapLayer* layer = nullptr;            // null: the map alone
    AnswerListener* answers = nullptr;    // null: no one is told
    MapView* view = nullptr;              // null: each map of its field as given
};

// The map of the state's values drawn again after a move, in place: the
// bodies computed anew when instantMoved, then the map silently (no tone, no
// pause, no key read during the pass) and shown at once, as the command line
// would draw it for the same values. Given shown, the picture as shown
// before, the presenter is asked to show the map only when it differs.
void drawMovedMap(ChartState& state, ChartServices& services, bool instantMoved, const ShownScreen* shown = nullptr);
// S: the map on the screen saved as a finished map is.
void saveShownMap(ChartState& state, ChartServices& services);

// Runs the chart to its end and returns the exit code: 0 after Q or the end of
// input, 1 when graphics is absent.
int runChart(ChartState& state, ChartServices& services);
// The same, starting from the request: its values are the first map's when it
// gives a field, else the defaults that the dialogue offers.
int runChart(ChartState& state, ChartServices& services, const ChartRequest& request);

// The number rule of the field answers: an empty answer keeps value; a decimal
// number replaces it; anything else keeps it. False for an answer that was
// given and kept value.
bool applyNumberAnswer(const std::string& answer, double& value);
// The WIDTH answer: as the number rule, but a width that gives no finite scale
// keeps the previous width too.
bool applyWidthAnswer(const std::string& answer, double& widthDegrees);
