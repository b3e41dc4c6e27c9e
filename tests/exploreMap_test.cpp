// The wait after a map where the map is seen: every move draws the map again,
// silently, as the command line would draw its values; moves that come
// together are one map; N offers the values, S saves, X N Q are as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/observerRequest.h"
#include "app/options.h"
#include "app/placeView.h"
#include "driver/mapMoves.h"
#include "driver/unproject.h"
#include "driver/runChart.h"
#include "map/mapAdditions.h"
#include "request/readValues.h"
#include "driver/valueTexts.h"
#include "map/mapPointer.h"
#include "observer/ObserverModel.h"
#include "platform/files/diskCatalogue.h"
#include "tests/MemoryCatalogue.h"
#include "tests/ScriptedConsole.h"
#include "tests/fixtureCatalogues.h"
#include "tests/movedMaps.h"

namespace {
// A run of the chart on the Orion catalogue, with the map's layers.
struct ChartRun {
    ScriptedConsole console;
    MemoryCatalogue catalogue{orionCatalogue};
    std::unique_ptr<ChartState> state = std::make_unique<ChartState>();
    std::unique_ptr<Display> display = std::make_unique<Display>();
    FrameRecorder recorder;
    NullPresenter nowhere;
    CountingObserver observer;
    PictureOptions pictureOptions;
    LabelsAndListOptions extrasOptions;
    MapView* view = nullptr;
    int exitCode = -1;

    explicit ChartRun(std::initializer_list<int> keys = {'q'}) { console.keys.assign(keys.begin(), keys.end()); }
    ChartRun& run(const ChartRequest& request, bool seen = true) {
        display->presenter = seen ? static_cast<Presenter*>(&recorder) : &nowhere;
        MapAdditions additions(extrasOptions, pictureOptions, {}, {}, model1980());
        ChartServices services{console, *display, catalogue, &observer};
        services.layer = &additions;
        services.view = view;
        exitCode = runChart(*state, services, request);
        return *this;
    }
};

const ChartRequest orion = requestOf(12, 22, 2026, 4.9, 10, 70);
}  // namespace

TEST(ExploreMap, EachMoveIsTheMapOfItsValuesDrawnSilently) {
    ChartRun moved({keyArrowRight, keyArrowUp, '+', ']', '}', ']', 'q'});
    moved.run(orion);
    EXPECT_EQ(moved.exitCode, 0);
    // One window for all: each move is drawn again in it.
    EXPECT_EQ(moved.recorder.opens, 1);
    EXPECT_EQ(moved.observer.finished, 1);
    EXPECT_EQ(moved.observer.moved, 6);
    const ChartState& state = *moved.state;
    EXPECT_EQ(state.field.centreRaHours, 4.9 - 70.0 / 8 / 15);
    EXPECT_EQ(state.field.centreDecDegrees, 18.75);
    EXPECT_EQ(state.field.widthDegrees, 35);
    std::string date;
    ASSERT_TRUE(calendarDateText(state.date, date));
    EXPECT_EQ(date + " " + exactTimeOfDayText(state.dayFraction), "12/23/2026 19:00");
    // No tone and no pause but the first map's.
    ChartRun still;
    still.run(orion);
    EXPECT_EQ(moved.console.toneEvents, still.console.toneEvents);

    ChartRun asked;
    asked.run(requestFromTexts(state));
    ASSERT_FALSE(asked.recorder.frames.empty());
    EXPECT_TRUE(sameScreen(*moved.recorder.frames.back(), *asked.recorder.frames.back()));
}

TEST(ExploreMap, MovesThatComeTogetherAreDrawnAsOneMap) {
    ChartRun burst({});
    for (int i = 0; i < 100; ++i) burst.console.keys.push_back(keyArrowLeft);
    burst.console.keys.push_back(']');
    burst.console.keys.push_back('q');
    burst.console.keysTogether = true;
    burst.run(orion);
    // The first map's showing, then one map for all the moves.
    EXPECT_EQ(burst.recorder.frames.size(), 2u);
    EXPECT_EQ(burst.observer.moved, 1);
    double ra = 4.9;
    for (int i = 0; i < 100; ++i) {
        ra += 70.0 / 8 / 15;
        ra = std::fmod(ra, 24.0);
    }
    EXPECT_NEAR(burst.state->field.centreRaHours, ra, 1e-9);
    ChartRun asked;
    asked.run(requestFromTexts(*burst.state));
    EXPECT_TRUE(sameScreen(*burst.recorder.frames.back(), *asked.recorder.frames.back()));

    // Keys that come one by one are one map each.
    ChartRun single({keyArrowLeft, keyArrowLeft, keyArrowLeft, 'q'});
    single.run(orion);
    EXPECT_EQ(single.recorder.frames.size(), 4u);
}

TEST(ExploreMap, NOffersTheValuesShownAndSSavesTheMapShown) {
    ChartRun run({keyArrowRight, ']', 's', 'n', 'q'});
    run.console.answers = {"", "", "", ""};
    run.run(orion);
    EXPECT_EQ(run.observer.saved, 1);
    ASSERT_TRUE(run.observer.lastSaved);
    EXPECT_TRUE(sameScreen(*run.observer.lastSaved, *run.recorder.frames[2]));
    const std::string& t = run.console.transcript;
    EXPECT_NE(t.find("Date for planet display (MM/DD/YYYY) [12/22/2026]: \n"), std::string::npos) << t;
    EXPECT_NE(t.find("Enter the RA of the field center [ 4.32] \n"), std::string::npos) << t;
    // The dialogue's map of those answers is the map shown before N: the time of day stays.
    EXPECT_EQ(run.observer.finished, 2);
    EXPECT_TRUE(sameScreen(*run.recorder.frames[2], *run.recorder.frames.back()));
    EXPECT_EQ(exactTimeOfDayText(run.state->dayFraction), "19:00");
}

TEST(ExploreMap, WhereNoMapIsSeenTheKeysAreAsBefore) {
    ChartRun batch({keyArrowRight, ']', 's', '+', 'q'});
    batch.run(orion, false);
    EXPECT_EQ(batch.state->field.centreRaHours, 4.9);
    EXPECT_EQ(batch.observer.moved, 0);
    EXPECT_EQ(batch.observer.saved, 0);
    EXPECT_EQ(batch.console.keys.size(), 0u);
}

TEST(ExploreMap, PointerDragsClicksAndTheWheel) {
    const auto pointer = [](MapMove::Kind kind, double x, double y, double amount = 0) {
        MapMove move;
        move.kind = kind;
        move.x = x;
        move.y = y;
        move.amount = amount;
        return move;
    };
    // A press and release without moving is a click: the view centres there.
    ChartRun click({keyMapMove, keyMapMove, 'q'});
    click.console.moves = {pointer(MapMove::Kind::press, 100, 200), pointer(MapMove::Kind::release, 101, 201)};
    click.run(orion);
    FieldSpec centred;
    ASSERT_TRUE(fieldCentredAt({4.9, 10, 70}, 100, 200, centred));
    EXPECT_EQ(click.state->field.centreRaHours, roundedForPointer(centred).centreRaHours);
    EXPECT_EQ(click.state->field.centreDecDegrees, roundedForPointer(centred).centreDecDegrees);

    // A drag carries the sky from the press with it; its release clicks nothing.
    ChartRun drag({keyMapMove, keyMapMove, keyMapMove, keyMapMove, 'q'});
    drag.console.moves = {pointer(MapMove::Kind::press, 300, 150), pointer(MapMove::Kind::drag, 310, 150),
                          pointer(MapMove::Kind::drag, 340, 170), pointer(MapMove::Kind::release, 340, 170)};
    drag.run(orion);
    FieldSpec dragged;
    ASSERT_TRUE(fieldAfterGesture({4.9, 10, 70}, 300, 150, 340, 170, 1.0, dragged));
    EXPECT_EQ(drag.state->field.centreRaHours, roundedForPointer(dragged).centreRaHours);
    EXPECT_EQ(drag.state->field.centreDecDegrees, roundedForPointer(dragged).centreDecDegrees);
    EXPECT_GT(drag.state->field.centreRaHours, 4.9) << "dragged to the right: what lay left comes into view";

    // Four notches of the wheel away from the user halve the width about the pointer.
    ChartRun wheel({keyMapMove, 'q'});
    wheel.console.moves = {pointer(MapMove::Kind::wheel, 320, 175, 4)};
    wheel.run(orion);
    EXPECT_EQ(wheel.state->field.widthDegrees, 35);
    EXPECT_EQ(wheel.state->field.centreRaHours, 4.9);

    // Moves with no press before them, and a pinch, and the page's history.
    ChartRun page({keyMapMove, keyMapMove, keyMapMove, keyMapMove, keyMapMove, 'q'});
    MapMove view;
    view.kind = MapMove::Kind::view;
    view.year = 2027;
    view.month = 1;
    view.day = 3;
    view.dayFraction = 19.0 / 24;
    view.raHours = 6.5;
    view.decDegrees = 27.5;
    view.widthDegrees = 30;
    page.console.moves = {pointer(MapMove::Kind::drag, 10, 10), pointer(MapMove::Kind::release, 10, 10),
                          pointer(MapMove::Kind::press, 320, 175), pointer(MapMove::Kind::pinch, 320, 175, 2), view};
    page.run(orion);
    EXPECT_EQ(page.observer.moved, 2);
    EXPECT_EQ(page.state->field.widthDegrees, 30);
    EXPECT_EQ(page.state->date.year, 2027);
    ChartRun asked;
    asked.run(requestFromTexts(*page.state));
    EXPECT_TRUE(sameScreen(*page.recorder.frames.back(), *asked.recorder.frames.back()));
}

TEST(ExploreMap, ThePresentAndTheLayers) {
    ChartRun run({'t', 'g', 'q'});
    run.console.presentDay = {2027, 1, 3};
    run.console.presentSeconds = 19 * 3600.0;
    run.run(orion);
    EXPECT_EQ(run.state->date.year, 2027);
    EXPECT_EQ(exactTimeOfDayText(run.state->dayFraction), "19:00");
    ChartRun asked;
    asked.pictureOptions.grid = true;
    asked.run(requestFromTexts(*run.state));
    EXPECT_TRUE(sameScreen(*run.recorder.frames.back(), *asked.recorder.frames.back()));
    // T again at the same instant draws nothing new.
    ChartRun twice({'t', 't', 'q'});
    twice.console.presentDay = {2027, 1, 3};
    twice.run(orion);
    EXPECT_EQ(twice.observer.moved, 1);
}

namespace {
// A run seen from the ground at 52.52 N, 13.405 E (on UT), its options read
// as the program reads them.
struct GroundRun {
    CommandLine line;
    ObserverRun place;
    std::unique_ptr<PlaceView> view;
    ChartRun chart;

    GroundRun(std::vector<std::string> options, std::initializer_list<int> keys) : chart(keys) {
        options.insert(options.begin(), {"nocta", "--place=52.52,13.405", "--date=2027-01-03", "--time=20:00"});
        std::vector<char*> argv;
        for (std::string& option : options) argv.push_back(option.data());
        std::string error;
        EXPECT_TRUE(parseCommandLine(static_cast<int>(argv.size()), argv.data(), line, error)) << error;
        std::unique_ptr<DataFile> files = makeDataFile({NOCTA_SOURCE_DIR});
        ObserverProblem problem;
        EXPECT_TRUE(readObserverRun(line, *files, 0, place, problem)) << problem.message;
        view = std::make_unique<PlaceView>(place, observerModel1980());
        chart.view = view.get();
        chart.pictureOptions.horizon = place.horizon;
    }
    GroundRun& run() {
        chart.run(line.request);
        return *this;
    }
};

// The options of the view shown, as the map's line writes its values.
std::vector<std::string> optionsShown(const ChartState& state) {
    std::string date;
    EXPECT_TRUE(calendarDateText(state.date, date));
    std::vector<std::string> options = {"--date=" + date, "--time=" + exactTimeOfDayText(state.dayFraction),
                                        "--width=" + exactDecimalText(state.field.widthDegrees, 0)};
    if (state.ground.look == GroundLook::zenith) options.push_back("--center=zenith");
    if (state.ground.look == GroundLook::facing) {
        options.push_back("--azimuth=" + exactDecimalText(state.ground.azimuthDegrees, 0));
        options.push_back("--altitude=" + exactDecimalText(state.ground.altitudeDegrees, 0));
    }
    return options;
}

// The command line's first map of the view shown by moved.
bool showsTheMapOfItsValues(const GroundRun& moved) {
    GroundRun asked(optionsShown(*moved.chart.state), {'q'});
    asked.run();
    return !moved.chart.recorder.frames.empty() && !asked.chart.recorder.frames.empty() &&
           sameScreen(*moved.chart.recorder.frames.back(), *asked.chart.recorder.frames.back());
}

MapMove pointerMove(MapMove::Kind kind, double x, double y, double amount = 0) {
    MapMove move;
    move.kind = kind;
    move.x = x;
    move.y = y;
    move.amount = amount;
    return move;
}
}  // namespace

// In the zenith view and a view facing south the keys turn the view; each
// map is the command line's map of the view's options on the map's line.
TEST(ExploreMap, TheViewsFromTheGroundTurnAndAreTheMapsOfTheirValues) {
    const struct {
        std::vector<std::string> view;
        std::initializer_list<int> keys;
        const char* line;  // the map's line after the keys
    } cases[] = {
        {{"--center=zenith"}, {keyArrowLeft, 'q'}, "1/3/2027 20:00 UT, azimuth 157.5°, altitude 90°, 263.6° wide"},
        {{"--center=zenith"}, {keyArrowDown, '+', 'q'}, "azimuth 180°, altitude 67.5°, 131.8° wide"},
        {{"--center=zenith"}, {'-', ']', 'q'}, "1/3/2027 21:00 UT, zenith, 360° wide"},
        {{"--center=S", "--width=90"}, {keyArrowRight, keyArrowUp, 'q'}, "azimuth 191.25°, altitude 41.25°, 90° wide"},
        {{"--center=S", "--width=90"}, {keyArrowDown, keyArrowDown, keyArrowDown, ']', 'q'},
         "1/3/2027 21:00 UT, azimuth 180°, altitude 0°, 90° wide"},
        {{"--center=N", "--altitude=80", "--width=90"}, {keyArrowUp, keyArrowLeft, 'q'},
         "azimuth 348.75°, altitude 90°, 90° wide"},
    };
    for (const auto& c : cases) {
        GroundRun moved(c.view, c.keys);
        moved.run();
        const std::string line = mapSummary(*moved.chart.state, "");
        EXPECT_NE(line.find(c.line), std::string::npos) << line;
        EXPECT_TRUE(showsTheMapOfItsValues(moved)) << line;
    }
    // A place's --time takes whole seconds: the sidereal day is rounded to
    // one, so that the map is still the command line's.
    GroundRun sidereal({"--center=S", "--width=90"}, {'}', '}', ']', 'q'});
    sidereal.run();
    EXPECT_EQ(exactTimeOfDayText(sidereal.chart.state->dayFraction), "19:56:04");
    EXPECT_TRUE(showsTheMapOfItsValues(sidereal));
    // Up in the zenith view is no move; N offers the centre of the view, which
    // taken as it is keeps the view.
    GroundRun zenith({"--center=zenith"}, {keyArrowUp, keyArrowDown, 'n', 'q'});
    zenith.chart.console.answers = {"", "", "", ""};
    zenith.run();
    EXPECT_EQ(zenith.chart.observer.moved, 1);
    EXPECT_EQ(zenith.chart.observer.finished, 2);
    EXPECT_EQ(zenith.chart.state->ground.look, GroundLook::facing);
    EXPECT_TRUE(sameScreen(*zenith.chart.recorder.frames[1], *zenith.chart.recorder.frames.back()));
}

// On a view from the ground a drag carries the sky's point with the pointer,
// a click faces the point clicked, the wheel keeps its point still, each to
// within the pointer's rounding, in altitude and azimuth.
TEST(ExploreMap, ThePointerOnAViewFromTheGround) {
    const struct {
        std::vector<std::string> view;
        std::vector<MapMove> moves;
        double heldX, heldY;  // the sky at this pixel at the start
        double x, y;          // lies here after the moves
        double widthTimes;    // of the width faced at the start
    } cases[] = {
        {{"--center=S", "--width=90"},
         {pointerMove(MapMove::Kind::press, 300, 150), pointerMove(MapMove::Kind::drag, 310, 150),
          pointerMove(MapMove::Kind::drag, 400, 250), pointerMove(MapMove::Kind::release, 400, 250)},
         300, 150, 400, 250, 1},
        // Up on the zenith view draws the sky to the north: the view faces lower.
        {{"--center=zenith"},
         {pointerMove(MapMove::Kind::press, 300, 200), pointerMove(MapMove::Kind::drag, 330, 120),
          pointerMove(MapMove::Kind::release, 330, 120)},
         300, 200, 330, 120, 1},
        {{"--center=SW", "--altitude=50", "--width=60"},
         {pointerMove(MapMove::Kind::press, 100, 200), pointerMove(MapMove::Kind::release, 101, 201)},
         100, 200, 320, 175, 1},
        {{"--center=E", "--width=90"}, {pointerMove(MapMove::Kind::wheel, 200, 100, 4)}, 200, 100, 200, 100, 0.5},
        {{"--center=zenith"}, {pointerMove(MapMove::Kind::wheel, 400, 250, 4)}, 400, 250, 400, 250, 0.5},
    };
    for (const auto& c : cases) {
        GroundRun still(c.view, {'q'});
        still.run();
        double ra = 0, dec = 0;
        ASSERT_TRUE(unproject(still.chart.state->geometry, c.heldX, c.heldY, ra, dec));
        std::vector<int> keys(c.moves.size(), keyMapMove);
        keys.push_back('q');
        GroundRun moved(c.view, {});
        moved.chart.console.keys.assign(keys.begin(), keys.end());
        moved.chart.console.moves.assign(c.moves.begin(), c.moves.end());
        moved.run();
        const ChartState& state = *moved.chart.state;
        EXPECT_EQ(state.ground.look, GroundLook::facing) << c.view[0];
        MapGeometry shown = state.geometry;
        shown.hidesBelowHorizon = false;
        const Projected p = project(shown, ra, dec);
        EXPECT_NEAR(p.x, c.x, 0.5) << c.view[0];
        EXPECT_NEAR(p.y, c.y, 0.5) << c.view[0];
        const double startWidth = still.chart.state->ground.look == GroundLook::zenith
                                      ? facingWidthOfZenith(still.chart.state->field.widthDegrees)
                                      : still.chart.state->field.widthDegrees;
        EXPECT_NEAR(state.field.widthDegrees, startWidth * c.widthTimes, 0.1) << c.view[0];
        EXPECT_TRUE(showsTheMapOfItsValues(moved)) << mapSummary(state, "");
    }

    // Held at the horizon, the view still turns with a drag across.
    GroundRun low({"--center=S", "--altitude=0", "--width=90"}, {keyMapMove, keyMapMove, keyMapMove, 'q'});
    low.chart.console.moves = {pointerMove(MapMove::Kind::press, 320, 175), pointerMove(MapMove::Kind::drag, 250, 100),
                               pointerMove(MapMove::Kind::release, 250, 100)};
    low.run();
    EXPECT_EQ(low.chart.state->ground.altitudeDegrees, 0.0);
    EXPECT_GT(low.chart.state->ground.azimuthDegrees, 185.0) << "what lay to the west comes to the middle";
    EXPECT_TRUE(showsTheMapOfItsValues(low));
}
