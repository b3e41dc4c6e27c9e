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
                             "share/nocta/FIGURES.DAT", "share/nocta/MOTIONS.DAT", "share/nocta/PLACES.DAT",
                             "share/nocta/PLACES-LICENSE", "share/man/man1/nocta.1.gz"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix.file(file))) << file;
    }
    ScratchFolder elsewhere;
    const ProgramResult run = runProgram(prefix.file("bin/nocta"), {"--display=none"}, "y\nn\n\n\n\n\nq\n", elsewhere.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Data for 1991 stars loaded."), std::string::npos) << run.out;

    // A window asked for: the installed program reaches the installed window
    // module (through the installed dynamic program, beside a static one), which
    // then finds no display server.
    if (NOCTA_STATIC_PROGRAM) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix.file("libexec/nocta-display")));
    }
    const ProgramResult window = runProgram(prefix.file("bin/nocta"), {"--display=window", "--no-sound"},
                                            "y\nn\n\n\n\n\nq\n", elsewhere.path(),
                                            {"DISPLAY=:32767", withoutLeakCheck()});
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_NE(window.err.find("no window can be opened on DISPLAY=:32767"), std::string::npos) << window.err;
}

// Only the program in its build folder reads the data in the source tree: a copy
// installed without its data, or put anywhere else, finds no catalogue there.
TEST(Install, OnlyTheProgramInItsBuildFolderReadsTheSourceTree) {
    if (std::filesystem::exists(std::string(NOCTA_INSTALLED_DATA_DIR) + "/NOCTA.DAT")) {
        GTEST_SKIP() << "a catalogue is installed at " << NOCTA_INSTALLED_DATA_DIR;
    }
    ScratchFolder prefix;
    const ProgramResult install =
        runProgram(NOCTA_CMAKE, {"--install", NOCTA_BUILD_DIR, "--prefix", prefix.path()}, "");
    ASSERT_EQ(install.exitCode, 0) << install.err;
    for (const char* file : {"NOCTA.DAT", "CONSTELLATIONS.DAT", "FIGURES.DAT"}) {
        std::filesystem::remove(prefix.file(std::string("share/nocta/") + file));
    }
    ScratchFolder copy;
    std::filesystem::copy_file(NOCTA_BINARY, copy.file("nocta"));
    std::filesystem::permissions(copy.file("nocta"), std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);

    const struct {
        std::string program;
        bool findsCatalogue;
    } cases[] = {
        {NOCTA_BINARY, true},
        {prefix.file("bin/nocta"), false},
        {copy.file("nocta"), false},
    };
    ScratchFolder elsewhere;
    for (const auto& c : cases) {
        const ProgramResult run = runProgram(c.program, {"--display=none", "--center=Orion"}, "", elsewhere.path());
        EXPECT_EQ(run.exitCode, c.findsCatalogue ? 0 : 2) << c.program << "\n" << run.err;
        EXPECT_EQ(run.out.find("Data for 1991 stars loaded.") != std::string::npos, c.findsCatalogue) << c.program;
        EXPECT_EQ(run.err.find("CONSTELLATIONS.DAT: No such file or directory; NOCTA.DAT: No such file or directory") !=
                      std::string::npos,
                  !c.findsCatalogue)
            << c.program << "\n" << run.err;
    }
}
