// --live in a window on a private X server: with an interval of a second the
// title follows the clock, the window shows the command line's map of the
// values in it, and the program sleeps between the moments it draws.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/fixtureCatalogues.h"
#include "tests/processStats.h"
#include "tests/shownValues.h"
#include "tests/windowXvfb.h"

namespace {
constexpr int timeoutMs = 60000;
}  // namespace

TEST(WindowLive, TheTitleFollowsTheClockAndTheProgramSleepsBetween) {
    if (!toolInstalled("Xvfb") || !toolInstalled("xdotool") || !toolInstalled("import") || !toolInstalled("identify"))
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
    XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    PtySession session(NOCTA_BINARY,
                       {"--display=window", "--no-sound", "--time=now", "--live=1", "--ra=4.9", "--dec=10",
                        "--width=70"},
                       folder.path(), {"DISPLAY=" + server.display(), withoutLeakCheck()});
    unsigned long window = 0;
    const auto findWindow = [&] {
        std::string ids;
        if (!server.run("xdotool search --name '^NOCTA'", &ids)) return 0UL;
        return std::strtoul(ids.c_str(), nullptr, 10);
    };
    ASSERT_TRUE(eventually([&] { return (window = findWindow()) != 0; }, timeoutMs)) << session.output();
    const auto title = [&] {
        std::string text;
        server.run("xdotool getwindowname " + std::to_string(window), &text);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    };
    server.run("xdotool mousemove 1279 1023");  // the pointer off the window: the title shows the map's line
    ASSERT_TRUE(eventually([&] { return title().find("Live: every 1 s. Keys") != std::string::npos; }, timeoutMs))
        << title();

    // The title's time goes on with the clock, a second at a time.
    ShownValues first;
    ASSERT_TRUE(readShownValues(title(), first)) << title();
    ShownValues later;
    ASSERT_TRUE(eventually([&] { return readShownValues(title(), later) && secondsOf(later.time) >= secondsOf(first.time) + 2; },
                           timeoutMs))
        << first.time << " then " << title();
    EXPECT_LE((utSecondsNow() - secondsOf(later.time) + 86400) % 86400, 3) << later.time;
    // The window shows the command line's map of the values in the title (the
    // stars stand still meanwhile).
    const RgbImage map = readImage(batchMapOf(later, folder.path(), "batch"));
    ASSERT_EQ(map.width, shownMapWidth);
    EXPECT_EQ(windowShowsMap(server, window, map, folder.file("shot.png")), "");

    // Three seconds between its redraws: asleep nearly all of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const IdleUse use = idleUse(session.pid(), [] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
    ShownValues last;
    ASSERT_TRUE(readShownValues(title(), last));
    EXPECT_GE(secondsOf(last.time), secondsOf(later.time) + 2) << "the clock followed meanwhile";
    EXPECT_LT(use.cpuNs, 20000000) << "CPU time in 3 s following the clock, ns";
    EXPECT_LE(use.wakeUps, 16) << "wake-ups in 3 s following the clock";
    std::printf("following the clock for 3 s in the window: %lld ns of CPU, %lld wake-ups\n", use.cpuNs, use.wakeUps);
    server.run("xdotool key --window " + std::to_string(window) + " q");
    EXPECT_EQ(session.waitExit(timeoutMs), 0);
}
