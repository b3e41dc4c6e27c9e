#include "driver/exploreMap.h"

#include <cmath>
#include <memory>
#include <new>

#include "driver/liveClock.h"
#include "driver/mapMoves.h"
#include "driver/viewTime.h"

namespace {
// A notch of the wheel zooms by 2^(1/4): four notches halve or double the width.
constexpr double zoomPerWheelNotch = 1.189207115002721;
// A press let go within this many screen pixels of where it went down is a click.
constexpr double clickReach = 3.0;
constexpr double halfWidth = 0.5;
constexpr double twiceWidth = 2.0;

// What changed since the map was last drawn.
struct Pending {
    bool map = false;      // anything that is seen: the field, the layers, the map's line
    bool instant = false;  // the bodies must be computed anew
};

// A press, and the field (and aim) it started from, until it is let go.
struct Gesture {
    bool active = false;
    bool dragged = false;
    FieldSpec start;
    double x = 0.0;
    double y = 0.0;
    GroundAim aim;
};

void setField(ChartState& state, const FieldSpec& field, Pending& pending) {
    if (field.centreRaHours == state.field.centreRaHours && field.centreDecDegrees == state.field.centreDecDegrees &&
        field.widthDegrees == state.field.widthDegrees)
        return;
    state.field = field;
    pending.map = true;
}

// A view from the ground aimed anew, widthDegrees wide.
void setAim(ChartState& state, const GroundAim& aim, double widthDegrees, Pending& pending) {
    const GroundAim& now = state.ground;
    if (aim.look == now.look && aim.azimuthDegrees == now.azimuthDegrees && aim.altitudeDegrees == now.altitudeDegrees &&
        widthDegrees == state.field.widthDegrees)
        return;
    state.ground = aim;
    state.field.widthDegrees = widthDegrees;
    pending.map = true;
}

// A step of the time is a time asked for: the map no longer follows the clock.
void stepTime(ChartState& state, const ChartServices& services, int count, Pending& pending) {
    const int step = state.moves.timeStep >= 0 && state.moves.timeStep < timeStepCount ? state.moves.timeStep : 0;
    if (!stepInstant(state.date, state.dayFraction, timeSteps[step], count)) return;
    // A place's clock is read in whole seconds: the sidereal day's fraction
    // would give a map that its own line could not give back.
    if (services.view != nullptr && services.view->wholeSecondsOnly()) roundToWholeSecond(state.date, state.dayFraction);
    state.moves.followsClock = false;
    pending.map = true;
    pending.instant = true;
}

void changeStep(ChartState& state, int by, Pending& pending) {
    const int step = state.moves.timeStep + by;
    if (step < 0 || step >= timeStepCount) return;
    state.moves.timeStep = step;
    pending.map = true;  // the map's line shows the step
}

void switchLayer(ChartState& state, ChartServices& services, LayerSwitch layer, uint8_t bit, Pending& pending) {
    if (services.layer == nullptr || !services.layer->switchLayer(layer)) return;
    state.moves.layersSwitched ^= bit;
    pending.map = true;
}

// A key's move, other than N, Q and S.
void applyKey(KeyMove move, ChartState& state, ChartServices& services, Pending& pending) {
    switch (move) {
    case KeyMove::panLeft: pending.map = panView(state, -1, 0) || pending.map; break;
    case KeyMove::panRight: pending.map = panView(state, 1, 0) || pending.map; break;
    case KeyMove::panUp: pending.map = panView(state, 0, 1) || pending.map; break;
    case KeyMove::panDown: pending.map = panView(state, 0, -1) || pending.map; break;
    case KeyMove::zoomIn: pending.map = zoomView(state, halfWidth) || pending.map; break;
    case KeyMove::zoomOut: pending.map = zoomView(state, twiceWidth) || pending.map; break;
    case KeyMove::later: stepTime(state, services, 1, pending); break;
    case KeyMove::earlier: stepTime(state, services, -1, pending); break;
    case KeyMove::longerStep: changeStep(state, 1, pending); break;
    case KeyMove::shorterStep: changeStep(state, -1, pending); break;
    case KeyMove::present: {
        // With --live, T follows the clock again, on its whole seconds.
        const bool live = state.moves.liveSeconds > 0;
        if (live && !state.moves.followsClock) {
            state.moves.followsClock = true;
            pending.map = true;  // the map's line says so
        }
        if (goToPresent(state, services.console, live)) {
            pending.map = true;
            pending.instant = true;
        }
        break;
    }
    case KeyMove::labels: switchLayer(state, services, LayerSwitch::labels, labelsSwitched, pending); break;
    case KeyMove::figures: switchLayer(state, services, LayerSwitch::figures, figuresSwitched, pending); break;
    case KeyMove::grid: switchLayer(state, services, LayerSwitch::grid, gridSwitched, pending); break;
    case KeyMove::none:
    case KeyMove::save:
    case KeyMove::next:
    case KeyMove::quit: break;
    }
}

// The values of a map shown before (the page's history): taken as the
// dialogue would take them, any finite number and a width of finite scale.
void showView(const MapMove& view, ChartState& state, ChartServices& services, Pending& pending) {
    const double values[] = {view.year, view.month, view.day, view.dayFraction, view.raHours, view.decDegrees};
    for (const double value : values) {
        if (!std::isfinite(value)) return;
    }
    if (!(view.widthDegrees > 0.0) || !std::isfinite(mapScaleFor(view.widthDegrees))) return;
    // A view from the ground is shown as it looked; its centre follows the
    // instant. Only a run that looks from the ground takes one.
    if (view.look > static_cast<uint8_t>(GroundLook::facing)) return;
    const auto look = static_cast<GroundLook>(view.look);
    const bool ground = look != GroundLook::none;
    if (ground && (state.ground.look == GroundLook::none || !std::isfinite(view.azimuthDegrees) ||
                   !std::isfinite(view.altitudeDegrees)))
        return;
    if (view.year != state.date.year || view.month != state.date.month || view.day != state.date.day ||
        view.dayFraction != state.dayFraction) {
        state.moves.followsClock = false;
        state.date = {view.month, view.day, view.year};
        state.dayFraction = view.dayFraction;
        pending.map = true;
        pending.instant = true;
    }
    // The layers as L, F and G had them then.
    const uint8_t differ = static_cast<uint8_t>(view.layersSwitched ^ state.moves.layersSwitched);
    if ((differ & labelsSwitched) != 0) switchLayer(state, services, LayerSwitch::labels, labelsSwitched, pending);
    if ((differ & figuresSwitched) != 0) switchLayer(state, services, LayerSwitch::figures, figuresSwitched, pending);
    if ((differ & gridSwitched) != 0) switchLayer(state, services, LayerSwitch::grid, gridSwitched, pending);
    if (ground) setAim(state, {look, view.azimuthDegrees, view.altitudeDegrees}, view.widthDegrees, pending);
    else setField(state, {view.raHours, view.decDegrees, view.widthDegrees}, pending);
}

// Whether a drag or pinch moves the map: one under way, a pinch at once, a
// drag once it has left the reach of a click (and from then on).
bool gestureMoves(const MapMove& move, Gesture& gesture) {
    if (!gesture.active) return false;
    if (!gesture.dragged && move.kind != MapMove::Kind::pinch &&
        std::hypot(move.x - gesture.x, move.y - gesture.y) <= clickReach)
        return false;
    gesture.dragged = true;
    return true;
}

// The zoom of a drag (1) or a pinch (its amount).
double gestureZoom(const MapMove& move) { return move.kind == MapMove::Kind::pinch ? move.amount : 1.0; }

// The geometry of the view from the ground of state aimed otherwise.
AimedGeometry aimedOf(const ChartState& state, const ChartServices& services) {
    return [&state, &services](const GroundAim& aim, double widthDegrees) {
        FieldSpec field;
        return services.view->aimedGeometry(state, aim, widthDegrees, field);
    };
}

// A pointer's move on a view from the ground: in its altitude and azimuth.
void applyGroundPointer(const MapMove& move, ChartState& state, const ChartServices& services, Gesture& gesture,
                        Pending& pending) {
    const AimedGeometry geometryOf = aimedOf(state, services);
    GroundAim aim;
    double width = 0.0;
    switch (move.kind) {
    case MapMove::Kind::drag:
    case MapMove::Kind::pinch:
        if (gestureMoves(move, gesture) &&
            aimAfterGesture(geometryOf, gesture.aim, gesture.start.widthDegrees, gesture.x, gesture.y, move.x, move.y,
                            gestureZoom(move), aim, width)) {
            roundAimForPointer(aim, width);
            setAim(state, aim, width, pending);
        }
        break;
    case MapMove::Kind::release:
        if (gesture.active && !gesture.dragged &&
            aimCentredAt(geometryOf, gesture.aim, gesture.start.widthDegrees, gesture.x, gesture.y, aim, width)) {
            roundAimForPointer(aim, width);
            setAim(state, aim, width, pending);
        }
        gesture.active = false;
        break;
    case MapMove::Kind::wheel:
        if (std::isfinite(move.amount) && move.amount != 0.0 &&
            aimAfterGesture(geometryOf, state.ground, state.field.widthDegrees, move.x, move.y, move.x, move.y,
                            std::pow(zoomPerWheelNotch, move.amount), aim, width)) {
            roundAimForPointer(aim, width);
            setAim(state, aim, width, pending);
        }
        break;
    case MapMove::Kind::lift:
        gesture.active = false;
        break;
    case MapMove::Kind::press:
    case MapMove::Kind::view: break;
    }
}

void applyPointer(const MapMove& move, ChartState& state, ChartServices& services, Gesture& gesture,
                  Pending& pending) {
    if (move.kind == MapMove::Kind::press) {
        gesture = {true, false, state.field, move.x, move.y, state.ground};
        return;
    }
    // A gesture begun on a view from the ground stays in its altitude and azimuth.
    const bool ground = gesture.active ? gesture.aim.look != GroundLook::none : state.ground.look != GroundLook::none;
    if (ground && services.view != nullptr && move.kind != MapMove::Kind::view) {
        applyGroundPointer(move, state, services, gesture, pending);
        return;
    }
    FieldSpec field;
    switch (move.kind) {
    case MapMove::Kind::press: break;
    case MapMove::Kind::drag:
    case MapMove::Kind::pinch:
        if (gestureMoves(move, gesture) &&
            fieldAfterGesture(gesture.start, gesture.x, gesture.y, move.x, move.y, gestureZoom(move), field))
            setField(state, roundedForPointer(field), pending);
        break;
    case MapMove::Kind::release:
        if (gesture.active && !gesture.dragged && fieldCentredAt(gesture.start, gesture.x, gesture.y, field))
            setField(state, roundedForPointer(field), pending);
        gesture.active = false;
        break;
    case MapMove::Kind::lift:
        gesture.active = false;
        break;
    case MapMove::Kind::wheel:
        if (std::isfinite(move.amount) && move.amount != 0.0 &&
            fieldAfterGesture(state.field, move.x, move.y, move.x, move.y, std::pow(zoomPerWheelNotch, move.amount),
                              field))
            setField(state, roundedForPointer(field), pending);
        break;
    case MapMove::Kind::view:
        showView(move, state, services, pending);
        break;
    }
}

void drawPending(ChartState& state, ChartServices& services, Pending& pending) {
    if (!pending.map && !pending.instant) return;
    drawMovedMap(state, services, pending.instant);
    pending = {};
}
}  // namespace

bool exploreMap(ChartState& state, ChartServices& services) {
    Console& console = services.console;
    Pending pending;
    Gesture gesture;
    // The picture shown, to tell whether the clock changed it.
    std::unique_ptr<ShownScreen> shown;
    if (state.moves.liveSeconds > 0) shown.reset(new (std::nothrow) ShownScreen);
    // A map that follows the clock starts at the present (the dialogue took a while).
    if (state.moves.followsClock && goToPresent(state, console, true)) drawLiveMap(state, services, shown.get());
    for (;;) {
        const int wait = liveWaitMs(state, console);
        const int key = wait < 0 ? console.readKey() : console.readKeyWithin(wait);
        if (key == noKeyYet) {
            drawPending(state, services, pending);
            if (state.moves.followsClock && goToPresent(state, console, true)) drawLiveMap(state, services, shown.get());
            continue;
        }
        if (key == noMoreKeys) return false;
        const KeyMove move = key == keyMapMove ? KeyMove::none : keyMoveOf(key);
        if (move == KeyMove::next || move == KeyMove::quit || move == KeyMove::save) {
            // What these see is the map of every move before them.
            drawPending(state, services, pending);
            if (move == KeyMove::quit) return false;
            if (move == KeyMove::next) return true;
            saveShownMap(state, services);
            continue;
        }
        if (key == keyMapMove) {
            MapMove pointer;
            if (console.takeMove(pointer)) applyPointer(pointer, state, services, gesture, pending);
        } else {
            applyKey(move, state, services, pending);
        }
        // Moves that came together are drawn as one map.
        if (!console.keyReady()) drawPending(state, services, pending);
    }
}
