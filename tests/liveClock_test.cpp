// --live: while the map is up it follows the clock, drawn again at each whole
// multiple of the interval for the present second, silently, as the command
// line draws those values, and sent to the presenter only when the picture
// changed; moves keep it following, ] and [ stop it, T follows again. The
// console's clock is a virtual one that a wait moves on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/liveClock.h"
#include "driver/runChart.h"
#include "driver/valueTexts.h"
#include "map/mapAdditions.h"
#include "map/mapPointer.h"
#include "request/readValues.h"
#include "tests/MemoryCatalogue.h"
#include "tests/ScriptedConsole.h"
#include "tests/fixtureCatalogues.h"
#include "tests/movedMaps.h"

namespace {
constexpr CalendarDate presentDay{2027, 1, 3};
constexpr double presentSeconds = 19 * 3600.0 + 30.25;  // 19:00:30.25 UT

struct LiveRun {
    ScriptedConsole console;
    MemoryCatalogue catalogue{orionCatalogue};
    std::unique_ptr<ChartState> state = std::make_unique<ChartState>();
    std::unique_ptr<Display> display = std::make_unique<Display>();
    FrameRecorder recorder;
    CountingObserver observer;
    PictureOptions pictureOptions;
    LabelsAndListOptions extrasOptions;

    explicit LiveRun(std::initializer_list<int> keys) {
        console.keys.assign(keys.begin(), keys.end());
        console.presentDay = presentDay;
        console.presentSeconds = presentSeconds;
    }
    LiveRun& run(const ChartRequest& request) {
        display->presenter = &recorder;
        MapAdditions additions(extrasOptions, pictureOptions, {}, {}, model1980());
        ChartServices services{console, *display, catalogue, &observer};
        services.layer = &additions;
        EXPECT_EQ(runChart(*state, services, request), 0);
        return *this;
    }
    std::string instant() const {
        std::string date;
        EXPECT_TRUE(calendarDateText(state->date, date));
        return date + " " + exactTimeOfDayText(state->dayFraction);
    }
};

// The map --time=now gives at 19:00:30: the present to the second.
ChartRequest liveRequest(int seconds, double ra = 4.9, double dec = 10, double width = 70) {
    ChartRequest request;
    request.drawAtOnce = true;
    request.date = ChartDate{1, 3, 2027};
    request.dayFraction = (19 * 3600.0 + 30) / 86400.0;
    request.centreRaHours = ra;
    request.centreDecDegrees = dec;
    request.widthDegrees = width;
    request.liveSeconds = seconds;
    return request;
}
}  // namespace

TEST(LiveClock, TheWaitEndsAtTheNextMultipleOfTheInterval) {
    struct Case {
        int live;
        bool follows;
        double seconds;
        int waitMs;  // 1 ms after the moment
    };
    const Case cases[] = {
        {60, true, 19 * 3600.0 + 30.25, 29751},
        {60, true, 19 * 3600.0, 60001},
        {1, true, 12.5, 501},
        {7, true, 86399.5, 501},        // the day's last stretch is shorter: midnight counts again
        {86400, true, 3600.0, 82800001},
        {60, false, 30.0, -1},          // stopped by ] or [
        {0, true, 30.0, -1},            // no --live
    };
    for (const Case& c : cases) {
        ChartState state;
        state.moves.liveSeconds = c.live;
        state.moves.followsClock = c.follows;
        ScriptedConsole console;
        console.presentSeconds = c.seconds;
        EXPECT_EQ(liveWaitMs(state, console), c.waitMs) << c.live << " s at " << c.seconds;
    }
}

TEST(LiveClock, TheMapFollowsTheClockSilentlyAndIsSentOnlyWhenItChanged) {
    LiveRun live({noKeyYet, noKeyYet, 'q'});
    live.run(liveRequest(60));
    EXPECT_EQ(live.instant(), "1/3/2027 19:02");
    EXPECT_EQ(live.console.waitsMs, (std::vector<int>{29751, 60000, 60000}));
    EXPECT_EQ(live.observer.moved, 2);
    // Over two minutes nothing on this map moves a pixel: nothing is sent again.
    LiveRun still({'q'});
    still.run(liveRequest(60));
    EXPECT_EQ(live.recorder.frames.size(), still.recorder.frames.size());
    EXPECT_EQ(live.console.toneEvents, still.console.toneEvents);
    EXPECT_NE(mapSummary(*live.state, "").find("1/3/2027 19:02 UT, centre 4.90 h +10.0°, 70° wide. Live: every 60 s"),
              std::string::npos)
        << mapSummary(*live.state, "");

    // A day of the Moon's motion, an hour at a time: each map is sent, and is
    // the command line's map of its values.
    LiveRun moon({noKeyYet, noKeyYet, 'q'});
    ChartRequest request = liveRequest(3600);
    request.centreSlot = 9;
    request.widthDegrees = 10;
    moon.run(request);
    LiveRun first({'q'});
    first.run(request);
    EXPECT_EQ(moon.instant(), "1/3/2027 21:00");
    EXPECT_EQ(moon.recorder.frames.size(), first.recorder.frames.size() + 2);
    LiveRun asked({'q'});
    asked.run(requestFromTexts(*moon.state));
    EXPECT_TRUE(sameScreen(*moon.recorder.frames.back(), *asked.recorder.frames.back()));
    EXPECT_EQ(moon.console.toneEvents, first.console.toneEvents);
}

TEST(LiveClock, MovesKeepItStepsStopItAndTFollowsAgain) {
    // A pan, then the clock: both in the map.
    LiveRun panned({keyArrowRight, noKeyYet, 'q'});
    panned.run(liveRequest(60));
    EXPECT_EQ(panned.instant(), "1/3/2027 19:01");
    EXPECT_EQ(panned.state->field.centreRaHours, 4.9 - 70.0 / 8 / 15);
    EXPECT_TRUE(panned.state->moves.followsClock);

    // ] stops it: the wait is for a key alone, and the map's line says so.
    LiveRun stepped({']', 'q'});
    stepped.run(liveRequest(60));
    EXPECT_EQ(stepped.instant(), "1/3/2027 20:00:30");
    EXPECT_FALSE(stepped.state->moves.followsClock);
    EXPECT_EQ(stepped.console.waitsMs.size(), 1u);  // the one before ]
    EXPECT_NE(mapSummary(*stepped.state, "").find("Live: stopped, T follows the clock again"), std::string::npos);

    // T follows the clock again, from the present second.
    LiveRun again({'[', 't', noKeyYet, 'q'});
    again.run(liveRequest(60));
    EXPECT_EQ(again.instant(), "1/3/2027 19:01");
    EXPECT_TRUE(again.state->moves.followsClock);
    EXPECT_EQ(again.console.waitsMs, (std::vector<int>{29751, 29751, 60000}));
}

TEST(LiveClock, AnotherDayInTheDialogueStopsItAndTheSameDayKeepsIt) {
    for (const bool sameDay : {true, false}) {
        LiveRun dialogue({'n', noKeyYet, 'q'});
        dialogue.console.answers = {sameDay ? "" : "1/1/2000", "", "", ""};
        ChartRequest request = liveRequest(60);
        dialogue.run(request);
        EXPECT_EQ(dialogue.state->moves.followsClock, sameDay);
        EXPECT_EQ(dialogue.instant(), sameDay ? "1/3/2027 19:01" : "1/1/2000 19:00:30") << sameDay;
    }
}
