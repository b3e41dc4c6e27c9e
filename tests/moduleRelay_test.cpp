// The statically linked program hands a run that needs a module to the
// dynamically linked one: the run comes out exactly as the dynamic program's
// own, whatever the standard streams were at the start; and when the dynamic
// program cannot be started, the module is simply missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/fixtureCatalogues.h"

namespace {
const char answers[] = "y\nn\n3/5/1988\n5.5\n0\n40\nq\n";

// program run through the shell, for redirections a pipe cannot give; a
// display that nobody serves, so that the window module is opened and fails.
ProgramResult runWithWindowAsked(const std::string& program, const ScratchFolder& folder,
                                 const std::string& redirections, const std::string& extraEnvironment = "") {
    std::vector<std::string> environment = {"DISPLAY=:32767", "LD_DEBUG=files"};
    if (!extraEnvironment.empty()) environment.push_back(extraEnvironment);
    return runProgram("/bin/sh", {"-c", "exec \"$0\" --no-sound --display=window --labels " + redirections, program},
                      answers, folder.path(), environment);
}

// The loader's report, which only the dynamic program writes, taken out of
// standard error.
std::string withoutLoaderReport(const std::string& err) {
    std::string kept;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(start, end - start);
        const std::size_t colon = line.find(':');
        const bool report = colon != std::string::npos && colon > 0 &&
                            line.find_first_not_of(" 0123456789") == colon;
        if (!report) kept += line;
        start = end;
    }
    return kept;
}
}  // namespace

TEST(ModuleRelay, AHandedOverRunIsTheDynamicProgramsOwn) {
    if (!NOCTA_STATIC_PROGRAM) GTEST_SKIP() << "the program is linked dynamically";
    for (const char* redirections : {"", "<&-", ">&-", "2>&-", "<&- >&-"}) {
        ScratchFolder folder;
        folder.write("NOCTA.DAT", orionCatalogue);
        const ProgramResult relayed = runWithWindowAsked(NOCTA_BINARY, folder, redirections);
        const ProgramResult own = runWithWindowAsked(NOCTA_DISPLAY_BINARY, folder, redirections);
        EXPECT_EQ(relayed.exitCode, own.exitCode) << redirections;
        EXPECT_EQ(relayed.out, own.out) << redirections;
        EXPECT_EQ(withoutLoaderReport(relayed.err), withoutLoaderReport(own.err)) << redirections;
        // The window module was opened (and found no display) in both.
        if (std::string(redirections).find("2>&-") == std::string::npos) {
            EXPECT_NE(relayed.err.find("libnocta-sdl"), std::string::npos) << redirections;
            EXPECT_NE(relayed.err.find("no window can be opened on DISPLAY=:32767"), std::string::npos)
                << redirections << relayed.err;
        }
    }
}

// Without the dynamic program beside it, or with a copy of the static one in
// its place (which must not start itself over and over), the run goes on as
// with a module that cannot be loaded.
TEST(ModuleRelay, WithoutTheDynamicProgramTheModuleIsMissing) {
    if (!NOCTA_STATIC_PROGRAM) GTEST_SKIP() << "the program is linked dynamically";
    if (std::filesystem::exists(NOCTA_INSTALLED_DISPLAY_BINARY))
        GTEST_SKIP() << "a dynamic program is installed at " << NOCTA_INSTALLED_DISPLAY_BINARY;
    for (const bool copyInItsPlace : {false, true}) {
        ScratchFolder folder;
        folder.write("NOCTA.DAT", orionCatalogue);
        std::filesystem::copy_file(NOCTA_BINARY, folder.file("nocta"));
        if (copyInItsPlace) std::filesystem::copy_file(NOCTA_BINARY, folder.file("nocta-display"));
        const ProgramResult run = runWithWindowAsked(folder.file("nocta"), folder, "");
        EXPECT_EQ(run.exitCode, 1) << copyInItsPlace;
        EXPECT_NE(run.err.find("nocta: no window: its module libnocta-sdl.so cannot be loaded"), std::string::npos)
            << copyInItsPlace << run.err;
    }
}

namespace {
std::string procFile(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// At a terminal, where the picture's module is wanted: the process is the
// dynamic program now, yet it keeps the name it was started as (ps -C nocta,
// pidof and killall find it).
TEST(ModuleRelay, TheHandedOverRunKeepsTheProgramsName) {
    if (!NOCTA_STATIC_PROGRAM) GTEST_SKIP() << "the program is linked dynamically";
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(),
                 {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "TMUX=", "COLORTERM="});
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitFor("(Y/n) ")) << s.output();
    char exe[PATH_MAX] = {};
    const ssize_t length = readlink(("/proc/" + std::to_string(s.pid()) + "/exe").c_str(), exe, sizeof exe - 1);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::filesystem::path(exe).filename(), "nocta-display");
    EXPECT_EQ(procFile(s.pid(), "comm"), "nocta\n");
}

// A marker that this process did not set, left in the environment by anything
// else (or by an older program), is no reason to keep the run from its modules.
TEST(ModuleRelay, AStrayMarkerLeavesTheHandOverAsItIs) {
    if (!NOCTA_STATIC_PROGRAM) GTEST_SKIP() << "the program is linked dynamically";
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    const ProgramResult own = runWithWindowAsked(NOCTA_DISPLAY_BINARY, folder, "");
    for (const char* marker : {"NOCTA_HANDED_OVER=nocta", "NOCTA_HANDED_OVER=1 nocta", "NOCTA_HANDED_OVER="}) {
        const ProgramResult relayed = runWithWindowAsked(NOCTA_BINARY, folder, "", marker);
        EXPECT_EQ(relayed.exitCode, own.exitCode) << marker;
        EXPECT_EQ(relayed.out, own.out) << marker;
        EXPECT_EQ(withoutLoaderReport(relayed.err), withoutLoaderReport(own.err)) << marker;
        EXPECT_NE(relayed.err.find("no window can be opened on DISPLAY=:32767"), std::string::npos)
            << marker << relayed.err;
    }
}

// The run is handed over before it reads a data file: the dynamic program
// reads each once, and a notice about one is given once. NOCTA.DAT is endless
// here, so that looking a star's name up in it, before the display is opened,
// ends with a notice.
TEST(ModuleRelay, AHandedOverRunReadsItsDataFilesOnce) {
    if (!NOCTA_STATIC_PROGRAM) GTEST_SKIP() << "the program is linked dynamically";
    ScratchFolder folder;
    std::filesystem::create_symlink("/dev/zero", folder.file("NOCTA.DAT"));
    const ProgramResult run =
        runProgram(NOCTA_BINARY, {"--no-sound", "--display=window", "--center=Betelgeuse"}, answers,
                   folder.path(), {"DISPLAY=:32767", "LD_DEBUG=files"});
    EXPECT_NE(withoutLoaderReport(run.err), run.err) << "handed over";
    const std::string notice = "stopped reading NOCTA.DAT after 16 MiB";
    const std::size_t first = run.err.find(notice);
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(notice, first + 1), std::string::npos) << run.err;
}

// Only a run that opens a module is handed over, told by the dynamic loader's
// report (LD_DEBUG), which the static program has none of. Piped runs here; at
// a terminal below.
TEST(ModuleRelay, OnlyARunThatOpensAModuleIsHandedOver) {
    if (!NOCTA_STATIC_PROGRAM) GTEST_SKIP() << "the program is linked dynamically";
    struct Case {
        std::vector<std::string> arguments;
        const char* display;
        bool handedOver;
    };
    const Case cases[] = {
        {{"--display=window"}, "DISPLAY=:32767", true},
        {{"--display=window"}, "DISPLAY=", false},          // no server to open a window on
        {{"--display=terminal"}, "DISPLAY=:32767", false},  // output is not a terminal
        {{}, "DISPLAY=:32767", false},                      // answers from a script: no display, no tones
        {{"--display=none"}, "DISPLAY=:32767", false},
        {{"--display=window", "--help"}, "DISPLAY=:32767", false},
        {{"--display=window", "--bogus"}, "DISPLAY=:32767", false},
    };
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        const ProgramResult run = runProgram(NOCTA_BINARY, arguments, answers, folder.path(),
                                             {c.display, "WAYLAND_DISPLAY=", "LD_DEBUG=files"});
        EXPECT_EQ(withoutLoaderReport(run.err) != run.err, c.handedOver)
            << (arguments.empty() ? "" : arguments[0]) << " " << c.display << "\n" << run.err;
    }
}

TEST(ModuleRelay, AtATerminalOnlyARunThatOpensAModuleIsHandedOver) {
    if (!NOCTA_STATIC_PROGRAM) GTEST_SKIP() << "the program is linked dynamically";
    struct Case {
        std::vector<std::string> arguments;
        const char* term;
        bool handedOver;
    };
    const Case cases[] = {
        {{"--display=none", "--no-sound"}, "TERM=xterm-256color", false},
        {{"--display=none"}, "TERM=xterm-256color", true},  // the tones
        {{"--no-sound"}, "TERM=dumb", false},  // no server named, and no picture on a dumb terminal
    };
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    for (const Case& c : cases) {
        PtySession s(NOCTA_BINARY, c.arguments, folder.path(),
                     {c.term, "LC_ALL=C.UTF-8", "TMUX=", "COLORTERM=", "DISPLAY=", "WAYLAND_DISPLAY="});
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.waitFor("(Y/n) ")) << s.output();
        char exe[PATH_MAX] = {};
        const ssize_t length = readlink(("/proc/" + std::to_string(s.pid()) + "/exe").c_str(), exe, sizeof exe - 1);
        ASSERT_GT(length, 0);
        EXPECT_EQ(std::filesystem::path(exe).filename() == "nocta-display", c.handedOver)
            << c.arguments[0] << " " << c.term << ": " << exe;
    }
}
