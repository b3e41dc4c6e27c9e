// The terminal picture and the mouse: a report on a symbol's cell names it on
// the last row, the map's line is there otherwise, and the terminal reports the
// mouse no more once the picture is left, however the program ends.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "platform/modules/chafa/pictureLayout.h"
#include "tests/PtySession.h"
#include "tests/RunProgram.h"

namespace {
constexpr int rows = 25;
constexpr int columns = 80;
const char mouseOn[] = "\x1b[?1003h";
const char mouseOff[] = "\x1b[?1003l";

// Orion on 22 December 2026, 4.9 h, +10°, 70° wide: the full Moon at pixel
// (347, 75), Uranus at (421, 111), Betelgeuse at (190, 188).
constexpr char catalogue[] =
    "* Orion with names\r\n"
    "bet Ori05145-0812  0.1 -0.03  HIP 24436 Rigel\r\n"
    "alf Ori05552+0724  0.5  1.85  HIP 27989 Betelgeuse\r\n";

const std::vector<std::string> environment = {"TERM=xterm-256color", "TERM_PROGRAM=", "LC_TERMINAL=",
                                              "VTE_VERSION=",        "TMUX=",         "COLORTERM=",
                                              "KONSOLE_VERSION=",    "TERMINAL_NAME="};

bool mouseLeftOff(const std::string& out) {
    const std::size_t on = out.rfind(mouseOn);
    const std::size_t off = out.rfind(mouseOff);
    return on != std::string::npos && off != std::string::npos && off > on;
}

// The mouse report of the cell that shows screen pixel (x, y) in the picture.
std::string reportFor(int x, int y) {
    const picture::PictureLayout l = picture::fitPicture({columns, rows, 0, 0}, false);
    const int column = l.column + x * l.columns / 640;
    const int row = l.row + y * l.rows / 350;
    return "\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

void startMap(PtySession& s) {
    const char* answers[][2] = {{"(Y/n)", "y\r"},        {"(y/N)", "n\r"},      {"]: ", "12/22/2026\r"},
                                {"center [", "4.9\r"}, {"center [", "10\r"}, {"degrees [", "70\r"}};
    for (const auto& [prompt, answer] : answers) {
        ASSERT_TRUE(s.waitFor(prompt)) << s.output();
        s.type(answer);
    }
    ASSERT_TRUE(s.waitFor(mouseOn));
    ASSERT_TRUE(s.waitForKeyMode());
    // The map is finished once its line is on the last row.
    ASSERT_TRUE(s.waitFor("Keys: N next map, Q quit"));
}
}  // namespace

TEST(TerminalPointer, MouseOnASymbolNamesItOnTheLastRow) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", catalogue);
    PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(), environment, rows, columns);
    startMap(s);
    const std::string& out = s.output();
    const std::string line = "12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide. Keys: N next map, Q quit";
    const std::string lastRow = "\x1b[" + std::to_string(rows) + ";1H";
    ASSERT_NE(out.find(line), std::string::npos);
    EXPECT_NE(out.rfind(lastRow, out.find(line)), std::string::npos) << "on the last row";

    s.type(reportFor(347, 75));
    EXPECT_TRUE(s.waitFor("Moon, full, 13.7 days old")) << s.output().substr(s.output().size() - 200);
    s.type(reportFor(421, 111));
    EXPECT_TRUE(s.waitFor("Uranus, RA 04h 03m 27s"));
    s.type(reportFor(190, 188));
    EXPECT_TRUE(s.waitFor("Betelgeuse (alf Ori), magnitude 0.5, colour index 1.85, RA 05h 55m 12s"));
    s.type(reportFor(600, 20));
    EXPECT_TRUE(s.waitFor("Keys: N next map, Q quit"));

    // A report arriving as the picture is left is no part of the next answer:
    // the date typed after it is taken.
    s.type(reportFor(10, 10) + "n");
    ASSERT_TRUE(s.waitFor("Date for planet display"));
    ASSERT_TRUE(mouseLeftOff(s.output())) << "the next map's questions are asked with the mouse off";
    s.type(reportFor(20, 20) + "1/2/2027\r");
    ASSERT_TRUE(s.waitFor("center [")) << s.output();
    s.type("\r\r\r");
    ASSERT_TRUE(s.waitFor("1/2/2027 18:00 UT")) << "the date answered is the map's";
    EXPECT_EQ(s.pressUntilExit("q"), 0);
    EXPECT_TRUE(mouseLeftOff(s.output())) << "after Q";
    EXPECT_TRUE(s.settingsRestored());
}

TEST(TerminalPointer, MouseIsOffHoweverTheProgramEnds) {
    struct Ending {
        const char* what;
        int signal;  // sent to the program; 0: Ctrl-C typed
    };
    const Ending endings[] = {{"Ctrl-C", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGSEGV", SIGSEGV}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", catalogue);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(), environment, rows, columns);
        startMap(s);
        s.type(reportFor(347, 75));
        ASSERT_TRUE(s.waitFor("Moon, full"));
        if (ending.signal == 0) s.type("\x03");
        else kill(s.pid(), ending.signal);
        EXPECT_EQ(s.waitExit(), 128 + (ending.signal == 0 ? SIGINT : ending.signal));
        EXPECT_TRUE(mouseLeftOff(s.output()));
        EXPECT_TRUE(s.settingsRestored());
    }
}

// With the picture in the terminal the list waits until the picture is left,
// and comes before the next question.
TEST(TerminalPointer, ListComesWhenThePictureIsLeft) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", catalogue);
    PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound", "--list"}, folder.path(), environment, rows,
                 columns);
    startMap(s);
    const std::string heading = "Map of 12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide";
    EXPECT_EQ(s.output().find(heading), std::string::npos) << "not while the picture is up";
    s.type("n");
    ASSERT_TRUE(s.waitFor("Date for planet display"));
    const std::string& out = s.output();
    const std::size_t left = out.rfind("\x1b[?1049l");
    const std::size_t list = out.find(heading);
    ASSERT_NE(list, std::string::npos);
    EXPECT_GT(list, left);
    EXPECT_LT(list, out.rfind("Date for planet display"));
    EXPECT_NE(out.find("Betelgeuse (alf Ori)", list), std::string::npos);
    s.type("\x04");  // the end of input at the date question ends the program as Q does
    EXPECT_EQ(s.waitExit(), 0);
}
