/*
 * Passes once consoleHelpers.h compiles and the test program links and runs.
 */
#include <gtest/gtest.h>

#include "display/consoleHelpers.h"

TEST(Build, Links) { SUCCEED(); }
