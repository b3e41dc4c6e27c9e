// Ctrl-Z at the key wait, under a shell with job control as a person has it.
#include <gtest/gtest.h>

#include <string>

#include "tests/PtySession.h"
#include "tests/RunProgram.h"

TEST(TerminalSuspend, ShellGetsTheTerminalAndResumeRetakesIt) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", "alf CMa06451-1643 -1.4  0.00\r\n");
    PtySession shell("/bin/bash", {"--norc", "--noprofile", "-i"}, folder.path(), {"TERM=xterm", "PS1=$ "});
    ASSERT_TRUE(shell.started());
    ASSERT_TRUE(shell.waitFor("$ "));
    shell.type(std::string(NOCTA_BINARY) + " --display=none --no-sound\r");
    ASSERT_TRUE(shell.waitFor("(Y/n) "));
    shell.type("\r\r\r\r\r\r");
    ASSERT_TRUE(shell.waitFor("in degrees [  90] "));
    ASSERT_TRUE(shell.waitForKeyMode());
    shell.type("\x1a");  // Ctrl-Z
    ASSERT_TRUE(shell.waitFor("Stopped"));
    shell.type("stty -a | grep -o -- '-\\?icanon'\r");
    ASSERT_TRUE(shell.waitFor("icanon\r\n"));
    EXPECT_EQ(shell.output().find("-icanon\r\n"), std::string::npos) << "the shell sees line mode";
    ASSERT_TRUE(shell.waitFor("$ "));
    shell.type("fg\r");
    ASSERT_TRUE(shell.waitFor("--display=none --no-sound\r\n")) << "the shell resumes the program";
    ASSERT_TRUE(shell.waitForKeyMode()) << "single keys again after resuming";
    shell.type("q");  // no Enter: a single key ends it
    ASSERT_TRUE(shell.waitFor("$ "));
    shell.type("echo status=$?\r");
    EXPECT_TRUE(shell.waitFor("status=0"));
    shell.type("exit\r");
    shell.waitExit();
}
