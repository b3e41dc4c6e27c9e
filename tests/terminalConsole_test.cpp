// The program at a real (pseudo-)terminal: line editing, single key presses,
// Ctrl-C, and the terminal left as it was found.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/PtySession.h"
#include "tests/RunProgram.h"

namespace {
const char oneStar[] = "alf CMa06451-1643 -1.4  0.00\r\n";

struct TerminalRun {
    ScratchFolder folder;
    std::unique_ptr<PtySession> session;
    TerminalRun() {
        folder.write("NOCTA.DAT", oneStar);
        session = std::make_unique<PtySession>(NOCTA_BINARY, std::vector<std::string>{"--display=none", "--no-sound"},
                                               folder.path(), std::vector<std::string>{"TERM=xterm"});
    }
    PtySession& operator*() { return *session; }
};

// Takes every default up to the first map and waits until its key wait reads
// single keys.
bool reachKeyWait(PtySession& s) {
    if (!s.waitFor("(Y/n) ")) return false;
    s.type("\r\r\r\r\r\r");
    return s.waitFor("in degrees [  90] ") && s.waitForKeyMode();
}

std::string erase(const PtySession& session) { return std::string(1, static_cast<char>(session.initialSettings().c_cc[VERASE])); }
}  // namespace

TEST(TerminalConsole, EditedAnswersAndSingleKeys) {
    TerminalRun run;
    PtySession& s = *run;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitFor("(Y/n) "));
    EXPECT_NE(s.output().find("\x1b[31m"), std::string::npos) << "console text is red";
    s.type("y\r");
    ASSERT_TRUE(s.waitFor("(y/N) "));
    s.type("n\r");
    ASSERT_TRUE(s.waitFor("(MM/DD/YYYY) ["));
    // Typing mistakes mended with the erase key.
    s.type("12/2x" + erase(s) + "5/1987\r");
    ASSERT_TRUE(s.waitFor("Enter the RA of the field center [ 0.00] "));
    s.type("7.59" + erase(s) + erase(s) + "5\r");
    ASSERT_TRUE(s.waitFor("Enter the DEC of the field center [  0.0] "));
    s.type("\r");
    ASSERT_TRUE(s.waitFor("in degrees [  90] "));
    s.type("\r");
    // The map is up; N without Enter asks for the next one.
    ASSERT_TRUE(s.waitForKeyMode());
    ASSERT_TRUE(s.pressUntilShown("z", "") && s.pressUntilShown("N", "Date for planet display (MM/DD/YYYY) [12/25/1987]: "));
    EXPECT_EQ(s.output().find("zN"), std::string::npos) << "keys are not echoed";
    EXPECT_EQ(s.output().find("NN"), std::string::npos) << "keys are not echoed";
    s.type("\r\r\r\r");
    ASSERT_TRUE(s.waitFor("Enter the RA of the field center [ 7.50] "));
    ASSERT_TRUE(s.waitFor("in degrees [  90] "));
    EXPECT_EQ(s.pressUntilExit("q"), 0);
    EXPECT_TRUE(s.settingsRestored());
    const std::string& out = s.output();
    EXPECT_NE(out.rfind("\x1b[0m"), std::string::npos) << "colours reset at the end";
    EXPECT_GT(out.rfind("\x1b[?25h"), out.rfind("in degrees [  90] ")) << "cursor shown at the end";
}

TEST(TerminalConsole, CtrlCAtAPromptRestoresTheTerminal) {
    TerminalRun run;
    PtySession& s = *run;
    ASSERT_TRUE(s.waitFor("(Y/n) "));
    s.type("y\r\r");
    ASSERT_TRUE(s.waitFor("(MM/DD/YYYY) ["));
    s.type("\x03");
    EXPECT_EQ(s.waitExit(), 128 + SIGINT);
    EXPECT_TRUE(s.settingsRestored());
    EXPECT_NE(s.output().rfind("\x1b[0m"), std::string::npos);
}

TEST(TerminalConsole, CtrlCInTheKeyWaitAndSignalsRestoreTheTerminal) {
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        TerminalRun run;
        PtySession& s = *run;
        ASSERT_TRUE(reachKeyWait(s));
        // In the key wait the terminal is in single-key mode: the signal must undo it.
        if (signalNumber == SIGINT) s.type("\x03");
        else kill(s.pid(), signalNumber);
        EXPECT_EQ(s.waitExit(), 128 + signalNumber) << signalNumber;
        EXPECT_TRUE(s.settingsRestored()) << signalNumber;
    }
}

TEST(TerminalConsole, EndOfInputAtAPromptEndsLikeQ) {
    TerminalRun run;
    PtySession& s = *run;
    ASSERT_TRUE(s.waitFor("(Y/n) "));
    s.type("\x04");  // Ctrl-D on an empty line
    EXPECT_EQ(s.waitExit(), 0);
    EXPECT_TRUE(s.settingsRestored());
}

TEST(TerminalConsole, FunctionKeysInTheKeyWaitAreIgnoredAsOneKey) {
    TerminalRun run;
    PtySession& s = *run;
    ASSERT_TRUE(reachKeyWait(s));
    // F2, F4, cursor up and Alt-q: none of their bytes is a Q or an N.
    s.type("\x1bOQ\x1b[1;5S\x1b[A\x1bq");
    EXPECT_EQ(s.waitExit(500), -1) << "still waiting for N or Q";
    EXPECT_EQ(s.pressUntilExit("Q"), 0);
}

TEST(TerminalConsole, AnswersTypedAheadAtStartUpAreKept) {
    TerminalRun run;
    PtySession& s = *run;
    s.type("n\ry\r3/5/1988\r");  // typed before the banner has even appeared
    ASSERT_TRUE(s.waitFor("Enter the RA of the field center [ 0.00] "));
    EXPECT_NE(s.output().find("(MM/DD/YYYY) ["), std::string::npos);
    s.type("\r\r\r");
    ASSERT_TRUE(s.waitForKeyMode());
    EXPECT_EQ(s.pressUntilExit("q"), 0);
}

TEST(TerminalConsole, EndOfInputPartWayThroughAnAnswerEndsLikeQ) {
    TerminalRun run;
    PtySession& s = *run;
    ASSERT_TRUE(s.waitFor("(Y/n) "));
    s.type("\r\r");
    ASSERT_TRUE(s.waitFor("(MM/DD/YYYY) ["));
    s.type("12\x04\x04");  // Ctrl-D after part of a line, then on its own
    EXPECT_EQ(s.waitExit(), 0);
    EXPECT_EQ(s.output().find("Enter the RA"), std::string::npos) << "no further prompt";
    EXPECT_TRUE(s.settingsRestored());
}

// Input at a terminal, output to a file: the file gets plain text only, however
// the program ends.
TEST(TerminalConsole, OutputToAFileGetsNoEscapeSequences) {
    for (const std::string ending : {"q", "\x03"}) {
        ScratchFolder folder;
        folder.write("NOCTA.DAT", oneStar);
        const std::string command = std::string("exec '") + NOCTA_BINARY + "' --display=none --no-sound > out.txt";
        PtySession s("/bin/sh", {"-c", command}, folder.path(), {"TERM=xterm"});
        ASSERT_TRUE(s.started());
        s.type("y\rn\r\r\r\r\r");  // read with line editing even when typed ahead
        ASSERT_TRUE(s.waitForKeyMode());
        if (ending == "q") EXPECT_EQ(s.pressUntilExit("q"), 0);
        else {
            s.type(ending);
            EXPECT_EQ(s.waitExit(), 128 + SIGINT);
        }
        EXPECT_TRUE(s.settingsRestored());
        std::ifstream file(folder.file("out.txt"), std::ios::binary);
        const std::string out((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(out.find("Do you want a LINE"), std::string::npos);
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << "ending " << int(ending[0]);
        EXPECT_EQ(out.find('\r'), std::string::npos) << "ending " << int(ending[0]);
    }
}

// Input piped, output at a terminal: Ctrl-C still resets the red text.
TEST(TerminalConsole, PipedInputAtATerminalRestoresTheColourOnCtrlC) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", oneStar);
    const std::string command = std::string("sleep 30 | '") + NOCTA_BINARY + "' --display=none --no-sound";
    PtySession s("/bin/sh", {"-c", command}, folder.path(), {"TERM=xterm"});
    ASSERT_TRUE(s.waitFor("(Y/n) "));
    s.type("\x03");
    EXPECT_NE(s.waitExit(), -1);
    const std::string& out = s.output();
    ASSERT_NE(out.rfind("\x1b[31m"), std::string::npos);
    EXPECT_GT(out.rfind("\x1b[0m"), out.rfind("\x1b[31m")) << "colours reset after Ctrl-C";
}
