// The object under the pointer in the window's title: a body's name, a star's,
// and the map's own line with the keys when the pointer is on empty sky.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/windowXvfb.h"
#include "tests/mapKeys.h"

namespace {
constexpr int timeoutMs = 60000;  // for what must come; a loaded machine is slow
constexpr int windowWidth = 960;  // the window's first size: the map fills it at 4:3
constexpr int windowHeight = 720;

// Orion on 22 December 2026: the full Moon at pixel (347, 75), Uranus at (421,
// 111), Betelgeuse at (190, 188) on a map centred on 4.9 h, +10°, 70° wide.
constexpr char catalogue[] =
    "* Orion with names\r\n"
    "bet Ori05145-0812  0.1 -0.03  HIP 24436 Rigel\r\n"
    "alf Ori05552+0724  0.5  1.85  HIP 27989 Betelgeuse\r\n"
    "alf Tau04359+1631  0.9  1.54  HIP 21421 Aldebaran\r\n";

bool toolsInstalled() { return toolInstalled("Xvfb") && toolInstalled("xdotool"); }

unsigned long findWindow(const XvfbServer& server) {
    std::string ids;
    if (!server.run("xdotool search --name '^NOCTA'", &ids)) return 0;
    return std::strtoul(ids.c_str(), nullptr, 10);
}

std::string titleOf(const XvfbServer& server, unsigned long window) {
    std::string title;
    server.run("xdotool getwindowname " + std::to_string(window), &title);
    while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
    return title;
}

// Moves the pointer to the middle of screen pixel (x, y) of the map and waits
// until the title holds expected; the last title seen.
std::string pointAt(const XvfbServer& server, unsigned long window, int x, int y, const std::string& expected) {
    const int wx = static_cast<int>((x + 0.5) * windowWidth / 640);
    const int wy = static_cast<int>((y + 0.5) * windowHeight / 350);
    std::string title;
    eventually([&] {
        server.run("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(wx) + " " +
                   std::to_string(wy));
        title = titleOf(server, window);
        return title.find(expected) != std::string::npos;
    }, timeoutMs);
    return title;
}
}  // namespace

TEST(WindowPointer, TitleNamesWhatIsUnderThePointer) {
    if (!toolsInstalled()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    ScratchFolder folder;
    folder.write("NOCTA.DAT", catalogue);
    PtySession session(NOCTA_BINARY, {"--display=window", "--no-sound"}, folder.path(),
                       {"DISPLAY=" + server.display(), withoutLeakCheck()});
    const char* answers[][2] = {{"(Y/n)", "y\r"},        {"(y/N)", "n\r"},      {"]: ", "12/22/2026\r"},
                                {"center [", "4.9\r"}, {"center [", "10\r"}, {"degrees [", "70\r"}};
    for (const auto& [prompt, answer] : answers) {
        ASSERT_TRUE(session.waitFor(prompt)) << session.output();
        session.type(answer);
    }
    unsigned long window = 0;
    ASSERT_TRUE(eventually([&] { return (window = findWindow(server)) != 0; }, timeoutMs));
    ASSERT_TRUE(eventually([&] { return titleOf(server, window).find("Keys") != std::string::npos; }, timeoutMs))
        << titleOf(server, window);

    // Empty sky: the map itself and the keys.
    EXPECT_EQ(pointAt(server, window, 600, 20, "wide"),
              std::string("NOCTA: 12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide. ") + keysOfAMap);
    // Tools that read WM_NAME (Latin-1 text by its type) see the same title, "°" too.
    if (toolInstalled("xprop")) {
        std::string oldName;
        server.run("LC_ALL=C.UTF-8 xprop -id " + std::to_string(window) + " WM_NAME", &oldName);
        EXPECT_EQ(oldName, std::string("WM_NAME(STRING) = \"NOCTA: 12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide. ") +
                               keysOfAMap + "\"\n");
    }
    // The Moon, two pixels off its centre; Uranus; Betelgeuse.
    EXPECT_EQ(pointAt(server, window, 349, 76, "Moon"),
              "NOCTA: Moon, full, 13.7 days old, RA 04h 39m 56s, Dec +27° 04' 42\"");
    EXPECT_EQ(pointAt(server, window, 421, 111, "Uranus"), "NOCTA: Uranus, RA 04h 03m 27s, Dec +20° 35' 58\"");
    EXPECT_EQ(pointAt(server, window, 190, 188, "Betelgeuse"),
              "NOCTA: Betelgeuse (alf Ori), magnitude 0.5, colour index 1.85, RA 05h 55m 12s, Dec +07° 24' 00\"");
    // Away again.
    EXPECT_NE(pointAt(server, window, 500, 300, "Keys").find("Keys: N next map"), std::string::npos);

    ASSERT_TRUE(server.run("xdotool windowfocus --sync " + std::to_string(window) + " key q"));
    EXPECT_EQ(session.waitExit(timeoutMs), 0) << session.output();
}
