// The moves after a map in the terminal picture, as a person makes them in a
// terminal (tmux): each shows the map the command line draws for the values
// on the last row, S saves that map, N offers the values; a burst of keys in
// a pseudo-terminal is drawn as few maps, ending on the last one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/modules/chafa/pictureLayout.h"
#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/fixtureCatalogues.h"
#include "tests/readPng.h"
#include "tests/shownValues.h"
#include "tests/terminalPictureTmux.h"

namespace {
constexpr int columns = 170;  // the whole of the map's line on the last row
constexpr int rows = 40;
const std::vector<std::string> tmuxEnvironment = {"TERM=tmux-256color", "TERM_PROGRAM=", "COLORTERM=", "LC_ALL=C.UTF-8"};
const std::vector<std::string> ptyEnvironment = {"TERM=xterm-256color", "TERM_PROGRAM=", "LC_TERMINAL=", "VTE_VERSION=",
                                                 "TMUX=", "COLORTERM=", "KONSOLE_VERSION=", "TERMINAL_NAME=",
                                                 "LC_ALL=C.UTF-8"};

// The pane's rows, and its last row (where the map's line is).
std::vector<std::string> paneRows(tmuxtest::Server& tmux, bool colours) {
    std::vector<std::string> lines;
    std::string capture = tmux.capture(colours);
    std::size_t start = 0;
    while (start < capture.size()) {
        const std::size_t end = capture.find('\n', start);
        lines.push_back(capture.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string lastRow(tmuxtest::Server& tmux) {
    const auto lines = paneRows(tmux, false);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->find_first_not_of(' ') != std::string::npos) return *line;
    }
    return {};
}

// The picture's cells with their colours, without the last row.
std::string pictureCells(tmuxtest::Server& tmux) {
    const auto lines = paneRows(tmux, true);
    std::string cells;
    for (std::size_t i = 0; i + 1 < lines.size() && i + 1 < static_cast<std::size_t>(rows); ++i) cells += lines[i] + "\n";
    return cells;
}

std::string commandFor(const std::string& maps, const std::vector<std::string>& options) {
    std::string command = std::string(NOCTA_BINARY) + " --display=terminal --no-sound --save-maps=" + maps;
    for (const auto& option : options) command += " " + option;
    return command;
}

// Reads on until the map's line last written satisfies wanted; that line in line.
template <typename Wanted>
bool eventuallyShown(PtySession& session, Wanted wanted, std::string& line) {
    for (int attempt = 0; attempt < 400; ++attempt) {
        const std::string& out = session.output();
        const std::size_t at = out.rfind("\x1b[2K");
        ShownValues values;
        if (at != std::string::npos) {
            line = out.substr(at + 4, out.find('\x1b', at + 4) - at - 4);
            if (readShownValues(line, values) && wanted(values)) return true;
        }
        session.waitFor("\x01", 25);  // reads what came meanwhile
    }
    return false;
}

// The terminal's report of mouse button (SGR form, final M pressed or m let
// go) at the cell of screen pixel (x, y) in the picture laid out as l.
std::string mouseReport(const picture::PictureLayout& l, int x, int y, int button, char final) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(l.column + x * l.columns / 640) + ";" +
           std::to_string(l.row + y * l.rows / 350) + final;
}

PngImage pngOf(const std::string& path) {
    PngImage image;
    std::string error;
    readPng(path, image, error);
    return image;
}

bool samePixels(const PngImage& a, const PngImage& b) {
    return a.width == b.width && a.height == b.height && !a.pixels.empty() && a.pixels == b.pixels;
}
}  // namespace

TEST(TerminalMoves, EachMoveShowsTheMapOfTheValuesOnTheLastRow) {
    if (!tmuxtest::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    const std::string maps = folder.file("maps");
    std::filesystem::create_directory(maps);
    tmuxtest::Server tmux("nocta-moves-" + std::to_string(getpid()));
    ASSERT_TRUE(tmux.start(commandFor(maps, {"--date=2026-12-22", "--ra=4.9", "--dec=10", "--width=70"}), folder.path(),
                           columns, rows, tmuxEnvironment));
    ASSERT_TRUE(tmux.waitUntil([&] { return lastRow(tmux).find("Keys: N next map") != std::string::npos; }))
        << tmux.capture(false);

    // Right, Up, +, ], then } for a step of a day and ] again.
    const struct {
        const char* key;
        bool literal;
        const char* shows;
    } moves[] = {{"Right", false, "12/22/2026 18:00 UT, centre 4.316666666666667 h +10.0°, 70° wide"},
                 {"Up", false, "centre 4.316666666666667 h +18.75°, 70° wide"},
                 {"+", true, "+18.75°, 35° wide"},
                 {"]", true, "12/22/2026 19:00 UT"},
                 {"}", true, "[ ] ±1 day"},
                 {"]", true, "12/23/2026 19:00 UT, centre 4.316666666666667 h +18.75°, 35° wide"}};
    for (const auto& move : moves) {
        if (move.literal) tmux.keys(move.key);
        else tmux.key(move.key);
        EXPECT_TRUE(tmux.waitUntil([&] { return lastRow(tmux).find(move.shows) != std::string::npos; }))
            << move.key << ": " << lastRow(tmux);
    }
    ShownValues values;
    ASSERT_TRUE(readShownValues(lastRow(tmux), values)) << lastRow(tmux);
    EXPECT_EQ(values.date + " " + values.time + " " + values.ra + " " + values.dec + " " + values.width,
              "12/23/2026 19:00 4.316666666666667 +18.75 35");

    // S saves the map shown: the map the command line draws for those values.
    tmux.keys("s");
    ASSERT_TRUE(tmux.waitUntil([&] { return !pngOf(maps + "/map-002.png").pixels.empty(); }));
    const PngImage batch = pngOf(batchMapOf(values, folder.path(), "batch"));
    EXPECT_TRUE(samePixels(pngOf(maps + "/map-002.png"), batch));

    // The picture is the one the terminal shows for the command line's run of
    // those values, cell for cell.
    const std::string moved = pictureCells(tmux);
    EXPECT_GT(moved.size(), 4000u) << "a picture of the map";
    tmuxtest::Server asked("nocta-asked-" + std::to_string(getpid()));
    const std::string askedMaps = folder.file("asked");
    std::filesystem::create_directory(askedMaps);
    ASSERT_TRUE(asked.start(commandFor(askedMaps, optionsOf(values)), folder.path(), columns, rows, tmuxEnvironment));
    ASSERT_TRUE(asked.waitUntil([&] { return lastRow(asked).find("Keys: N next map") != std::string::npos; }));
    EXPECT_EQ(pictureCells(asked), moved);
    asked.keys("q");

    // N offers the values shown; Enter to each draws that map again.
    tmux.keys("n");
    const char* offered[] = {"(MM/DD/YYYY) [12/23/2026]: ", "center [ 4.32] ", "center [ 18.8] ", "degrees [  35] "};
    for (const char* prompt : offered) {
        EXPECT_TRUE(tmux.waitForText(prompt)) << prompt << "\n" << tmux.capture(false);
        tmux.enter();
    }
    ASSERT_TRUE(tmux.waitUntil([&] { return !pngOf(maps + "/map-003.png").pixels.empty(); }));
    EXPECT_TRUE(samePixels(pngOf(maps + "/map-003.png"), batch));
    for (int attempt = 0; attempt < 200 && tmux.sessionAlive(); ++attempt) {
        tmux.keys("q");
        tmux.waitUntil([&] { return !tmux.sessionAlive(); }, 100);
    }
    EXPECT_FALSE(tmux.sessionAlive()) << "Q quits";
}

// A hundred arrows typed at once are drawn as a few maps, the last of them the
// map of all the moves; the mouse drags, clicks and turns the wheel.
TEST(TerminalMoves, ABurstOfKeysEndsOnTheLastMapAndTheMouseMovesIt) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    const std::string maps = folder.file("maps");
    std::filesystem::create_directory(maps);
    constexpr int ptyRows = 25;
    constexpr int ptyColumns = 80;
    PtySession session(NOCTA_BINARY,
                       {"--display=terminal", "--no-sound", "--save-maps=" + maps, "--date=2026-12-22", "--ra=4.9",
                        "--dec=10", "--width=70"},
                       folder.path(),
                       ptyEnvironment,
                       ptyRows, ptyColumns);
    ASSERT_TRUE(session.waitFor("Keys: N next map")) << session.output();
    ASSERT_TRUE(session.waitForKeyMode());
    session.markEnd();
    const std::size_t before = session.output().size();
    std::string burst;
    for (int i = 0; i < 100; ++i) burst += "\x1b[D";
    session.type(burst);
    // Left adds 70/8/15 hours a press: a hundred of them.
    double ra = 4.9;
    for (int i = 0; i < 100; ++i) ra = std::fmod(ra + 70.0 / 8 / 15, 24.0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "centre %.4f", ra);
    ASSERT_TRUE(session.waitFor(std::string(expected).substr(0, 12))) << session.output().substr(before);
    session.type("s");
    ASSERT_TRUE(std::filesystem::exists(maps + "/map-001.png"));
    for (int i = 0; i < 200 && !std::filesystem::exists(maps + "/map-002.png"); ++i) session.waitFor("\x01", 20);
    // Each map writes its line on the last row afresh: far fewer than a hundred.
    const std::string drawn = session.output().substr(before);
    int lines = 0;
    for (std::size_t at = drawn.find("\x1b[2K"); at != std::string::npos; at = drawn.find("\x1b[2K", at + 1)) ++lines;
    EXPECT_LT(lines, 20) << "maps drawn for the burst";
    ShownValues values;
    ASSERT_TRUE(readShownValues(drawn.substr(drawn.rfind("\x1b[2K")), values)) << drawn.substr(drawn.rfind("\x1b[2K"));
    EXPECT_NEAR(std::stod(values.ra), ra, 1e-9);
    EXPECT_TRUE(samePixels(pngOf(maps + "/map-002.png"), pngOf(batchMapOf(values, folder.path(), "batch"))));

    // The mouse: the cell of screen pixel (x, y), pressed, dragged and let go.
    const picture::PictureLayout l = picture::fitPicture({ptyColumns, ptyRows, 0, 0}, false);
    const auto cell = [&](int x, int y, int button, char final) { return mouseReport(l, x, y, button, final); };
    const double raBefore = std::stod(values.ra);
    session.markEnd();
    session.type(cell(200, 175, 0, 'M') + cell(300, 175, 32, 'M') + cell(400, 175, 32, 'M') + cell(400, 175, 0, 'm'));
    ASSERT_TRUE(session.waitFor("° wide. Keys"));
    std::string line;
    EXPECT_TRUE(eventuallyShown(session, [&](const ShownValues& v) { return std::stod(v.ra) > raBefore + 0.5; }, line))
        << "dragged to the right, the sky to the east comes into view: " << line;
    // Two notches of the wheel up: the width by 2^(1/2), about 49.5°.
    session.type(cell(320, 175, 64, 'M') + cell(320, 175, 64, 'M'));
    EXPECT_TRUE(eventuallyShown(session, [&](const ShownValues& v) { return v.width == "49.5"; }, line)) << line;
    session.type("q");
    EXPECT_EQ(session.waitExit(), 0);
}

// A view from the ground in the terminal: the arrows turn it, a drag turns it
// so that the sky follows the mouse, and each saved map is the command line's
// map of the view's options on the last row.
TEST(TerminalMoves, TheViewsFromTheGroundTurnWithTheKeysAndTheMouse) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    const std::string maps = folder.file("maps");
    std::filesystem::create_directory(maps);
    constexpr int ptyRows = 40;
    constexpr int ptyColumns = 160;  // the view's values on the last row
    const std::vector<std::string> place = {"--place=52.52,13.405"};
    PtySession session(NOCTA_BINARY,
                       {"--display=terminal", "--no-sound", "--save-maps=" + maps, place[0], "--center=zenith",
                        "--date=2027-01-03", "--time=20:00"},
                       folder.path(),
                       ptyEnvironment,
                       ptyRows, ptyColumns);
    ASSERT_TRUE(session.waitFor("zenith, 180° wide. Keys: N next map")) << session.output();
    ASSERT_TRUE(session.waitForKeyMode());
    // The last map's line: its values once wanted holds.
    const auto shownWhen = [&](auto wanted, GroundValues& values) {
        for (int attempt = 0; attempt < 400; ++attempt) {
            const std::string& out = session.output();
            const std::size_t at = out.rfind("\x1b[2K");
            if (at != std::string::npos &&
                readGroundValues(out.substr(at + 4, out.find('\x1b', at + 4) - at - 4), values) && wanted(values))
                return true;
            session.waitFor("\x01", 25);
        }
        return false;
    };
    // The saved map number, once it is there, against the command line's map.
    const auto savedIsBatch = [&](int number, const GroundValues& values, const std::string& name) {
        char saved[32];
        std::snprintf(saved, sizeof saved, "/map-%03d.png", number);
        session.type("s");
        for (int i = 0; i < 200 && !std::filesystem::exists(maps + saved); ++i) session.waitFor("\x01", 20);
        return samePixels(pngOf(maps + saved), pngOf(batchMapOf(values, folder.path(), name, place)));
    };

    // Left turns the zenith view to face south-south-east at 90°, Down lowers it.
    session.type("\x1b[D\x1b[B");
    GroundValues values;
    ASSERT_TRUE(shownWhen([](const GroundValues& v) { return v.altitude == "57.05"; }, values))
        << session.output().substr(session.output().rfind("\x1b[2K"), 300);
    EXPECT_EQ(values.azimuth + " " + values.altitude + " " + values.width, "157.5 57.05 263.6");
    EXPECT_TRUE(savedIsBatch(2, values, "keys"));

    // A drag downwards draws the sky down: the view looks higher.
    const picture::PictureLayout l = picture::fitPicture({ptyColumns, ptyRows, 0, 0}, false);
    const auto cell = [&](int x, int y, int button, char final) { return mouseReport(l, x, y, button, final); };
    session.type(cell(320, 175, 0, 'M') + cell(320, 195, 32, 'M') + cell(320, 215, 32, 'M') + cell(320, 215, 0, 'm'));
    ASSERT_TRUE(shownWhen([](const GroundValues& v) { return std::stod(v.altitude) > 60; }, values));
    EXPECT_NEAR(std::stod(values.azimuth), 157.5, 1.0) << "straight down the map, the same azimuth";
    EXPECT_TRUE(savedIsBatch(3, values, "drag"));
    session.type("q");
    EXPECT_EQ(session.waitExit(), 0);
}
