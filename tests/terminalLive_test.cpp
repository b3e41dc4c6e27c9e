// --live in the terminal picture, in a pseudo-terminal: with an interval of a
// second the last row follows the clock, the map is the command line's map of
// the values it shows, the picture is not sent again while nothing on it
// moves, and the program sleeps between the moments it draws.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/fixtureCatalogues.h"
#include "tests/processStats.h"
#include "tests/readPng.h"
#include "tests/shownValues.h"

namespace {
const std::vector<std::string> terminalEnvironment = {"TERM=xterm-256color", "TERM_PROGRAM=", "LC_TERMINAL=",
                                                      "VTE_VERSION=", "TMUX=", "COLORTERM=", "KONSOLE_VERSION=",
                                                      "TERMINAL_NAME=", "LC_ALL=C.UTF-8"};

// The map's lines the last row was given in text, in order: what follows each
// clear of the row.
std::vector<std::string> lastRowLines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = text.find("\x1b[2K"); at != std::string::npos; at = text.find("\x1b[2K", at + 1))
        lines.push_back(text.substr(at + 4, text.find('\x1b', at + 4) - at - 4));
    return lines;
}

PngImage pngOf(const std::string& path) {
    PngImage image;
    std::string error;
    readPng(path, image, error);
    return image;
}
}  // namespace

TEST(TerminalLive, TheLastRowFollowsTheClockAndTheProgramSleepsBetween) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    const std::string maps = folder.file("maps");
    std::filesystem::create_directory(maps);
    PtySession session(NOCTA_BINARY,
                       {"--display=terminal", "--no-sound", "--save-maps=" + maps, "--time=now", "--live=1",
                        "--ra=4.9", "--dec=10", "--width=70"},
                       folder.path(), terminalEnvironment, 25, 170);
    ASSERT_TRUE(session.waitFor("Live: every 1 s. Keys")) << session.output();
    ASSERT_TRUE(session.waitForKeyMode());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // past the start's own redraws
    session.markEnd();
    const std::size_t before = session.output().size();

    // Four seconds: a few lines, and little time on the CPU.
    const IdleUse use = idleUse(session.pid(), [&] { session.waitExit(4000); });
    session.waitFor("\x01", 200);  // what came meanwhile
    const std::string during = session.output().substr(before);
    const std::vector<std::string> lines = lastRowLines(during);
    ASSERT_GE(lines.size(), 3u) << during;
    EXPECT_LE(lines.size(), 6u) << "once a second";
    int previous = -1;
    for (const std::string& line : lines) {
        ShownValues values;
        ASSERT_TRUE(readShownValues(line, values)) << line;
        const int seconds = secondsOf(values.time);
        EXPECT_GT(seconds, previous) << line;
        previous = seconds;
    }
    // The time shown is the present, to within a couple of seconds (midnight aside).
    const int late = (utSecondsNow() - previous + 86400) % 86400;
    EXPECT_LE(late, 3) << lines.back();
    // The stars stand still over a few seconds: only the last row was written.
    EXPECT_LT(during.size(), lines.size() * 400) << "bytes in " << lines.size() << " redraws";
    EXPECT_LT(use.cpuNs, 20000000) << "CPU time in 4 s following the clock, ns";
    EXPECT_LE(use.wakeUps, 16) << "wake-ups in 4 s following the clock";
    std::printf("following the clock for 4 s: %zu lines, %lld ns of CPU, %lld wake-ups, %zu bytes\n", lines.size(),
                use.cpuNs, use.wakeUps, during.size());

    // S saves the map shown: the command line's map of the values on the row.
    session.markEnd();
    session.type("s");
    for (int i = 0; i < 200 && pngOf(maps + "/map-002.png").pixels.empty(); ++i) session.waitFor("\x01", 20);
    ShownValues values;
    ASSERT_TRUE(readShownValues(lastRowLines(session.output()).back(), values));
    const PngImage batch = pngOf(batchMapOf(values, folder.path(), "batch"));
    EXPECT_TRUE(!batch.pixels.empty() && batch.pixels == pngOf(maps + "/map-002.png").pixels);

    // ] stops following the clock, T follows it again.
    session.markEnd();
    session.type("]");
    ASSERT_TRUE(session.waitFor("Live: stopped"));
    session.waitExit(600);  // the moved map's picture written
    session.markEnd();
    const IdleUse stopped = idleUse(session.pid(), [&] { session.waitExit(1500); });
    EXPECT_FALSE(session.waitFor("Live", 100)) << "no line while stopped";
    EXPECT_LE(stopped.wakeUps, 5) << "wake-ups in 1.5 s with the clock not followed";
    session.type("t");
    ASSERT_TRUE(session.waitFor("Live: every 1 s"));
    EXPECT_EQ(session.pressUntilExit("q"), 0);
}
