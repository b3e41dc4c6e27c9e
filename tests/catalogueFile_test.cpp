// The catalogue on disk: where it is looked for, what happens when it cannot be
// opened, the fixture files of every line-end style, and the bundled NOCTA.DAT.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "catalogue/colourClass.h"
#include "driver/loadStars.h"
#include "catalogue/starLine.h"
#include "platform/files/diskCatalogue.h"
#include "tests/RunProgram.h"
#include "tests/ScriptedConsole.h"

namespace {
const std::string fixtures = std::string(NOCTA_TEST_DATA) + "/catalogue";

struct DiskLoad {
    std::unique_ptr<BodyTable> bodies = std::make_unique<BodyTable>();
    ScriptedConsole console;
};

std::unique_ptr<DiskLoad> loadFrom(std::vector<std::string> folders, const char* name = "NOCTA.DAT",
                                   int waitMs = catalogueWaitMs) {
    auto loaded = std::make_unique<DiskLoad>();
    const auto file = makeDataFile(std::move(folders), waitMs);
    loadStars(*loaded->bodies, name, *file, loaded->console);
    return loaded;
}

std::string loadMessage(const std::string& middle) { return "\n\nLoading Star Data into Memory.\n" + middle + "\n"; }

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(DataFile, FixturesOfEveryLineEndLoadTheSameStars) {
    const auto reference = loadFrom({fixtures}, "stars-crlf.dat");
    ASSERT_EQ(reference->console.transcript, loadMessage("Data for 3 stars loaded.\n"));
    const BodyTable& r = *reference->bodies;
    for (const char* name : {"stars-lf.dat", "stars-cr.dat", "stars-no-final-end.dat"}) {
        SCOPED_TRACE(name);
        const auto other = loadFrom({fixtures}, name);
        EXPECT_EQ(other->console.transcript, reference->console.transcript);
        for (int slot = firstStarSlot; slot <= r.lastSlot; ++slot) {
            EXPECT_EQ(other->bodies->ra[slot], r.ra[slot]);
            EXPECT_EQ(other->bodies->dec[slot], r.dec[slot]);
            EXPECT_EQ(other->bodies->magnitude[slot], r.magnitude[slot]);
            EXPECT_EQ(other->bodies->colour[slot], r.colour[slot]);
        }
    }
    const auto commentsOnly = loadFrom({fixtures}, "comments-only.dat");
    EXPECT_EQ(commentsOnly->console.transcript, loadMessage("Data for 0 stars loaded.\n"));
    EXPECT_EQ(commentsOnly->bodies->lastSlot, 9);

    // The Ctrl-Z stands after the second star: that line still counts, the
    // third star is never read.
    const auto stopped = loadFrom({fixtures}, "ctrl-z.dat");
    EXPECT_EQ(stopped->console.transcript, loadMessage("Data for 2 stars loaded.\n"));
    EXPECT_EQ(stopped->bodies->ra[11], r.ra[11]);
}

TEST(DataFile, LooksInEachFolderInTurn) {
    ScratchFolder first, second;
    second.write("NOCTA.DAT", "alf CMa06451-1643 -1.4  0.01\r\n");
    const auto fallback = loadFrom({first.path(), second.path()});
    EXPECT_EQ(fallback->console.transcript, loadMessage("Data for 1 stars loaded.\n"));

    first.write("NOCTA.DAT", "\r\n\r\n");
    const auto firstWins = loadFrom({first.path(), second.path()});
    EXPECT_EQ(firstWins->console.transcript, loadMessage("Data for 2 stars loaded.\n"));

    // A name with a folder in it is opened as it is.
    const auto direct = loadFrom({first.path(), second.path()}, (fixtures + "/stars-crlf.dat").c_str());
    EXPECT_EQ(direct->console.transcript, loadMessage("Data for 3 stars loaded.\n"));
}

// Whatever stands in the way, one line names the file and the reason, the
// count follows, the tone sounds and the program goes on.
TEST(DataFile, CannotOpen) {
    ScratchFolder empty, other;
    const auto missing = loadFrom({empty.path(), other.path()});
    EXPECT_EQ(missing->console.transcript,
              loadMessage("Cannot open NOCTA.DAT: No such file or directory\nData for 0 stars loaded.\n"));
    EXPECT_EQ(missing->bodies->lastSlot, 9);
    EXPECT_EQ(missing->console.toneEvents.size(), 4u);

    // A directory by that name is not skipped over for another copy.
    ScratchFolder withDirectory;
    ASSERT_EQ(mkdir(withDirectory.file("NOCTA.DAT").c_str(), 0755), 0);
    other.write("NOCTA.DAT", "\r\n");
    const auto directory = loadFrom({withDirectory.path(), other.path()});
    EXPECT_EQ(directory->console.transcript,
              loadMessage("Cannot open " + withDirectory.file("NOCTA.DAT") +
                          ": Is a directory\nData for 0 stars loaded.\n"));
    EXPECT_EQ(directory->bodies->lastSlot, 9);
}

TEST(DataFile, UnreadableFile) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", "\r\n");
    ASSERT_EQ(chmod(folder.file("NOCTA.DAT").c_str(), 0), 0);
    if (access(folder.file("NOCTA.DAT").c_str(), R_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
    const auto unreadable = loadFrom({folder.path()});
    EXPECT_EQ(unreadable->console.transcript,
              loadMessage("Cannot open " + folder.file("NOCTA.DAT") +
                          ": Permission denied\nData for 0 stars loaded.\n"));
}

// A FIFO whose writer stops writing: after the wait (shortened here from the
// program's 10 s) the read is given up with one line, and the stars read until
// then stay loaded. A FIFO with no writer at all is an empty file.
TEST(DataFile, AFifoThatGivesNothingIsGivenUp) {
    ScratchFolder folder;
    ASSERT_EQ(mkfifo(folder.file("NOCTA.DAT").c_str(), 0600), 0);
    const auto none = loadFrom({folder.path()}, "NOCTA.DAT", 200);
    EXPECT_EQ(none->console.transcript, loadMessage("Data for 0 stars loaded.\n"));

    const int writer = ::open(folder.file("NOCTA.DAT").c_str(), O_RDWR | O_CLOEXEC);  // a writer, never closed
    ASSERT_GE(writer, 0);
    const std::string twoStars = "alf CMa06451-1643 -1.4  0.00\r\nalf Ori05552+0724  0.5  1.85\r\nalf Lyr";
    ASSERT_EQ(::write(writer, twoStars.data(), twoStars.size()), static_cast<ssize_t>(twoStars.size()));
    const auto stalled = loadFrom({folder.path()}, "NOCTA.DAT", 200);
    ::close(writer);
    EXPECT_EQ(stalled->console.transcript,
              loadMessage("Cannot read " + folder.file("NOCTA.DAT") +
                          ": nothing came in 0.2 s; it was given up\nData for 2 stars loaded.\n"));
    EXPECT_EQ(stalled->bodies->lastSlot, 11);
}

// The catalogue that ships: the whole table, ascending right ascension, CR LF
// throughout, and the stars it is checked against.
TEST(BundledCatalogue, HoldsTheWholeTableInAscendingRightAscension) {
    const auto bundled = loadFrom({NOCTA_SOURCE_DIR});
    EXPECT_EQ(bundled->console.transcript, loadMessage("Data for 1991 stars loaded.\n"));
    const BodyTable& b = *bundled->bodies;
    ASSERT_EQ(b.lastSlot, 2000);
    for (int slot = firstStarSlot + 1; slot <= b.lastSlot; ++slot) ASSERT_LE(b.ra[slot - 1], b.ra[slot]) << slot;
    EXPECT_GE(b.ra[firstStarSlot], 0.0);
    EXPECT_LT(b.ra[b.lastSlot], 24 * units::hoursToRadians);

    const std::string text = readWhole(std::string(NOCTA_SOURCE_DIR) + "/NOCTA.DAT");
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "bare LF at byte " << at;
    EXPECT_EQ(text.find('\x1a'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    const struct {
        const char* designation;
        double raHours, decDegrees, magnitude;
        int colour;
    } known[] = {
        {"alf CMa", 6 + 45.1 / 60, -(16 + 43.0 / 60), -1.4, 2},  // Sirius
        {"alf Ori", 5 + 55.2 / 60, 7 + 24.0 / 60, 0.5, 6},       // Betelgeuse
        {"bet Ori", 5 + 14.5 / 60, -(8 + 12.0 / 60), 0.2, 2},    // Rigel
    };
    for (const auto& star : known) {
        const std::size_t at = text.find(std::string("\n") + star.designation);
        ASSERT_NE(at, std::string::npos) << star.designation;
        const StarLine line = parseStarLine(std::string_view(text).substr(at + 1, readColumns));
        EXPECT_NEAR(line.raHours, star.raHours, 1e-9) << star.designation;
        EXPECT_NEAR(line.decDegrees, star.decDegrees, 1e-9) << star.designation;
        EXPECT_DOUBLE_EQ(line.magnitude, star.magnitude) << star.designation;
        EXPECT_EQ(colourClass(line.colourIndex), star.colour) << star.designation;
    }
}

// Started in a folder without a catalogue, the built program finds the copy
// installed with it or, in the build tree, the repository's.
TEST(BundledCatalogue, FoundWhenTheCurrentFolderHasNone) {
    ScratchFolder empty;
    const ProgramResult run = runProgram(NOCTA_BINARY, {"--no-sound"}, "", empty.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Loading Star Data into Memory.\nData for 1991 stars loaded.\n"), std::string::npos)
        << run.out;
}
