// A catalogue that never ends or is huge cannot hold up the start: reading
// stops after a generous limit with one line on standard error, and the stars
// read until then are kept. The banner is shown before the file is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PtySession.h"
#include "RunProgram.h"
#include "fixtureCatalogues.h"
#include "windowXvfb.h"

namespace {
const char noMap[] = "y\nn\n";
const std::string limitLine = "nocta: stopped reading NOCTA.DAT after 16 MiB; the stars up to there are loaded\n";

// True once process pid holds the file at path open, waiting up to 10 s.
bool heldOpenBy(pid_t pid, const std::string& path) {
    const std::string file = std::filesystem::canonical(path).string();
    for (int i = 0; i < 10000; ++i) {
        std::error_code ignored;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
            if (std::filesystem::read_symlink(fd.path(), ignored) == file) return true;
        }
        usleep(1000);
    }
    return false;
}

std::string loadedLine(const std::string& transcript) {
    const auto at = transcript.find("Data for ");
    return at == std::string::npos ? "" : transcript.substr(at, transcript.find('\n', at) - at);
}
}  // namespace

TEST(BoundedCatalogue, EndlessOrHugeFilesStopAtTheLimit) {
    struct Case {
        const char* what;
        void (*make)(const ScratchFolder&);
        const char* loaded;
        bool limited;
    };
    const Case cases[] = {
        {"the fixture", [](const ScratchFolder& f) { f.write("NOCTA.DAT", orionCatalogue); },
         "Data for 8 stars loaded.", false},
        // One line that the limit cuts: the start of a line is no star.
        {"a link to /dev/zero",
         [](const ScratchFolder& f) { std::filesystem::create_symlink("/dev/zero", f.file("NOCTA.DAT")); },
         "Data for 0 stars loaded.", true},
        // Stars, then a 3 GB hole: the stars stay, the hole is a line cut short.
        {"a huge sparse file",
         [](const ScratchFolder& f) {
             f.write("NOCTA.DAT", orionCatalogue);
             truncate(f.file("NOCTA.DAT").c_str(), 3LL << 30);
         },
         "Data for 8 stars loaded.", true},
        // Comments up to just before the limit, then a star line across it.
        {"a star line across the limit",
         [](const ScratchFolder& f) {
             const std::string comment = "* padding\r\n";
             std::string content;
             while (content.size() + comment.size() <= (16u << 20) - 10) content += comment;
             content.resize((16u << 20) - 10, '*');
             f.write("NOCTA.DAT", content + "\r\nalf CMa06451-1643 -1.4  0.00\r\n");
         },
         "Data for 0 stars loaded.", true},
        // Just below the limit, everything is read.
        {"a file of 16 MiB",
         [](const ScratchFolder& f) {
             const std::string line = "alf CMa06451-1643 -1.4  0.00\r\n";
             std::string content;
             while (content.size() + line.size() <= (16u << 20)) content += line;
             content.resize(16u << 20, '*');
             f.write("NOCTA.DAT", content);
         },
         "Data for 1991 stars loaded.", false},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        c.make(folder);
        const ProgramResult run = runProgram(NOCTA_BINARY, {"--display=none", "--no-sound"}, noMap, folder.path());
        EXPECT_EQ(run.exitCode, 0) << c.what;
        EXPECT_EQ(loadedLine(run.out), c.loaded) << c.what;
        EXPECT_EQ(run.err, c.limited ? limitLine : "") << c.what;
        EXPECT_NE(run.out.find("Do you want a BEEP"), std::string::npos) << c.what << ": the dialogue goes on";
    }
}

// The files beside the catalogue: the limit line names the file and what it
// holds, once a run however often the file is read; a file that opens but holds
// no usable line (which shadows the installed one) is named in the one error line.
TEST(BoundedCatalogue, DataFilesBesideTheCatalogueSayWhatWasWrong) {
    const auto endless = [](const ScratchFolder& f, const char* name) {
        std::filesystem::create_symlink("/dev/zero", f.file(name));
    };
    const auto junk = [](const ScratchFolder& f, const char* name) { f.write(name, "junk\nOri 5 x 20 Orion\n* note\n"); };
    // The deep-sky objects, looked in when the constellations are not there,
    // offer a near name of their own.
    const std::string noOrion =
        "nocta: --center: no object called \"Orion\"; did you mean Orion B? (names unavailable: CONSTELLATIONS.DAT: ";
    const std::string noFigures = "nocta: --figures: cannot read the constellation figures: FIGURES.DAT: no usable line\n";
    struct Case {
        const char* what;
        const char* file;
        void (*make)(const ScratchFolder&, const char*);
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {"constellations endless", "CONSTELLATIONS.DAT", endless, {"--center=Orion"}, 2,
         "nocta: stopped reading CONSTELLATIONS.DAT after 16 MiB; the constellations up to there are loaded\n" + noOrion +
             "no usable line)\n"},
        {"constellations of junk", "CONSTELLATIONS.DAT", junk, {"--center=Orion"}, 2, noOrion + "no usable line)\n"},
        {"figures endless", "FIGURES.DAT", endless, {"--ra=5.5", "--dec=0", "--figures"}, 1,
         "nocta: stopped reading FIGURES.DAT after 16 MiB; the figures up to there are loaded\n" + noFigures},
        {"figures of junk", "FIGURES.DAT", junk, {"--ra=5.5", "--dec=0", "--figures"}, 1, noFigures},
        // Read for the name, the stars and the labels: said once.
        {"catalogue endless, read three times", "NOCTA.DAT", endless, {"--center=Orion", "--labels"}, 0, limitLine},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        for (const char* file : {"NOCTA.DAT", "CONSTELLATIONS.DAT"}) {
            if (std::string(file) != c.file) {
                std::filesystem::copy_file(std::string(NOCTA_SOURCE_DIR) + "/" + file, folder.file(file));
            }
        }
        c.make(folder, c.file);
        std::vector<std::string> arguments = {"--display=none", "--no-sound"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramResult run = runProgram(NOCTA_BINARY, arguments, noMap, folder.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
        EXPECT_EQ(run.err, c.err) << c.what;
    }
}

// A catalogue that is slow to arrive (here a FIFO whose writer waits): the
// banner and the loading line are out before the stars are read.
TEST(BoundedCatalogue, BannerIsShownBeforeTheCatalogueIsRead) {
    ScratchFolder folder;
    ASSERT_EQ(mkfifo(folder.file("NOCTA.DAT").c_str(), 0600), 0);
    const int writer = ::open(folder.file("NOCTA.DAT").c_str(), O_RDWR | O_CLOEXEC);  // a writer, not yet writing
    ASSERT_GE(writer, 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int input = ::open("/dev/null", O_RDONLY);
        dup2(input, 0);
        dup2(out[1], 1);
        close(out[0]);
        if (chdir(folder.path().c_str()) != 0) _exit(127);
        execl(NOCTA_BINARY, NOCTA_BINARY, "--display=none", "--no-sound", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string shown;
    pollfd ready{out[0], POLLIN, 0};
    while (shown.find("Loading Star Data into Memory.\n") == std::string::npos && poll(&ready, 1, 10000) > 0) {
        char chunk[4096];
        const ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n <= 0) break;
        shown.append(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_NE(shown.find("NOCTA for the IBM/PC w/ EGA."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Loading Star Data into Memory.\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("stars loaded"), std::string::npos) << "the stars come after";
    // The data go in only once the program holds the FIFO open, or they would
    // be dropped with the last descriptor on it.
    EXPECT_TRUE(heldOpenBy(pid, folder.file("NOCTA.DAT")));
    ASSERT_EQ(write(writer, orionCatalogue, sizeof orionCatalogue - 1), static_cast<ssize_t>(sizeof orionCatalogue - 1));
    close(writer);
    char chunk[4096];
    ssize_t n;
    while ((n = read(out[0], chunk, sizeof chunk)) > 0) shown.append(chunk, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(shown.find("Data for 8 stars loaded."), std::string::npos) << shown.substr(shown.find("Loading"));
}

// The same at a terminal, for the displays that show the maps there or in a
// window, which read the stars' names as well: the banner and the loading line
// are on the screen while the catalogue has given nothing yet.
TEST(BoundedCatalogue, BannerIsShownBeforeTheCatalogueIsReadInEveryDisplay) {
    std::unique_ptr<XvfbServer> server;
    if (toolInstalled("Xvfb")) server = std::make_unique<XvfbServer>();
    struct Case {
        const char* display;
        bool needsServer;
    };
    for (const Case& c : {Case{"--display=terminal", false}, Case{"--display=window", true}}) {
        SCOPED_TRACE(c.display);
        if (c.needsServer && (server == nullptr || server->display().empty())) continue;  // no X server here
        ScratchFolder folder;
        ASSERT_EQ(mkfifo(folder.file("NOCTA.DAT").c_str(), 0600), 0);
        const int writer = ::open(folder.file("NOCTA.DAT").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        std::vector<std::string> environment = {"TERM=xterm-256color", withoutLeakCheck()};
        environment.push_back("DISPLAY=" + (c.needsServer ? server->display() : std::string()));
        PtySession session(NOCTA_BINARY, {c.display, "--no-sound"}, folder.path(), environment);
        ASSERT_TRUE(session.started());
        EXPECT_TRUE(session.waitFor("Loading Star Data into Memory.")) << session.output();
        EXPECT_NE(session.output().find("NOCTA for the IBM/PC w/ EGA."), std::string::npos);
        EXPECT_EQ(session.output().find("stars loaded"), std::string::npos) << "the stars come after";
        EXPECT_TRUE(heldOpenBy(session.pid(), folder.file("NOCTA.DAT")));
        ASSERT_EQ(write(writer, orionCatalogue, sizeof orionCatalogue - 1),
                  static_cast<ssize_t>(sizeof orionCatalogue - 1));
        close(writer);
        EXPECT_TRUE(session.waitFor("Data for 8 stars loaded.")) << session.output();
        EXPECT_TRUE(session.waitFor("(Y/n)"));
        session.type("\x04");  // the end of input: the program ends as on Q
        EXPECT_EQ(session.waitExit(), 0) << session.output();
    }
}
