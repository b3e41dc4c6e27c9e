// The map in a window on a private X server: it shows the saved map's pixels at
// 4:3 proportions, keeps them with black bars when resized, and a key or closing
// the window ends the program as Q does. Also: a window asked for where none can
// be shown is fatal, and a batch run never loads the window-and-sound module.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtureCatalogues.h"
#include "tests/processStats.h"
#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/windowXvfb.h"

namespace {

constexpr char fatalMessage[] = "Fatal error: graphics hardware not found or not properly activated";
constexpr uint32_t frameColour = 0xAA0055;
constexpr int mapWidth = 640;
constexpr int mapHeight = 350;
constexpr int timeoutMs = 60000;  // for what must come; a loaded machine is slow
bool windowToolsInstalled() {
    return toolInstalled("Xvfb") && toolInstalled("xdotool") && toolInstalled("import") && toolInstalled("convert");
}

// The program's window on the server, or 0.
unsigned long findWindow(const XvfbServer& server) {
    std::string ids;
    if (!server.run("xdotool search --name '^NOCTA($|: )'", &ids)) return 0;
    return std::strtoul(ids.c_str(), nullptr, 10);
}

// Starts the program in a terminal on the server's display and answers the
// dialogue up to the first map: frame line on, no tone per star.
std::unique_ptr<PtySession> startMap(const XvfbServer& server, const ScratchFolder& folder,
                                     const std::vector<std::string>& moreEnvironment = {}) {
    folder.write("NOCTA.DAT", orionCatalogue);
    std::vector<std::string> environment{"DISPLAY=" + server.display(), withoutLeakCheck()};
    environment.insert(environment.end(), moreEnvironment.begin(), moreEnvironment.end());
    auto session = std::make_unique<PtySession>(
        NOCTA_BINARY, std::vector<std::string>{"--display=window", "--no-sound", "--save-maps=" + folder.path()},
        folder.path(), environment);
    const char* answers[][2] = {{"(Y/n)", "y\r"}, {"(y/N)", "n\r"}, {"]: ", "\r"},
                                {"center [", "5.5\r"}, {"center [", "0\r"}, {"degrees [", "60\r"}};
    for (const auto& [prompt, answer] : answers) {
        if (!session->waitFor(prompt)) return session;
        session->type(answer);
    }
    return session;
}

class MapWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!windowToolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
        server_ = std::make_unique<XvfbServer>();
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
    }
    // The saved map, once the key wait has begun.
    RgbImage savedMap(const ScratchFolder& folder) {
        RgbImage map;
        eventually([&] {
            if (!std::filesystem::exists(folder.file("map-001.png"))) return false;
            map = readImage(folder.file("map-001.png"));
            return map.width == mapWidth && map.height == mapHeight;
        }, timeoutMs);
        return map;
    }
    std::unique_ptr<XvfbServer> server_;
};
}  // namespace

// Also: the window starts no input method and no D-Bus session, which keys
// do not need. With no session bus named, libdbus would start one with the
// dbus-launch found on the PATH: here one that only leaves a mark.
TEST_F(MapWindow, ShowsTheSavedMapAtFourToThreeAndEndsOnAKey) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("bin"));
    folder.write("bin/dbus-launch", "#!/bin/sh\ntouch \"$0.ran\"\nexit 1\n");
    std::filesystem::permissions(folder.file("bin/dbus-launch"), std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    auto session = startMap(*server_, folder,
                            {"PATH=" + folder.file("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
                             "DBUS_SESSION_BUS_ADDRESS"});  // no '=': not set at all
    const RgbImage map = savedMap(folder);
    ASSERT_EQ(map.width, mapWidth) << session->output();
    // The comparison means something only with the frame there.
    ASSERT_EQ(map.at(0, 0), frameColour);
    ASSERT_EQ(map.at(639, 349), frameColour);

    unsigned long window = 0;
    ASSERT_TRUE(eventually([&] { return (window = findWindow(*server_)) != 0; }, timeoutMs));
    std::string geometry;
    ASSERT_TRUE(server_->run("xdotool getwindowgeometry " + std::to_string(window), &geometry));
    EXPECT_NE(geometry.find("960x720"), std::string::npos) << geometry;
    EXPECT_EQ(windowShowsMap(*server_, window, map, folder.file("shot.png")), "");

    // Wider than 4:3: bars left and right; then taller: bars above and below. At
    // the corner of the server's screen the whole window can be photographed.
    ASSERT_TRUE(server_->run("xdotool windowmove --sync " + std::to_string(window) + " 0 0"));
    for (const char* size : {"1200 600", "800 900"}) {
        ASSERT_TRUE(server_->run("xdotool windowsize --sync " + std::to_string(window) + " " + size));
        EXPECT_EQ(windowShowsMap(*server_, window, map, folder.file("shot.png")), "") << "at " << size;
    }

    ASSERT_TRUE(server_->run("xdotool windowfocus --sync " + std::to_string(window) + " key q"));
    EXPECT_EQ(session->waitExit(timeoutMs), 0) << session->output();
    EXPECT_TRUE(session->settingsRestored());
    EXPECT_EQ(findWindow(*server_), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.file("bin/dbus-launch.ran"))) << "no D-Bus session was started";
}

TEST_F(MapWindow, ClosingTheWindowWorksAsQ) {
    ScratchFolder folder;
    auto session = startMap(*server_, folder);
    ASSERT_EQ(savedMap(folder).width, mapWidth) << session->output();
    unsigned long window = 0;
    ASSERT_TRUE(eventually([&] { return (window = findWindow(*server_)) != 0; }, timeoutMs));
    ASSERT_TRUE(requestWindowClose(server_->display(), window));
    EXPECT_EQ(session->waitExit(timeoutMs), 0) << session->output();
    EXPECT_TRUE(session->settingsRestored());
}

// With a tone held for every star the whole catalogue takes many seconds to
// draw; closing the window stops the drawing and ends the program at once.
TEST_F(MapWindow, ClosingTheWindowDuringASlowMapStopsIt) {
    ScratchFolder folder;  // no catalogue here: the bundled one is used
    PtySession session(NOCTA_BINARY, {"--display=window"}, folder.path(),
                       {"DISPLAY=" + server_->display(), withoutLeakCheck(), "SDL_AUDIODRIVER=disk",
                        "SDL_DISKAUDIOFILE=" + folder.file("speaker.raw")});
    const char* answers[][2] = {{"(Y/n)", "y\r"}, {"(y/N)", "y\r"}, {"]: ", "\r"},
                                {"center [", "6\r"}, {"center [", "0\r"}, {"degrees [", "360\r"}};
    for (const auto& [prompt, answer] : answers) {
        ASSERT_TRUE(session.waitFor(prompt));
        session.type(answer);
    }
    unsigned long window = 0;
    ASSERT_TRUE(eventually([&] { return (window = findWindow(*server_)) != 0; }, timeoutMs));
    const auto closedAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(requestWindowClose(server_->display(), window));
    EXPECT_EQ(session.waitExit(timeoutMs), 0) << session.output();
    // The pass alone would hold some 1900 star tones of 20 ms each.
    EXPECT_LT(std::chrono::steady_clock::now() - closedAt, std::chrono::seconds(15));
    EXPECT_TRUE(session.settingsRestored());
}

// The slow map of ClosingTheWindowDuringASlowMapStopsIt, stopped by X typed
// in the window: keys are looked at during the pass (at most once a
// millisecond), so the map ends at once and the wait after it takes Q.
TEST_F(MapWindow, XTypedInTheWindowDuringASlowMapStopsIt) {
    ScratchFolder folder;
    PtySession session(NOCTA_BINARY, {"--display=window", "--save-maps=" + folder.path()}, folder.path(),
                       {"DISPLAY=" + server_->display(), withoutLeakCheck(), "SDL_AUDIODRIVER=disk",
                        "SDL_DISKAUDIOFILE=" + folder.file("speaker.raw")});
    const char* answers[][2] = {{"(Y/n)", "y\r"}, {"(y/N)", "y\r"}, {"]: ", "\r"},
                                {"center [", "6\r"}, {"center [", "0\r"}, {"degrees [", "360\r"}};
    for (const auto& [prompt, answer] : answers) {
        ASSERT_TRUE(session.waitFor(prompt));
        session.type(answer);
    }
    unsigned long window = 0;
    ASSERT_TRUE(eventually([&] { return (window = findWindow(*server_)) != 0; }, timeoutMs));
    const auto typedAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(server_->run("xdotool windowfocus --sync " + std::to_string(window) + " key x"));
    // The map is saved when the wait after it begins.
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(folder.file("map-001.png")); }, timeoutMs));
    // The pass alone would hold some 1900 star tones of 20 ms each.
    EXPECT_LT(std::chrono::steady_clock::now() - typedAt, std::chrono::seconds(15));
    ASSERT_TRUE(server_->run("xdotool windowfocus --sync " + std::to_string(window) + " key q"));
    EXPECT_EQ(session.waitExit(timeoutMs), 0) << session.output();
}

// At the key wait the window run draws with the window's own surface, without
// OpenGL (whose software rasteriser brought 32 threads and 110 MB), and blocks
// on the terminal and the X connection together: over three seconds it neither
// runs nor wakes.
TEST_F(MapWindow, AtTheKeyWaitTheRunIsSmallAndIdle) {
    ScratchFolder folder;
    auto session = startMap(*server_, folder);
    ASSERT_EQ(savedMap(folder).width, mapWidth) << session->output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the first exposures are handled
    const IdleUse idle = idleUse(session->pid(), [] { std::this_thread::sleep_for(std::chrono::seconds(3)); });
    EXPECT_LT(idle.cpuNs, 2000000) << "CPU time in 3 s at the key wait, ns";
    EXPECT_LE(idle.wakeUps, 10) << "wake-ups in 3 s at the key wait";
    EXPECT_LE(processStatus(session->pid(), "Threads"), 4);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(processStatus(session->pid(), "VmRSS"), 40 * 1024) << "resident memory, kB";
#endif
    session->type("q");
    EXPECT_EQ(session->waitExit(timeoutMs), 0) << session->output();
}

// The display server killed at the key wait: one line of the program's own in
// place of Xlib's, the terminal as it was found, exit status 1.
TEST_F(MapWindow, ALostDisplayServerEndsTheRunWithItsOwnLine) {
    ScratchFolder folder;
    auto session = startMap(*server_, folder);
    ASSERT_EQ(savedMap(folder).width, mapWidth) << session->output();
    ASSERT_TRUE(session->waitForKeyMode());
    server_->kill9();
    EXPECT_EQ(session->waitExit(timeoutMs), 1) << session->output();
    const std::string& out = session->output();
    EXPECT_NE(out.find("nocta: the connection to the display server was lost\r\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("X connection"), std::string::npos) << out;
    EXPECT_TRUE(session->settingsRestored());
}

// The window destroyed by another client (a tool, or a window manager gone
// wrong): one line of the program's own in place of Xlib's report of the failed
// request, the terminal as it was found, exit status 1.
TEST_F(MapWindow, AWindowDestroyedByAnotherClientEndsTheRunWithItsOwnLine) {
    ScratchFolder folder;
    auto session = startMap(*server_, folder);
    ASSERT_EQ(savedMap(folder).width, mapWidth) << session->output();
    ASSERT_TRUE(session->waitForKeyMode());
    const unsigned long window = findWindow(*server_);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(server_->run("xdotool windowclose " + std::to_string(window)));
    EXPECT_EQ(session->waitExit(timeoutMs), 1) << session->output();
    const std::string& out = session->output();
    EXPECT_NE(out.find("nocta: the map window was destroyed by another program\r\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("X Error"), std::string::npos) << out;
    EXPECT_TRUE(session->settingsRestored());
}

// A server that takes the connection and never answers: the start gives up
// after five seconds with the fatal message and why, instead of hanging with
// nothing shown.
TEST_F(MapWindow, AFrozenDisplayServerAtStartIsGivenUpOn) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    // A stopped process can be resumed from outside the test (under a loaded
    // ctest the server was seen running again during the run, and answered):
    // such a run shows nothing about a frozen server, so it is made again.
    ProgramResult result;
    std::chrono::steady_clock::duration took{};
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(server_->freeze(true)) << "the server did not stop";
        const auto startedAt = std::chrono::steady_clock::now();
        result = runProgram(NOCTA_BINARY, {"--display=window", "--no-sound"}, "y\nn\n", folder.path(),
                            {"DISPLAY=" + server_->display(), withoutLeakCheck()});
        took = std::chrono::steady_clock::now() - startedAt;
        if (server_->stopped()) break;
    }
    server_->freeze(false);
    EXPECT_EQ(result.exitCode, 1);
    // The same pair of lines as for any other window that cannot be opened.
    EXPECT_EQ(result.out, std::string(fatalMessage) + "\n");
    EXPECT_EQ(result.err, "nocta: no window: the display server (DISPLAY=" + server_->display() +
                              ") did not answer within 5 seconds; --display=terminal or --display=none will do\n");
    EXPECT_LT(took, std::chrono::seconds(15));
}

TEST_F(MapWindow, AskedForWhereNoneCanBeShownIsFatal) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    struct Case {
        const char* why;
        std::vector<std::string> environment;
    };
    const Case cases[] = {
        {"no display named", {"DISPLAY=", "WAYLAND_DISPLAY="}},
        {"no server at the display", {"DISPLAY=:32767", "WAYLAND_DISPLAY="}},
        {"SDL's offscreen stand-in", {"DISPLAY=" + server_->display(), "SDL_VIDEODRIVER=offscreen"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> environment = c.environment;
        environment.push_back(withoutLeakCheck());
        const ProgramResult result =
            runProgram(NOCTA_BINARY, {"--display=window", "--no-sound"}, "y\nn\n", folder.path(), environment);
        EXPECT_EQ(result.exitCode, 1) << c.why;
        EXPECT_NE(result.out.find(fatalMessage), std::string::npos) << c.why << ": " << result.out;
        // One more line, on standard error, says why and what will do instead.
        EXPECT_EQ(result.err.rfind("nocta: no window: ", 0), 0u) << c.why << ": " << result.err;
        EXPECT_NE(result.err.find("; --display=terminal or --display=none will do\n"), std::string::npos) << c.why;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.why;
    }
}

// The module is opened only when a window or sound is wanted: LD_DEBUG lists
// every library the loader opens. The static program has no loader to report,
// and a batch run stays in it: no report at all.
TEST(SdlModule, NotLoadedByBatchRuns) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    const std::string answers = "y\nn\n\n\n\n\nq\n";
    for (const auto& arguments : {std::vector<std::string>{"--display=none", "--no-sound"}, std::vector<std::string>{}}) {
        const ProgramResult result =
            runProgram(NOCTA_BINARY, arguments, answers, folder.path(), {"LD_DEBUG=files", "DISPLAY=:32767"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err.find("calling init") != std::string::npos, !NOCTA_STATIC_PROGRAM) << result.err;
        EXPECT_EQ(result.err.find("libSDL2"), std::string::npos);
        EXPECT_EQ(result.err.find("libnocta-sdl"), std::string::npos);
    }
    // The same check sees the module when a window is asked for.
    const ProgramResult window = runProgram(NOCTA_BINARY, {"--display=window", "--no-sound"}, answers,
                                            folder.path(), {"LD_DEBUG=files", "DISPLAY=:32767"});
    EXPECT_NE(window.err.find("libSDL2"), std::string::npos);
}
