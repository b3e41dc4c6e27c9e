#include <gtest/gtest.h>

#include "tests/PtySession.h"

TEST(Pty, RunsTheProgram) {
    PtySession session(NOCTA_BINARY, {"--version"}, "");
    ASSERT_TRUE(session.started());
    EXPECT_TRUE(session.waitFor("nocta "));
    EXPECT_EQ(session.waitExit(), 0);
}
