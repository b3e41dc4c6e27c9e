// Whatever stands at a map's name, a save never writes through it, never hangs
// on it and never leaves a half-written map or a temporary file behind; the
// exit status says whether every map was saved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "fixtureCatalogues.h"
#include "platform/files/safeFile.h"
#include "tests/readPng.h"

namespace fs = std::filesystem;

namespace {
const char oneMap[] = "y\nn\n3/5/1988\n5.5\n0\n40\nq\n";
const std::string oldMap = "the map of an earlier run";
const std::string othersFile = "someone else's file";

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names in folder other than the ones expected: a stray temporary file shows here.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool isDecodableMap(const std::string& path) {
    PngImage image;
    std::string error;
    return readPng(path, image, error) && image.width == 640 && image.height == 350 && image.hasPhys;
}

enum class Left { newMap, oldMap, link, danglingLink, fifo, folder };

struct TargetCase {
    const char* what;
    void (*plant)(const ScratchFolder&);  // puts something at maps/map-001.png
    int exitCode;
    Left left;            // what maps/map-001.png is afterwards
    const char* message;  // part of the one message line, or "" for none
};

const TargetCase targetCases[] = {
    {"nothing there", [](const ScratchFolder&) {}, 0, Left::newMap, ""},
    {"an earlier map", [](const ScratchFolder& f) { f.write("maps/map-001.png", oldMap); }, 0, Left::newMap, ""},
    {"a link to another file",
     [](const ScratchFolder& f) { fs::create_symlink(f.file("others"), f.file("maps/map-001.png")); }, 1, Left::link,
     "symbolic link"},
    {"a dangling link",
     [](const ScratchFolder& f) { fs::create_symlink(f.file("created"), f.file("maps/map-001.png")); }, 1,
     Left::danglingLink, "symbolic link"},
    {"a FIFO", [](const ScratchFolder& f) { mkfifo(f.file("maps/map-001.png").c_str(), 0600); }, 1, Left::fifo,
     "not a regular file"},
    {"a folder", [](const ScratchFolder& f) { fs::create_directory(f.file("maps/map-001.png")); }, 1, Left::folder,
     "it is a folder"},
    {"a read-only map",
     [](const ScratchFolder& f) {
         f.write("maps/map-001.png", oldMap);
         chmod(f.file("maps/map-001.png").c_str(), 0444);
     },
     1, Left::oldMap, "read-only"},
};

void expectLeft(const ScratchFolder& folder, Left left, const char* what) {
    const std::string map = folder.file("maps/map-001.png");
    struct stat info{};
    ASSERT_EQ(lstat(map.c_str(), &info), 0) << what;
    switch (left) {
        case Left::newMap: EXPECT_TRUE(S_ISREG(info.st_mode) && isDecodableMap(map)) << what; break;
        case Left::oldMap: EXPECT_EQ(contentOf(map), oldMap) << what; break;
        case Left::link:
        case Left::danglingLink: EXPECT_TRUE(S_ISLNK(info.st_mode)) << what; break;
        case Left::fifo: EXPECT_TRUE(S_ISFIFO(info.st_mode)) << what; break;
        case Left::folder: EXPECT_TRUE(S_ISDIR(info.st_mode)) << what; break;
    }
    EXPECT_EQ(contentOf(folder.file("others")), othersFile) << what << ": the file a link points to is untouched";
    EXPECT_FALSE(fs::exists(folder.file("created"))) << what << ": a dangling link's target is not created";
    EXPECT_EQ(namesIn(folder.file("maps")), std::vector<std::string>{"map-001.png"}) << what << ": nothing else left";
}

// The transcript of a run that saved its map, to compare the others with.
std::string savedRunTranscript() {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    return runProgram(NOCTA_BINARY, {"--display=none", "--no-sound", "--save-maps=maps"}, oneMap, folder.path()).out;
}
}  // namespace

TEST(SaveTargets, WhatIsLeftAndTheExitStatus) {
    const std::string transcript = savedRunTranscript();
    for (const TargetCase& c : targetCases) {
        ScratchFolder folder;
        folder.write("NOCTA.DAT", orionCatalogue);
        folder.write("others", othersFile);
        fs::create_directory(folder.file("maps"));
        c.plant(folder);
        const ProgramResult run =
            runProgram(NOCTA_BINARY, {"--display=none", "--no-sound", "--save-maps=maps"}, oneMap, folder.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(run.out, transcript) << c.what << ": the dialogue is the same";
        if (*c.message == '\0') {
            EXPECT_EQ(run.err, "") << c.what;
        } else {
            EXPECT_EQ(run.err.rfind("nocta: could not save the map as maps/map-001.png: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.what;
        }
        expectLeft(folder, c.left, c.what);
    }
}

// A write that fails part way (the file-size limit of `ulimit -f`, a full
// disk) keeps the earlier map whole and removes the temporary file.
TEST(SaveTargets, FailedWriteKeepsTheEarlierMap) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    folder.write("others", othersFile);
    fs::create_directory(folder.file("maps"));
    folder.write("maps/map-001.png", oldMap);
    const std::string command = "ulimit -f 1 && exec \"$0\" --display=none --no-sound --save-maps=maps";
    const ProgramResult run = runProgram("/bin/sh", {"-c", command, NOCTA_BINARY}, oneMap, folder.path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, savedRunTranscript());
    EXPECT_EQ(run.err, "nocta: could not save the map as maps/map-001.png: " + std::string(std::strerror(EFBIG)) + "\n");
    expectLeft(folder, Left::oldMap, "file-size limit");
}

TEST(SaveTargets, FullDiskKeepsTheEarlierMap) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    folder.write("others", othersFile);
    fs::create_directory(folder.file("maps"));
    const std::string maps = folder.file("maps");
    if (mount("tmpfs", maps.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") != 0)
        GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    folder.write("maps/map-001.png", oldMap);
    {
        // Fill what is left of the disk.
        std::ofstream filler(folder.file("maps/filler"), std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 8 && filler; ++i) filler << block << std::flush;
    }
    const ProgramResult run =
        runProgram(NOCTA_BINARY, {"--display=none", "--no-sound", "--save-maps=maps"}, oneMap, folder.path());
    const std::string left = contentOf(folder.file("maps/map-001.png"));
    const std::vector<std::string> names = namesIn(maps);
    umount2(maps.c_str(), MNT_DETACH);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "nocta: could not save the map as maps/map-001.png: " + std::string(std::strerror(ENOSPC)) + "\n");
    EXPECT_EQ(left, oldMap);
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "map-001.png"}));
}

// A map too large for the memory the run may have (`ulimit -v`; under
// AddressSanitizer, whose shadow memory no such limit leaves room for, its own
// largest allocation) is reported as any failed save: the batch goes on, its
// vector charts are saved, the status is 1, and nothing leaks (the sanitizer
// build checks for leaks at the end of every run).
TEST(SaveTargets, AMapTooLargeForTheMemoryIsAFailedSave) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool sanitized = true;
#elif defined(__has_feature)
    constexpr bool sanitized = __has_feature(address_sanitizer);
#else
    constexpr bool sanitized = false;
#endif
    const char twoMaps[] = "y\nn\n3/5/1988\n5.5\n0\n40\nn\n\n\n\n90\nq\n";
    const std::string transcript = [&] {
        ScratchFolder folder;
        folder.write("NOCTA.DAT", orionCatalogue);
        return runProgram(NOCTA_BINARY, {"--display=none", "--no-sound"}, twoMaps, folder.path()).out;
    }();
    const std::string noMemory = "nocta: could not save the map as maps/map-001.png: out of memory\n"
                                 "nocta: could not save the map as maps/map-002.png: out of memory\n";
    struct Case {
        const char* scale;  // "" for the exact screen
        bool pngSaved;
    };
    // About 3 MB run the program; a map of scale 8 takes some 30 MB more
    // (5120 x 3840 pixels and its PNG), one of scale 4 a quarter of that.
    const Case cases[] = {{"", true}, {"--save-scale=1", true}, {"--save-scale=4", true}, {"--save-scale=8", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.scale != '\0' ? c.scale : "the exact screen");
        ScratchFolder folder;
        folder.write("NOCTA.DAT", orionCatalogue);
        std::string command = "exec \"$0\" --display=none --no-sound --save-maps=maps --save-svg " + std::string(c.scale);
        std::vector<std::string> environment;
        if (sanitized) {
            const char* options = std::getenv("ASAN_OPTIONS");
            environment.push_back(std::string("ASAN_OPTIONS=") + (options != nullptr ? options : "") +
                                  ":allocator_may_return_null=1:max_allocation_size_mb=16");
        } else {
            command = "ulimit -v 24000 && " + command;
        }
        const ProgramResult run = runProgram("/bin/sh", {"-c", command, NOCTA_BINARY}, twoMaps, folder.path(), environment);
        EXPECT_EQ(run.exitCode, c.pngSaved ? 0 : 1) << run.err;
        // Less the sanitizer's own word on each allocation it refused.
        std::string err;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("WARNING: AddressSanitizer failed to allocate") == std::string::npos) err += line + "\n";
        }
        EXPECT_EQ(err, c.pngSaved ? "" : noMemory);
        EXPECT_EQ(run.out, transcript) << "the dialogue goes on to the end";
        for (const char* name : {"map-001", "map-002"}) {
            EXPECT_EQ(fs::exists(folder.file(std::string("maps/") + name + ".png")), c.pngSaved) << name;
            EXPECT_TRUE(fs::exists(folder.file(std::string("maps/") + name + ".svg"))) << name;
        }
    }
}

// A terminating signal while a file is being written ends the program only
// once the name holds the old file or the whole new one, with no temporary
// file left. The write is long enough for the signal to land inside it most
// times; a try in which the write ended first is checked too and made again.
TEST(SaveTargets, SignalDuringTheWriteLeavesAWholeFile) {
    ScratchFolder folder;
    folder.write("target", oldMap);
    const std::vector<unsigned char> data(16u << 20, 'n');
    constexpr int tries = 20;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        bool caught = false;  // the signal came while the write was under way
        for (int attempt = 0; attempt < tries && !caught; ++attempt) {
            const pid_t child = fork();
            if (child == 0) {
                std::string error;
                replaceFile(folder.path().c_str(), "target", data.data(), data.size(), error);
                _exit(3);  // only when no signal came
            }
            // Watch for the temporary file, then interrupt.
            int status = 0;
            bool seen = false;
            bool ended = false;
            while (!seen && !ended) {
                seen = namesIn(folder.path()).size() == 2;
                ended = !seen && waitpid(child, &status, WNOHANG) == child;
            }
            if (seen) {
                kill(child, signalNumber);
                waitpid(child, &status, 0);
                // It may have finished and be on its way out by the time the
                // signal is sent; else it ends by the signal.
                caught = WIFSIGNALED(status);
                EXPECT_TRUE(caught ? WTERMSIG(status) == signalNumber : WEXITSTATUS(status) == 3) << signalNumber;
            }
            const std::string left = contentOf(folder.file("target"));
            EXPECT_TRUE(left == oldMap || left.size() == data.size()) << signalNumber << ": " << left.size() << " bytes";
            EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"target"}) << signalNumber;
        }
        EXPECT_TRUE(caught) << "in " << tries << " tries, no write was still under way when the signal came";
    }
}
