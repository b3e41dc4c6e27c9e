// The installation: every file in its place, and the installed program finding
// its catalogue from anywhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/RunProgram.h"

TEST(Install, PutsEachFileInPlaceAndTheProgramFindsItsCatalogue) {
    ScratchFolder prefix;
    const ProgramResult install =
        runProgram(NOCTA_CMAKE, {"--install", NOCTA_BUILD_DIR, "--prefix", prefix.path()}, "");
    ASSERT_EQ(install.exitCode, 0) << install.err;
    for (const char* file : {"bin/nocta", "share/nocta/NOCTA.DAT", "share/nocta/CONSTELLATIONS.DAT",
                             "share/nocta/FIGURES.DAT", "share/man/man1/nocta.1.gz"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix.file(file))) << file;
    }
    ScratchFolder elsewhere;
    const ProgramResult run = runProgram(prefix.file("bin/nocta"), {"--display=none"}, "y\nn\n\n\n\n\nq\n", elsewhere.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Data for 1991 stars loaded."), std::string::npos) << run.out;
}
