// The map in the terminal: the picture's fit and pooling, the mode chosen for
// a terminal, the alternate screen, and the picture as a person sees it in tmux.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "display/Screen.h"
#include "platform/modules/chafa/asciiText.h"
#include "platform/modules/chafa/brightestPool.h"
#include "platform/modules/chafa/deviceAttributes.h"
#include "platform/modules/chafa/labelCells.h"
#include "platform/modules/chafa/lastRow.h"
#include "platform/modules/chafa/pictureLayout.h"
#include "tests/processStats.h"
#include "tests/readPng.h"
#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/terminalPictureTmux.h"

namespace {
const char fatalMessage[] = "Fatal error: graphics hardware not found or not properly activated";
const char datePrompt[] = "Date for planet display (MM/DD/YYYY) [";
// Bright stars round the field centre 0 h, 0 degrees; the Sun is there on 21 March.
const char brightStars[] =
    "* bright stars near 0 h, 0 degrees\n"
    "ALPHA  00300+1000  0.0  0.00\n"
    "BETA   23300-1000  0.5  1.60\n"
    "GAMMA  01000-2000  1.0 -0.30\n";

// The environment variables the terminal database looks at, emptied so that
// only what a test names counts; and a UTF-8 locale, in which the picture is
// drawn with block symbols (a test may name another after these).
const std::vector<std::string> neutralTerminal = {"TERM_PROGRAM=", "LC_TERMINAL=",     "VTE_VERSION=",
                                                  "TMUX=",         "COLORTERM=",       "KONSOLE_VERSION=",
                                                  "TERMINAL_NAME=", "LC_ALL=C.UTF-8"};

std::vector<std::string> withNeutral(std::vector<std::string> environment) {
    environment.insert(environment.begin(), neutralTerminal.begin(), neutralTerminal.end());
    return environment;
}

// ---- the picture's place ----------------------------------------------------

struct FitCase {
    picture::TerminalSize terminal;
    bool images;
};

TEST(TerminalPictureLayout, LargestFourThreeBlockAboveTheLastRowCentred) {
    const FitCase cases[] = {
        {{80, 25, 0, 0}, false},       {{80, 25, 0, 0}, true},          {{100, 30, 0, 0}, false},
        {{200, 50, 2000, 1000}, true}, {{200, 50, 2000, 1000}, false},  {{80, 24, 640, 384}, true},
        {{300, 40, 2700, 720}, false}, {{20, 100, 0, 0}, false},        {{20, 100, 200, 2000}, true},
        {{132, 43, 1188, 903}, true},  {{1000, 300, 10000, 6000}, true}, {{1000, 300, 0, 0}, false},
    };
    for (const auto& c : cases) {
        const picture::PictureLayout l = picture::fitPicture(c.terminal, c.images);
        SCOPED_TRACE(std::to_string(c.terminal.columns) + "x" + std::to_string(c.terminal.rows) +
                     (c.images ? " images" : " symbols"));
        const int freeRows = c.terminal.rows - 1;
        ASSERT_GE(l.columns, 1);
        ASSERT_GE(l.rows, 1);
        EXPECT_GE(l.column, 1);
        EXPECT_GE(l.row, 1);
        EXPECT_LE(l.column + l.columns - 1, c.terminal.columns);
        EXPECT_LE(l.row + l.rows - 1, freeRows) << "the last row stays free";
        // Centred: the margins on either side differ by at most one cell.
        const int left = l.column - 1, right = c.terminal.columns - (l.column + l.columns - 1);
        EXPECT_LE(std::abs(left - right), 1);
        // 4:3 on the terminal's cells, to within a cell either way.
        const long long shownWidth = static_cast<long long>(l.columns) * l.cellWidth;
        const long long shownHeight = static_cast<long long>(l.rows) * l.cellHeight;
        EXPECT_LE(std::llabs(shownWidth * 3 - shownHeight * 4), 3LL * l.cellWidth + 4LL * l.cellHeight);
        // As large as allowed: one side reaches its limit, to within a cell.
        const int columnLimit = c.images ? std::min<int>(c.terminal.columns, 1920 / l.cellWidth)
                                         : std::min(c.terminal.columns, 320);
        const int rowLimit = c.images ? std::min<int>(freeRows, 1440 / l.cellHeight) : std::min(freeRows, 175);
        EXPECT_TRUE(l.columns >= columnLimit - 1 || l.rows >= rowLimit - 1);
    }
}

// Labels as text in a picture of 80 x 40 cells (8 x 8.75 screen pixels a
// cell): each name beside its object's cell, on the side the map put it.
TEST(TerminalPictureLayout, LabelNamesGoInTheCellsBesideTheirObjects) {
    struct Expected {
        int column;  // -1: not written
        int row;
        const char* text;
    };
    const struct {
        const char* name;
        std::vector<TextLabel> labels;
        bool utf8;
        std::vector<Expected> expected;
    } cases[] = {
        // Right of the symbol: from the cell after the symbol's.
        {"right", {{"Rigel", 100, 100, 104, 94, 143, 107, 15}}, true, {{13, 11, "Rigel"}}},
        // Left: ending in the cell before it.
        {"left", {{"Rigel", 300, 100, 255, 94, 295, 107, 15}}, true, {{32, 11, "Rigel"}}},
        // Above: centred, on the row above the symbol's even when the box's
        // middle falls in the symbol's row.
        {"above", {{"Sirius", 320, 100, 296, 84, 343, 97, 15}}, true, {{36, 10, "Sirius"}}},
        // At the right edge it is pushed inside, and off the symbol's cell.
        {"edge", {{"Betelgeuse", 630, 200, 560, 194, 628, 207, 12}}, true, {{68, 22, "Betelgeuse"}}},
        // A name on another object's cell, or touching a name written before,
        // goes to the other side of its object; with no room on either side,
        // it is left to its pixels.
        {"crowded",
         {{"Mars", 100, 100, 104, 94, 135, 107, 12},
          {"Moon", 172, 100, 130, 94, 165, 107, 7},
          {"Venus", 140, 100, 144, 94, 183, 107, 14}},
         true,
         {{13, 11, "Mars"}, {22, 11, "Moon"}, {-1, 0, ""}}},
        // Outside UTF-8 the name is written in ASCII, a cell a character.
        {"ascii", {{"\xc3\x89tamin", 100, 100, 104, 94, 151, 107, 15}}, false, {{13, 11, "?tamin"}}},
        {"utf8", {{"\xc3\x89tamin", 100, 100, 104, 94, 151, 107, 15}}, true, {{13, 11, "\xc3\x89tamin"}}},
        // Longer than the picture is wide: not written.
        {"too long", {{"A name far longer than eighty cells of the picture, which no row can hold at all, ever", 320, 100, 0, 94, 639, 107, 15}}, true, {{-1, 0, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<picture::LabelCells> placed =
            picture::placeLabelCells(c.labels.data(), c.labels.size(), 80, 40, c.utf8);
        std::size_t next = 0;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const Expected& e = c.expected[i];
            if (e.column < 0) {
                EXPECT_TRUE(next == placed.size() || placed[next].label != i) << "label " << i << " is left to its pixels";
                continue;
            }
            ASSERT_LT(next, placed.size()) << "label " << i;
            EXPECT_EQ(placed[next].label, i);
            EXPECT_EQ(placed[next].column, e.column) << i;
            EXPECT_EQ(placed[next].row, e.row) << i;
            EXPECT_EQ(placed[next].text, e.text) << i;
            EXPECT_EQ(placed[next].length, picture::characterCount(e.text));
            ++next;
        }
        EXPECT_EQ(next, placed.size());
    }
}

// Replies to ESC [ c: sixels only when 4 is among the attributes after the class.
TEST(TerminalPictureLayout, DeviceAttributesListSixelsOnlyAfterTheClass) {
    const struct {
        const char* reply;
        bool sixels;
    } cases[] = {
        {"\x1b[?63;1;2;4;6;9;15;22c", true}, {"\x1b[?64;4c", true},   {"\x1b[?62;1;2;6;22c", false},
        {"\x1b[?1;2c", false},               {"\x1b[?4;6c", false},   {"\x1b[?62;44;14c", false},
        {"\x1b[?62;4", false},               {"\x1b[62;4c", false},   {"\x1b[?62;4xc", false},
        {"", false},                          {"\x1b[?c", false},      {"\x1b[?62;;4c", true},
    };
    for (const auto& c : cases) EXPECT_EQ(picture::attributesListSixels(c.reply), c.sixels) << c.reply + 1;
}

// The last row under a character set that is not UTF-8.
TEST(TerminalPictureLayout, TextForOtherCharacterSetsIsAscii) {
    const struct {
        const char* text;
        const char* ascii;
    } cases[] = {
        {"centre 4.90 h +10.0\xc2\xb0, 70\xc2\xb0 wide", "centre 4.90 h +10.0deg, 70deg wide"},
        {"Keys: N next map, Q quit", "Keys: N next map, Q quit"},
        {"\xc3\x89tamin, 12\xc2\xb0 away", "?tamin, 12deg away"},                 // two bytes
        {"\xe2\x98\x85 \xf0\x9f\x8c\x99 end", "? ? end"},                          // three and four
        {"cut \xc2", "cut ?"},                                                     // a lead without its end
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(picture::asciiText(c.text), c.ascii) << c.text;
}

// The last row never fills its last cell (writing there would scroll), counts
// characters rather than bytes, and is folded to ASCII before it is cut.
TEST(TerminalPictureLayout, LastRowIsCutToTheColumnsLeft) {
    const struct {
        const char* text;
        bool utf8;
        int columns;
        std::size_t capacity;
        const char* row;
    } cases[] = {
        {"centre 4.90 h", true, 80, 1024, "centre 4.90 h"},
        {"abcdef", true, 4, 1024, "abc"},
        {"\xc2\xb0\xc2\xb0\xc2\xb0\xc2\xb0", true, 3, 1024, "\xc2\xb0\xc2\xb0"},  // two of four degree signs
        {"10\xc2\xb0 wide", false, 6, 1024, "10deg"},
        {"abcdef", true, 80, 4, "abc"},  // the text's buffer
        {"abc", true, 1, 1024, ""},
        {"abc", true, 0, 1024, "abc"},  // no width known: nothing to cut to
        {"", true, 80, 1024, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picture::lastRowText(c.text, c.utf8, c.columns, c.capacity), c.row) << c.text << " " << c.columns;
    }
}

TEST(TerminalPictureLayout, CellSizeFromTheTerminalOrAssumed) {
    // 80 x 25 with no pixel size: cells of 8 x 16, 24 free rows, 64 columns.
    picture::PictureLayout l = picture::fitPicture({80, 25, 0, 0}, false);
    EXPECT_EQ(l.cellWidth, 8);
    EXPECT_EQ(l.cellHeight, 16);
    EXPECT_EQ(l.columns, 64);
    EXPECT_EQ(l.rows, 24);
    EXPECT_EQ(l.column, 9);
    EXPECT_EQ(l.row, 1);
    // Square cells: the picture is 4:3 in cells.
    l = picture::fitPicture({100, 41, 1000, 410}, true);
    EXPECT_EQ(l.cellWidth, 10);
    EXPECT_EQ(l.cellHeight, 10);
    EXPECT_EQ(l.rows, 40);
    EXPECT_EQ(l.columns, 53);
    // Bogus or missing reports fall back to assumed sizes; nothing is empty.
    const picture::TerminalSize odd[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 65535, 65535}, {65535, 65535, 1, 1},
                                         {65535, 65535, 65535, 65535}, {3, 2, 3000, 0}};
    for (const auto& terminal : odd) {
        for (bool images : {false, true}) {
            l = picture::fitPicture(terminal, images);
            EXPECT_GE(l.columns, 1);
            EXPECT_GE(l.rows, 1);
            EXPECT_GE(l.cellWidth, 1);
            EXPECT_LE(l.cellWidth, 256);
            EXPECT_LE(l.columns, std::max(terminal.columns, 80));
            if (images) {
                EXPECT_LE(static_cast<long long>(l.columns) * l.cellWidth, 1920);
                EXPECT_LE(static_cast<long long>(l.rows) * l.cellHeight, 1440);
            } else {
                EXPECT_LE(l.columns, 320);
                EXPECT_LE(l.rows, 175);
            }
        }
    }
    EXPECT_EQ(picture::fitPicture({0, 0, 0, 0}, false).columns, 61) << "80 x 24 assumed";
}

// ---- pooling ------------------------------------------------------------------

struct Pooled {
    int width, height;
    std::vector<uint8_t> rgba;
    Rgb at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    int litCount() const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) count += !(at(x, y) == Rgb{0, 0, 0});
        return count;
    }
};

Pooled pool(const Screen& screen, int width, int height, int block = 1) {
    Pooled p{width * block, height * block, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * block * block * 4)};
    picture::poolBrightest(screen, width, height, block, block, p.rgba.data());
    return p;
}

std::unique_ptr<Screen> mapScreen() {
    auto screen = std::make_unique<Screen>();
    const uint8_t colours[] = {0x00, 0x39, 0x0F, 0x3F, 0x37, 0x26, 0x3C, 0x12, 0, 0x36, 0, 0x0C};
    for (std::size_t i = 0; i < sizeof colours; ++i) screen->palette[i] = colours[i];
    return screen;
}

// The picture's pixels are the palette entry's displayed colour, red, green,
// blue in that order, and opaque.
TEST(TerminalPicturePool, ColoursAreTheDisplayedPaletteColours) {
    auto screen = std::make_unique<Screen>();
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) screen->setColour(x, y, 5);
    for (int value = 0; value < 64; ++value) {
        screen->palette[5] = static_cast<uint8_t>(value);
        uint8_t rgba[4] = {};
        picture::poolBrightest(*screen, 1, 1, 1, 1, rgba);
        EXPECT_EQ((Rgb{rgba[0], rgba[1], rgba[2]}), egaColourRgb(static_cast<uint8_t>(value))) << value;
        EXPECT_EQ(rgba[3], 0xFF) << value;
    }
    screen->palette[5] = 0x26;  // primary and secondary red, primary green
    uint8_t rgba[4] = {};
    picture::poolBrightest(*screen, 1, 1, 1, 1, rgba);
    EXPECT_EQ((Rgb{rgba[0], rgba[1], rgba[2]}), (Rgb{0xFF, 0xAA, 0x00}));
}

TEST(TerminalPicturePool, ASinglePixelStarStaysLitInItsColour) {
    struct Spot { int x, y; };
    const Spot spots[] = {{0, 0}, {639, 349}, {320, 175}, {321, 176}, {5, 344}, {637, 2}};
    const int sizes[][2] = {{61, 23}, {128, 48}, {7, 3}, {640, 350}, {1, 1}};
    for (const auto& spot : spots) {
        auto screen = mapScreen();
        screen->setColour(spot.x, spot.y, 4);  // pale yellow
        for (const auto& size : sizes) {
            const Pooled p = pool(*screen, size[0], size[1]);
            SCOPED_TRACE(std::to_string(spot.x) + "," + std::to_string(spot.y) + " in " + std::to_string(size[0]) +
                         "x" + std::to_string(size[1]));
            ASSERT_EQ(p.litCount(), 1);
            const int bx = spot.x * size[0] / screenWidth, by = spot.y * size[1] / screenHeight;
            EXPECT_EQ(p.at(bx, by), (Rgb{0xFF, 0xFF, 0xAA}));
        }
    }
}

TEST(TerminalPicturePool, BrightestPixelOfABoxWinsAndBlocksAreFilled) {
    auto screen = mapScreen();
    for (int x = 0; x < screenWidth; ++x) screen->setColour(x, 0, 11);  // frame line, crimson
    screen->setColour(100, 1, 3);                                       // white star beside it
    screen->setColour(104, 2, 1);                                       // dimmer blue star, same box
    const Pooled p = pool(*screen, 64, 35, 4);  // boxes of 10 x 10, drawn as 4 x 4 blocks
    ASSERT_EQ(p.width, 256);
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
            EXPECT_EQ(p.at(40 + dx, dy), (Rgb{0xFF, 0xFF, 0xFF})) << "white beats crimson and blue";
            EXPECT_EQ(p.at(36 + dx, dy), (Rgb{0xAA, 0x00, 0x55})) << "the frame alone stays";
            EXPECT_EQ(p.at(40 + dx, 4 + dy), (Rgb{0, 0, 0}));
        }
    // Enlarged twice, each screen pixel becomes a 2 x 2 block of its own colour.
    const Pooled big = pool(*screen, 1280, 700);
    EXPECT_EQ(big.at(200, 2), (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(big.at(201, 3), (Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(big.at(202, 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(big.at(208, 4), (Rgb{0x55, 0x55, 0xFF}));
    EXPECT_EQ(big.at(0, 1), (Rgb{0xAA, 0x00, 0x55}));
    EXPECT_EQ(big.at(0, 2), (Rgb{0, 0, 0}));
    // Colour numbers are read through the palette as it is now.
    screen->palette[3] = 0x26;
    EXPECT_EQ(pool(*screen, 64, 35).at(10, 0), (Rgb{0xFF, 0xAA, 0x00}));
}

// ---- the program in a pseudo-terminal -----------------------------------------

// True when the last on comes before the last off in out, and both are there.
bool endsWith(const std::string& out, const char* on, const char* off) {
    const std::size_t last = out.rfind(off);
    const std::size_t first = out.rfind(on);
    return last != std::string::npos && first != std::string::npos && last > first;
}

// Answers the dialogue up to the first map: frame line on, no tones.
void askForMap(PtySession& s) {
    ASSERT_TRUE(s.waitFor("(Y/n) "));
    s.type("y\r");
    ASSERT_TRUE(s.waitFor("(y/N) "));
    s.type("n\r");
    ASSERT_TRUE(s.waitFor(datePrompt));
    s.type("3/21/1990\r");
    ASSERT_TRUE(s.waitFor("Enter the RA of the field center ["));
    s.type("0\r");
    ASSERT_TRUE(s.waitFor("Enter the DEC of the field center ["));
    s.type("0\r");
    ASSERT_TRUE(s.waitFor("in degrees ["));
    s.type("90\r");
}

// What each mode writes: kitty's graphics command with an image's format or
// size, iTerm2's inline file, a sixel string, or the frame's true colour.
bool kittyImage(const std::string& out) {
    for (std::size_t at = out.find("\x1b_G"); at != std::string::npos; at = out.find("\x1b_G", at + 1)) {
        const std::string command = out.substr(at + 3, out.find('\x1b', at + 1) - (at + 3));
        if (command.find("f=") != std::string::npos || command.find("s=") != std::string::npos) return true;
    }
    return false;
}
bool itermImage(const std::string& out) { return out.find("\x1b]1337;File=") != std::string::npos; }
bool sixelImage(const std::string& out) {
    for (std::size_t at = out.find("\x1bP"); at != std::string::npos; at = out.find("\x1bP", at + 1)) {
        std::size_t i = at + 2;
        while (i < out.size() && (std::isdigit(static_cast<unsigned char>(out[i])) || out[i] == ';')) ++i;
        if (i < out.size() && out[i] == 'q') return true;
    }
    return false;
}
bool trueColourFrame(const std::string& out) {
    return out.find("38;2;170;0;85") != std::string::npos || out.find("48;2;170;0;85") != std::string::npos;
}
using PictureCheck = bool (*)(const std::string&);

// The rows of every cursor address (ESC [ row ; column H) in out.
std::vector<int> addressedRows(const std::string& out) {
    std::vector<int> rows;
    for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        std::size_t i = at + 2;
        int row = 0;
        while (i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]))) row = row * 10 + (out[i++] - '0');
        if (i == at + 2 || i >= out.size() || out[i] != ';') continue;
        ++i;
        const std::size_t columnStart = i;
        while (i < out.size() && std::isdigit(static_cast<unsigned char>(out[i]))) ++i;
        if (i > columnStart && i < out.size() && out[i] == 'H') rows.push_back(row);
    }
    return rows;
}

// The characters a symbol picture puts in its cells: what is written outside
// escape sequences, less the map's line on the last row (of rows).
std::string pictureCharacters(const std::string& out, int rows) {
    const std::string lastRow = std::to_string(rows) + ";1";
    std::string cells;
    bool onLastRow = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\x1b') {
            if (!onLastRow && out[i] != '\r' && out[i] != '\n') cells += out[i];
            continue;
        }
        if (i + 1 < out.size() && out[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7e)) ++end;
            if (end < out.size() && out[end] == 'H') onLastRow = out.compare(i + 2, end - i - 2, lastRow) == 0;
            i = end;
        } else {
            ++i;  // a two-byte sequence (ESC 7, ESC 8, ...)
        }
    }
    return cells;
}

struct ModeCase {
    const char* name;
    std::vector<std::string> environment;
    PictureCheck picture;  // what the chosen mode writes
};

TEST(TerminalPictureSession, EachTerminalGetsItsBestPictureAndIsLeftAsFound) {
    const ModeCase cases[] = {
        {"kitty", {"TERM=xterm-kitty"}, kittyImage},
        {"iTerm2", {"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"}, itermImage},
        {"sixels", {"TERM=mlterm"}, sixelImage},
        {"symbols", {"TERM=xterm-256color"}, trueColourFrame},
    };
    constexpr int rows = 25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(), withNeutral(c.environment),
                     rows, 80);
        ASSERT_TRUE(s.started());
        askForMap(s);
        ASSERT_TRUE(s.waitFor("\x1b[?1049h")) << "the alternate screen";
        ASSERT_TRUE(s.waitForKeyMode());
        ASSERT_TRUE(s.pressUntilShown("N", datePrompt)) << "N gives the next map";
        const std::string& out = s.output();
        const std::size_t enter = out.find("\x1b[?1049h");
        const std::size_t leave = out.find("\x1b[?1049l", enter);
        ASSERT_NE(leave, std::string::npos) << "the alternate screen is left after N";
        EXPECT_LT(leave, out.rfind(datePrompt));
        const std::string shown = out.substr(enter, leave - enter);
        EXPECT_TRUE(c.picture(shown)) << "the picture in the chosen mode";
        for (PictureCheck other : {kittyImage, itermImage, sixelImage}) {
            if (other != c.picture) {
                EXPECT_FALSE(other(shown)) << "no other mode";
            }
        }
        // The picture is placed above the last row; only the map's line of
        // text goes there, short of the last column, so nothing scrolls.
        const std::vector<int> placed = addressedRows(shown);
        EXPECT_FALSE(placed.empty());
        const std::string lastRow = "\x1b[" + std::to_string(rows) + ";1H";
        for (int row : placed) EXPECT_LE(row, rows);
        EXPECT_NE(shown.find(lastRow), std::string::npos) << "the map's line";
        // While the map is drawn it gives the key of that time, then those of the finished map.
        std::string lastLine;
        for (std::size_t at = shown.find(lastRow); at != std::string::npos; at = shown.find(lastRow, at + 1)) {
            const std::size_t text = shown.find("\x1b[2K", at) + 4;
            const std::size_t end = shown.find('\x1b', text);
            const std::string line = shown.substr(text, end == std::string::npos ? std::string::npos : end - text);
            const bool drawing = line.find("Keys: X stops drawing") != std::string::npos;
            EXPECT_TRUE(drawing || line.find("Keys: N next map, Q quit") != std::string::npos) << line;
            EXPECT_FALSE(drawing && lastLine.find("Keys: N") != std::string::npos) << "X again after N and Q";
            lastLine = line;
            std::size_t columns = 0;
            for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LT(columns, 80u) << line;
        }
        EXPECT_NE(lastLine.find("Keys: N next map, Q quit"), std::string::npos) << lastLine;
        EXPECT_EQ(shown.find("\n"), std::string::npos) << "rows are placed, not ended";
        // The second map, then Q.
        s.type("\r\r\r\r");
        ASSERT_TRUE(s.waitFor("in degrees ["));
        EXPECT_EQ(s.pressUntilExit("q"), 0);
        EXPECT_TRUE(s.settingsRestored());
        const std::string& all = s.output();
        EXPECT_TRUE(endsWith(all, "\x1b[?1049h", "\x1b[?1049l")) << "the alternate screen is left after Q";
        EXPECT_TRUE(endsWith(all, "\x1b[?25l", "\x1b[?25h")) << "the cursor is shown again";
    }
}

// A terminal whose name says nothing of sixels (xterm) is asked for its
// device attributes: sixels when its reply lists them, block symbols when it
// lists others or does not answer, and then without waiting beyond the short
// time it is given (the bound here is generous, for a loaded machine). Keys
// typed with the reply are answers all the same.
TEST(TerminalPictureSession, ATerminalThatSaysNothingIsAskedForSixels) {
    const struct {
        const char* name;
        const char* reply;  // null: no answer
        bool sixels;
    } cases[] = {
        {"sixels listed", "\x1b[?63;1;2;4;6;9;15;22c", true},
        {"others listed", "\x1b[?62;1;2;6;22c", false},
        {"the class alone is 4", "\x1b[?4;6c", false},
        {"no answer", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(), withNeutral({"TERM=xterm"}), 25,
                     80);
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(s.waitFor("\x1b[c")) << "the device attributes asked for";
        const auto asked = std::chrono::steady_clock::now();
        // The first answer typed with the reply, before its question.
        if (c.reply != nullptr) s.type(std::string("y\r") + c.reply);
        ASSERT_TRUE(s.waitFor(c.reply != nullptr ? "(y/N) " : "(Y/n) ")) << s.output();
        if (c.reply == nullptr) {
            EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2)) << "no wait beyond the limit";
            s.type("y\r");
            ASSERT_TRUE(s.waitFor("(y/N) "));
        }
        s.type("n\r");
        ASSERT_TRUE(s.waitFor(datePrompt));
        s.type("3/21/1990\r");
        ASSERT_TRUE(s.waitFor("Enter the RA of the field center ["));
        s.type("0\r");
        ASSERT_TRUE(s.waitFor("Enter the DEC of the field center ["));
        s.type("0\r");
        ASSERT_TRUE(s.waitFor("in degrees ["));
        s.type("90\r");
        ASSERT_TRUE(s.waitFor("\x1b[?1049h")) << "the alternate screen";
        ASSERT_TRUE(s.waitForKeyMode());
        ASSERT_TRUE(s.pressUntilShown("N", datePrompt)) << "N gives the next map";
        const std::string& out = s.output();
        const std::size_t enter = out.find("\x1b[?1049h");
        const std::string shown = out.substr(enter, out.find("\x1b[?1049l", enter) - enter);
        EXPECT_EQ(sixelImage(shown), c.sixels);
        EXPECT_EQ(shown.find("\xe2\x96") != std::string::npos, !c.sixels) << "block symbols";
        // The second map, then Q.
        s.type("\r\r\r\r");
        ASSERT_TRUE(s.waitFor("in degrees ["));
        EXPECT_EQ(s.pressUntilExit("q"), 0);
        EXPECT_TRUE(s.settingsRestored());
    }
}

// In an image the labels stay pixels: no name is written as text.
TEST(TerminalPictureSession, LabelsInAnImageStayPixels) {
    ScratchFolder folder;  // the bundled stars and names
    PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound", "--center=Orion", "--date=2026-12-22", "--labels"},
                 folder.path(), withNeutral({"TERM=xterm-kitty"}), 40, 120);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitFor("Keys: N next map")) << "the finished map";
    EXPECT_TRUE(kittyImage(s.output()));
    EXPECT_EQ(s.output().find("Betelgeuse"), std::string::npos);
    EXPECT_EQ(s.pressUntilExit("q"), 0);
}

TEST(TerminalPictureSession, CtrlCDuringAMapLeavesTheAlternateScreen) {
    for (const char* term : {"TERM=xterm-256color", "TERM=xterm-kitty"}) {
        SCOPED_TRACE(term);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(), withNeutral({term}));
        askForMap(s);
        ASSERT_TRUE(s.waitFor("\x1b[?1049h"));
        ASSERT_TRUE(s.waitForKeyMode());
        s.type("\x03");
        EXPECT_EQ(s.waitExit(), 128 + SIGINT);
        const std::string& out = s.output();
        EXPECT_TRUE(endsWith(out, "\x1b[?1049h", "\x1b[?1049l")) << "back on the normal screen";
        EXPECT_TRUE(endsWith(out, "\x1b[?25l", "\x1b[?25h")) << "the cursor is shown again";
        EXPECT_TRUE(s.settingsRestored());
        // The module's screen is left once, then the console's colours are reset.
        const std::string afterPicture = out.substr(out.rfind("\x1b[?1049h"));
        EXPECT_EQ(afterPicture.find("\x1b[?1049l"), afterPicture.rfind("\x1b[?1049l"));
        EXPECT_NE(afterPicture.find("\x1b[?1049l\x1b[0m\x1b[?25h"), std::string::npos);
    }
}

// A map that cannot be saved is reported while its picture is up, on the
// alternate screen, which leaving it wipes: the line comes once the normal
// screen is back, whichever way the picture is left (N, Q, a signal), and
// after the console's clear, so that nothing wipes it either.
TEST(TerminalPictureSession, AMessageWrittenWhileThePictureIsUpIsSeenAfterIt) {
    const char* endings[] = {"N", "Q", "TERM"};
    for (const std::string ending : endings) {
        SCOPED_TRACE(ending);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        folder.write("notAFolder", "x");
        const std::string message = "nocta: could not save the map as " + folder.path() +
                                    "/notAFolder/map-001.png: Not a directory";
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound", "--save-maps=" + folder.path() + "/notAFolder"},
                     folder.path(), withNeutral({"TERM=xterm-256color"}));
        ASSERT_TRUE(s.started());
        askForMap(s);
        ASSERT_TRUE(s.waitFor("\x1b[?1049h"));
        ASSERT_TRUE(s.waitForKeyMode());
        if (ending == "N") {
            ASSERT_TRUE(s.pressUntilShown("N", datePrompt));
            s.type("\r\r\r\r");
            ASSERT_TRUE(s.waitFor("\x1b[?1049h")) << "the second map";
            ASSERT_TRUE(s.waitForKeyMode());
            EXPECT_EQ(s.pressUntilExit("q"), 1);
        } else if (ending == "Q") {
            EXPECT_EQ(s.pressUntilExit("q"), 1);
        } else {
            // The map's line comes after the save was tried.
            ASSERT_TRUE(s.waitFor("Q quit", 30000)) << "the map's line";
            kill(s.pid(), SIGTERM);
            EXPECT_EQ(s.waitExit(30000), 128 + SIGTERM);
        }
        const std::string& out = s.output();
        const std::size_t shown = out.find(message);
        ASSERT_NE(shown, std::string::npos) << out;
        EXPECT_EQ(out.find(message, shown + 1), std::string::npos) << "once";
        const std::size_t left = out.find("\x1b[?1049l");
        EXPECT_LT(left, shown) << "after the alternate screen is left";
        const std::size_t nextPicture = out.find("\x1b[?1049h", shown);
        EXPECT_EQ(out.substr(shown, nextPicture - shown).find("\x1b[2J"), std::string::npos) << "no clear after it";
        if (ending == "N") {
            EXPECT_LT(shown, out.find(datePrompt, left)) << "before the dialogue goes on";
            const std::string second = "/notAFolder/map-002.png: Not a directory";
            EXPECT_LT(out.rfind("\x1b[?1049l"), out.find(second)) << "the second map's after its picture";
        }
    }
}

// Every signal whose default action ends the program, sent at the key wait
// with the picture up: the program still ends by that signal, and the terminal
// is left as found (line mode and echo, normal screen, cursor shown, wrapping
// on). SIGPIPE is ignored: the program waits on and Q ends it.
TEST(TerminalPictureSession, EveryEndingSignalAtTheKeyWaitRestoresTheTerminal) {
    struct Case {
        int signalNumber;
        const char* term;
    };
    const Case cases[] = {
        {SIGUSR1, "TERM=xterm-256color"}, {SIGUSR2, "TERM=xterm-256color"},   {SIGALRM, "TERM=xterm-256color"},
        {SIGXFSZ, "TERM=xterm-256color"}, {SIGVTALRM, "TERM=xterm-256color"}, {SIGPROF, "TERM=xterm-256color"},
        {SIGXCPU, "TERM=xterm-256color"}, {SIGPOLL, "TERM=xterm-256color"},   {SIGTERM, "TERM=xterm-256color"},
        {SIGHUP, "TERM=xterm-256color"},  {SIGQUIT, "TERM=xterm-256color"},   {SIGRTMIN + 2, "TERM=xterm-256color"},
        {SIGUSR1, "TERM=xterm-kitty"},    {SIGALRM, "TERM=xterm-kitty"},      {SIGPIPE, "TERM=xterm-256color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signalNumber)) + ", " + c.term);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(), withNeutral({c.term}));
        ASSERT_TRUE(s.started());
        askForMap(s);
        ASSERT_TRUE(s.waitFor("\x1b[?1049h"));
        ASSERT_TRUE(s.waitForKeyMode());
        ASSERT_TRUE(s.waitFor("\x1b[0m", 30000)) << "the picture is drawn";
        kill(s.pid(), c.signalNumber);
        if (c.signalNumber == SIGPIPE) {
            EXPECT_EQ(s.waitExit(300), -1) << "SIGPIPE does not end the program";
            EXPECT_EQ(s.pressUntilExit("q"), 0);
        } else {
            EXPECT_EQ(s.waitExit(), 128 + c.signalNumber);
        }
        const std::string& out = s.output();
        EXPECT_TRUE(s.settingsRestored()) << "line mode and echo as found";
        EXPECT_TRUE(endsWith(out, "\x1b[?1049h", "\x1b[?1049l")) << "back on the normal screen";
        EXPECT_TRUE(endsWith(out, "\x1b[?25l", "\x1b[?25h")) << "the cursor is shown again";
        EXPECT_TRUE(endsWith(out, "\x1b[?7l", "\x1b[?7h")) << "lines wrap again";
    }
}

// At the key wait with the picture up the program blocks on the keyboard and
// on the terminal owner's wake-up (a resize): over three seconds it neither
// runs nor wakes; a resize still has the picture drawn again at once.
TEST(TerminalPictureSession, TheKeyWaitUsesNoCpuAndStillFollowsAResize) {
    for (const char* term : {"TERM=xterm-256color", "TERM=xterm-kitty"}) {
        SCOPED_TRACE(term);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound", "--save-maps=" + folder.path()},
                     folder.path(), withNeutral({term}));
        askForMap(s);
        ASSERT_TRUE(s.waitForKeyMode());
        // The map is saved when the wait after it begins.
        for (int i = 0; i < 200 && !std::filesystem::exists(folder.path() + "/map-001.png"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(600));  // past a throttled redraw
        const IdleUse idle = idleUse(s.pid(), [&] { s.waitExit(3000); });
        EXPECT_LT(idle.cpuNs, 2000000) << "CPU time in 3 s at the key wait, ns";
        EXPECT_LE(idle.wakeUps, 10) << "wake-ups in 3 s at the key wait";
        s.markEnd();
        s.resize(30, 100);
        EXPECT_TRUE(s.waitFor("\x1b[2J", 2000)) << "a resize clears and draws again";
        EXPECT_EQ(s.pressUntilExit("q"), 0);
    }
}

// With a tone held for every star the bundled catalogue takes some 40 s to
// draw; X typed in the terminal stops the map at once (keys are looked at
// during the pass, at most once a millisecond), and Q then ends the program.
TEST(TerminalPictureSession, XTypedDuringASlowMapStopsIt) {
    ScratchFolder folder;  // no catalogue here: the bundled one is used
    PtySession s(NOCTA_BINARY, {"--display=terminal", "--save-maps=" + folder.path()}, folder.path(),
                 withNeutral({"TERM=xterm-256color", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + folder.path() + "/speaker.raw"}));
    const char* answers[][2] = {{"(Y/n)", "y\r"}, {"(y/N)", "y\r"}, {"]: ", "\r"},
                                {"center [", "6\r"}, {"center [", "0\r"}, {"degrees [", "360\r"}};
    for (const auto& [prompt, answer] : answers) {
        ASSERT_TRUE(s.waitFor(prompt));
        s.type(answer);
    }
    ASSERT_TRUE(s.waitFor("\x1b[?1049h"));
    ASSERT_TRUE(s.waitForKeyMode());
    const auto typedAt = std::chrono::steady_clock::now();
    s.type("x");
    bool saved = false;
    for (int i = 0; i < 750 && !(saved = std::filesystem::exists(folder.path() + "/map-001.png")); ++i) {
        s.waitFor("\x01", 20);  // reads what is shown meanwhile
    }
    ASSERT_TRUE(saved) << "the wait after the map began";
    EXPECT_LT(std::chrono::steady_clock::now() - typedAt, std::chrono::seconds(15));
    s.type("q");
    EXPECT_EQ(s.waitExit(), 0);
    EXPECT_TRUE(s.settingsRestored());
}

// Kitty's pictures as sent: each one a sequence of graphics commands, the
// first with the keys (a=T, f=..., c=..., r=...), the data in base64 chunks.
struct KittyPicture {
    std::string keys;
    std::string data;  // the decoded bytes
};

std::string decodeBase64(const std::string& text) {
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z') digit = c - 'A';
        else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9') digit = c - '0' + 52;
        else if (c == '+') digit = 62;
        else if (c == '/') digit = 63;
        if (digit < 0) continue;
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::vector<KittyPicture> kittyPictures(const std::string& out) {
    std::vector<KittyPicture> pictures;
    std::string base64;
    for (std::size_t at = out.find("\x1b_G"); at != std::string::npos; at = out.find("\x1b_G", at + 1)) {
        const std::size_t end = out.find("\x1b\\", at);
        if (end == std::string::npos) break;
        const std::string command = out.substr(at + 3, end - at - 3);
        const std::size_t semicolon = command.find(';');
        const std::string keys = command.substr(0, semicolon);
        if (keys.find("a=T") != std::string::npos) {
            pictures.push_back({keys, ""});
            base64.clear();
        }
        if (pictures.empty() || semicolon == std::string::npos) continue;
        base64 += command.substr(semicolon + 1);
        if (keys.find("m=0") != std::string::npos) pictures.back().data = decodeBase64(base64);
    }
    return pictures;
}

// At 100 x 40 a map used to cost two raw pictures of megabytes each. Now each
// picture is PNG data at the pixel size of the cells it covers, the opening
// black one and the finished map are sent once each, and the whole map takes
// less than 100 KB; the pooled stars are lit in the picture.
TEST(TerminalPictureSession, AKittyMapIsSentOnceAsAPngOfItsCells) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", brightStars);
    constexpr int rows = 40;
    constexpr int columns = 100;
    PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound", "--save-maps=" + folder.path()}, folder.path(),
                 withNeutral({"TERM=xterm-kitty"}), rows, columns);
    askForMap(s);
    ASSERT_TRUE(s.waitForKeyMode());
    for (int i = 0; i < 200 && !std::filesystem::exists(folder.file("map-001.png")); ++i) s.waitFor("\x01", 20);
    s.waitFor("\x01", 700);  // past the redraw interval, in case a picture were sent again
    ASSERT_TRUE(s.pressUntilShown("N", datePrompt));
    const std::string& out = s.output();
    const std::size_t enter = out.find("\x1b[?1049h");
    const std::size_t leave = out.find("\x1b[?1049l", enter);
    ASSERT_NE(leave, std::string::npos);
    const std::string shown = out.substr(enter, leave - enter);
    EXPECT_LT(shown.size(), 100u * 1024u) << "bytes for one map";

    const std::vector<KittyPicture> pictures = kittyPictures(shown);
    ASSERT_EQ(pictures.size(), 2u) << "the black picture, then the finished map once";
    const picture::PictureLayout layout = picture::fitPicture({columns, rows, 0, 0}, true);
    const std::string cells = "c=" + std::to_string(layout.columns) + ",r=" + std::to_string(layout.rows);
    std::vector<PngImage> images;
    for (const KittyPicture& picture : pictures) {
        EXPECT_NE(picture.keys.find("f=100"), std::string::npos) << picture.keys;
        EXPECT_NE(picture.keys.find(cells), std::string::npos) << picture.keys;
        folder.write("picture.png", picture.data);
        PngImage image;
        std::string error;
        ASSERT_TRUE(readPng(folder.file("picture.png"), image, error)) << error;
        EXPECT_EQ(image.width, static_cast<uint32_t>(layout.columns * layout.cellWidth));
        EXPECT_EQ(image.height, static_cast<uint32_t>(layout.rows * layout.cellHeight));
        images.push_back(image);
    }
    const auto lit = [](const PngImage& image, Rgb colour) {
        return std::count(image.pixels.begin(), image.pixels.end(), colour);
    };
    EXPECT_EQ(lit(images[0], Rgb{0, 0, 0}), static_cast<long>(images[0].pixels.size())) << "all black";
    const Rgb frame{0xAA, 0x00, 0x55};
    EXPECT_EQ(images[1].pixels.front(), frame);
    EXPECT_EQ(images[1].pixels.back(), frame);
    const long black = lit(images[1], Rgb{0, 0, 0});
    const long framed = lit(images[1], frame);
    EXPECT_GT(static_cast<long>(images[1].pixels.size()) - black - framed, 0) << "the stars and bodies are lit";
}

// A dumb terminal shows neither pictures nor colours: a run there writes no
// escape sequence at all (no alternate screen, no clears, no colours), and a
// picture asked for is absent with its reason. Under a locale that is not
// UTF-8 the symbol picture is drawn with ASCII characters, not block symbols.
TEST(TerminalPictureSession, ADumbTerminalGetsPlainTextAndOtherLocalesAscii) {
    {
        SCOPED_TRACE("TERM=dumb, display chosen");
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--no-sound"}, folder.path(), withNeutral({"TERM=dumb", "DISPLAY=", "WAYLAND_DISPLAY="}));
        askForMap(s);
        ASSERT_TRUE(s.waitForKeyMode());
        EXPECT_EQ(s.pressUntilExit("q"), 0);
        EXPECT_EQ(s.output().find('\x1b'), std::string::npos) << s.output();
        EXPECT_NE(s.output().find("Enter the WIDTH of the field in degrees"), std::string::npos);
    }
    {
        SCOPED_TRACE("TERM=dumb, --display=terminal");
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(), withNeutral({"TERM=dumb"}));
        EXPECT_EQ(s.waitExit(), 1);
        EXPECT_NE(s.output().find(fatalMessage), std::string::npos);
        EXPECT_NE(s.output().find("no picture in the terminal: the terminal is a dumb one (TERM=dumb)"), std::string::npos);
        EXPECT_EQ(s.output().find('\x1b'), std::string::npos) << s.output();
    }
    // The quadrant and half blocks are U+2580..U+259F: E2 96 80..9F in UTF-8.
    const auto hasBlocks = [](const std::string& out) { return out.find("\xe2\x96") != std::string::npos; };
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=POSIX", "LC_ALL=C", "LC_ALL=en_US.ISO-8859-1"}) {
        SCOPED_TRACE(locale);
        ScratchFolder folder;
        folder.write("NOCTA.DAT", brightStars);
        PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(),
                     withNeutral({"TERM=xterm-256color", locale}));
        askForMap(s);
        ASSERT_TRUE(s.waitForKeyMode());
        ASSERT_TRUE(s.waitFor("\x1b[0m", 30000));
        EXPECT_EQ(s.pressUntilExit("q"), 0);
        const std::string& out = s.output();
        const std::string picture = out.substr(out.find("\x1b[?1049h"));
        const bool utf8 = std::string(locale) == "LC_ALL=C.UTF-8";
        EXPECT_EQ(hasBlocks(picture), utf8);
        EXPECT_TRUE(trueColourFrame(picture)) << "the frame in its colour all the same";
        // The map's line on the last row: its degree signs as the character set has them.
        EXPECT_NE(picture.find(utf8 ? "\xc2\xb0 wide" : "deg wide"), std::string::npos) << picture;
        if (!utf8) {
            EXPECT_EQ(std::count_if(picture.begin(), picture.end(), [](char c) { return (c & 0x80) != 0; }), 0)
                << "ASCII only";
            // Punctuation only: letters and digits chosen for their shapes would read as words.
            const std::string cells = pictureCharacters(picture, 25);
            EXPECT_NE(cells.find_first_of("-~|"), std::string::npos) << cells;
            EXPECT_EQ(cells.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                      std::string::npos)
                << cells;
        }
    }
}

// Ctrl-Z with the picture up, under a shell with job control: the shell gets
// the normal screen with wrapping and the cursor, and fg brings the picture back.
TEST(TerminalPictureSession, CtrlZGivesTheShellItsScreenAndResumeRedraws) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", brightStars);
    PtySession shell("/bin/bash", {"--norc", "--noprofile", "-i"}, folder.path(),
                     withNeutral({"TERM=xterm-256color", "PS1=$ "}));
    ASSERT_TRUE(shell.started());
    ASSERT_TRUE(shell.waitFor("$ "));
    shell.type(std::string(NOCTA_BINARY) + " --display=terminal --no-sound\r");
    askForMap(shell);
    ASSERT_TRUE(shell.waitFor("\x1b[?1049h"));
    ASSERT_TRUE(shell.waitForKeyMode());
    const std::size_t shown = shell.output().size();
    shell.type("\x1a");  // Ctrl-Z
    ASSERT_TRUE(shell.waitFor("Stopped"));
    const std::string& out = shell.output();
    const std::size_t stopped = out.find("Stopped", shown);
    const std::string beforeShell = out.substr(0, stopped);
    EXPECT_TRUE(endsWith(beforeShell, "\x1b[?1049h", "\x1b[?1049l")) << "the shell is on the normal screen";
    EXPECT_TRUE(endsWith(beforeShell, "\x1b[?7l", "\x1b[?7h")) << "lines wrap again";
    EXPECT_TRUE(endsWith(beforeShell, "\x1b[?25l", "\x1b[?25h")) << "the cursor is shown";
    ASSERT_TRUE(shell.waitFor("$ "));
    shell.type("fg\r");
    ASSERT_TRUE(shell.waitFor("\x1b[?1049h")) << "the picture's screen comes back";
    ASSERT_TRUE(shell.waitFor(";2;170;0;85")) << "the frame is drawn again";
    ASSERT_TRUE(shell.waitForKeyMode());
    EXPECT_FALSE(endsWith(shell.output(), "\x1b[?1049h", "\x1b[?1049l")) << "still on the picture's screen";
    shell.type("q");
    ASSERT_TRUE(shell.waitFor("$ "));
    EXPECT_TRUE(endsWith(shell.output(), "\x1b[?1049h", "\x1b[?1049l")) << "Q leaves the picture";
    shell.type("echo status=$?\r");
    EXPECT_TRUE(shell.waitFor("status=0"));
    shell.type("exit\r");
    shell.waitExit();
}

TEST(TerminalPictureSession, TerminalDisplayWithoutATerminalIsAbsentGraphics) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", brightStars);
    const ProgramResult result = runProgram(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, "y\nn\n", folder.path(),
                                            {"TERM=xterm-kitty"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find(fatalMessage), std::string::npos);
    EXPECT_EQ(result.out.find("\x1b_G"), std::string::npos);
}

TEST(TerminalPictureSession, LibchafaIsLoadedOnlyForTheTerminalDisplay) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", brightStars);
    for (const char* display : {"--display=none", "--display=auto"}) {
        const ProgramResult batch = runProgram(NOCTA_BINARY, {display, "--no-sound"}, "y\nn\n\n\n\n\nq\n", folder.path(),
                                               {"LD_DEBUG=files", "TERM=xterm-kitty"});
        EXPECT_EQ(batch.exitCode, 0) << display;
        // The dynamic program's loader reports; the static one has none, and stays itself.
        EXPECT_EQ(batch.err.find("calling init") != std::string::npos, !NOCTA_STATIC_PROGRAM) << batch.err;
        EXPECT_EQ(batch.err.find("libchafa"), std::string::npos) << display;
        EXPECT_EQ(batch.err.find("libnocta-chafa"), std::string::npos) << display;
    }
    // At a terminal that asks for it, it is loaded.
    PtySession s(NOCTA_BINARY, {"--display=terminal", "--no-sound"}, folder.path(),
                 withNeutral({"TERM=xterm-256color", "LD_DEBUG=files"}));
    ASSERT_TRUE(s.waitFor("(Y/n) "));
    EXPECT_NE(s.output().find("libchafa"), std::string::npos);
}

// ---- the picture in tmux, read back cell by cell --------------------------------

// Squared distance between two 0xRRGGBB colours.
long distance(long a, long b) {
    long sum = 0;
    for (int shift : {16, 8, 0}) {
        const long d = ((a >> shift) & 255) - ((b >> shift) & 255);
        sum += d * d;
    }
    return sum;
}

// The colour a cell shows besides black: its glyph's colour, or its
// background's where that is lit; -1 for a dark cell.
long litColour(const tmuxtest::Cell& cell) {
    constexpr long dark = 0x202020;
    if (cell.text != " " && cell.foreground >= 0 && distance(cell.foreground, 0) > distance(dark, 0)) return cell.foreground;
    if (cell.background >= 0 && distance(cell.background, 0) > distance(dark, 0)) return cell.background;
    return -1;
}

long brightness(long colour) { return 2 * ((colour >> 16) & 255) + 5 * ((colour >> 8) & 255) + (colour & 255); }

bool near(long shown, const Rgb& wanted) {
    const long want = static_cast<long>(wanted.red) << 16 | wanted.green << 8 | wanted.blue;
    return shown >= 0 && distance(shown, want) <= 3 * 48 * 48;  // within one step of the 256-colour cube
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int columns() const { return right - left + 1; }
    int rows() const { return bottom - top + 1; }
};

const Rgb frameColour{0xAA, 0x00, 0x55};

// The cells the frame line lights: the picture's outline.
Box frameBox(const tmuxtest::Grid& grid) {
    Box box;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r)
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c)
            if (near(litColour(grid[r][c]), frameColour)) {
                box.left = std::min(box.left, c);
                box.right = std::max(box.right, c);
                box.top = std::min(box.top, r);
                box.bottom = std::max(box.bottom, r);
            }
    return box;
}

// Every lit pixel of the saved map that is not the frame shows as a lit cell
// of its colour where the picture puts it (within a cell), unless a brighter
// neighbour outshines it there. Empty when so, else what is missing.
std::string missingStars(const tmuxtest::Grid& grid, const PngImage& map, int& starsChecked) {
    starsChecked = 0;
    const Box box = frameBox(grid);
    if (box.right < 0) return "no frame";
    std::string missing;
    for (uint32_t y = 1; y + 1 < map.height; ++y)
        for (uint32_t x = 1; x + 1 < map.width; ++x) {
            const Rgb pixel = map.pixels[y * map.width + x];
            if (pixel == Rgb{0, 0, 0} || pixel == frameColour) continue;
            ++starsChecked;
            const int column = box.left + static_cast<int>(x * box.columns() / map.width);
            const int row = box.top + static_cast<int>(y * box.rows() / map.height);
            bool found = false;
            for (int r = row - 1; r <= row + 1 && !found; ++r)
                for (int c = column - 1; c <= column + 1 && !found; ++c)
                    if (r >= 0 && r < static_cast<int>(grid.size()) && c >= 0 && c < static_cast<int>(grid[r].size()))
                    {
                        const long shown = litColour(grid[r][c]);
                        const long want = static_cast<long>(pixel.red) << 16 | pixel.green << 8 | pixel.blue;
                        found = near(shown, pixel) || (shown >= 0 && !near(shown, frameColour) &&
                                                       brightness(shown) > brightness(want) + 64);
                    }
            if (!found && missing.size() < 400)
                missing += "pixel " + std::to_string(x) + "," + std::to_string(y) + " at cell " + std::to_string(column) +
                           "," + std::to_string(row) + "; ";
        }
    return missing;
}

TEST(TerminalPictureTmux, BrightStarsAreLitCellsInTheirColoursAndFollowAResize) {
    if (!tmuxtest::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchFolder folder;
    folder.write("NOCTA.DAT", brightStars);
    const std::string maps = folder.file("maps");
    std::filesystem::create_directory(maps);
    tmuxtest::Server tmux("nocta-picture-" + std::to_string(getpid()));
    const std::string command = std::string(NOCTA_BINARY) + " --display=terminal --no-sound --save-maps=" + maps;
    ASSERT_TRUE(tmux.start(command, folder.path(), 100, 30, {"TERM=tmux-256color", "TERM_PROGRAM=", "COLORTERM=", "LC_ALL=C.UTF-8"}));
    const char* answers[][2] = {{"(Y/n)", "y"}, {"(y/N)", "n"}, {"(MM/DD/YYYY)", "3/21/1990"},
                                {"RA of the field", "0"}, {"DEC of the field", "0"}, {"WIDTH of the field", "90"}};
    for (const auto& answer : answers) {
        ASSERT_TRUE(tmux.waitForText(answer[0])) << tmux.capture(false);
        tmux.keys(answer[1]);
        tmux.enter();
    }
    const std::string png = maps + "/map-001.png";
    ASSERT_TRUE(tmux.waitUntil([&] { return std::filesystem::exists(png); })) << "the map is finished";
    PngImage map;
    std::string error;
    ASSERT_TRUE(tmux.waitUntil([&] { return readPng(png, map, error); })) << error;

    // The picture settles into the pane: framed, 4:3, the stars lit, nothing scrolled.
    auto checkPicture = [&](int columns, int rows, std::string& problem) {
        const tmuxtest::Grid grid = tmuxtest::parseCapture(tmux.capture(true));
        const Box box = frameBox(grid);
        int stars = 0;
        problem = missingStars(grid, map, stars);
        if (!problem.empty()) return false;
        if (stars == 0) return problem = "the saved map shows nothing but the frame", false;
        if (box.bottom >= rows - 1) return problem = "picture on the last row", false;
        if (box.right >= columns) return problem = "picture past the right edge", false;
        // 4:3 with cells twice as tall as wide, to within a cell.
        if (std::abs(box.columns() * 3 - box.rows() * 2 * 4) > 3 + 8) return problem = "not 4:3", false;
        if (box.rows() < rows - 3 && box.columns() < columns - 2) return problem = "smaller than it need be", false;
        if (tmux.query("#{history_size}") != "0") return problem = "the pane scrolled", false;
        return true;
    };
    std::string problem;
    EXPECT_TRUE(tmux.waitUntil([&] { return checkPicture(100, 30, problem); })) << problem << "\n" << tmux.capture(false);
    const Box before = frameBox(tmuxtest::parseCapture(tmux.capture(true)));

    tmux.resize(140, 45);
    EXPECT_TRUE(tmux.waitUntil([&] {
        return frameBox(tmuxtest::parseCapture(tmux.capture(true))).rows() > before.rows() && checkPicture(140, 45, problem);
    })) << problem << "\n" << tmux.capture(false);

    for (int attempt = 0; attempt < 200 && tmux.sessionAlive(); ++attempt) {
        tmux.keys("q");
        tmux.waitUntil([&] { return !tmux.sessionAlive(); }, 100);
    }
    EXPECT_FALSE(tmux.sessionAlive()) << "Q ends the program";
}
}  // namespace

namespace {
// Where name is written in the grid's cells: its row and first column, or row -1.
struct Found {
    int row = -1;
    int column = -1;
};
Found findName(const tmuxtest::Grid& grid, const std::string& name) {
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
        const auto& cells = grid[r];
        for (int c = 0; c + static_cast<int>(name.size()) <= static_cast<int>(cells.size()); ++c) {
            bool same = true;
            for (std::size_t i = 0; i < name.size() && same; ++i) same = cells[c + i].text == std::string(1, name[i]);
            if (same) return {r, c};
        }
    }
    return {};
}

// With --labels the symbol picture writes the names in characters beside
// their stars, in the stars' colours, whatever the character set; without it
// no name is written.
TEST(TerminalPictureTmux, LabelsAreWrittenAsTextBesideTheirStars) {
    if (!tmuxtest::available()) GTEST_SKIP() << "tmux is not installed";
    const struct {
        const char* name;
        const char* labels;
        const char* locale;
        bool blocks;  // block symbols, in the colours of the screen; ASCII ones blend them
    } cases[] = {{"UTF-8", " --labels", "LC_ALL=C.UTF-8", true},
                 {"ASCII", " --labels", "LC_ALL=C", false},
                 {"no labels", "", "LC_ALL=C.UTF-8", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;  // the bundled stars and names
        tmuxtest::Server tmux("nocta-labels-" + std::to_string(getpid()));
        const std::string command = std::string(NOCTA_BINARY) +
                                    " --display=terminal --no-sound --center=Orion --date=2026-12-22" + c.labels;
        ASSERT_TRUE(tmux.start(command, folder.path(), 120, 40, {"TERM=tmux-256color", "TERM_PROGRAM=", "COLORTERM=", c.locale}));
        ASSERT_TRUE(tmux.waitForText("Keys: N next map")) << tmux.capture(false);
        if (c.labels[0] == '\0') {
            // The finished map is on the screen once its line is; no name among its cells.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const std::string shown = tmux.capture(false);
            EXPECT_EQ(shown.find("Betelgeuse"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("Rigel"), std::string::npos) << shown;
        } else {
            ASSERT_TRUE(tmux.waitForText("Betelgeuse")) << tmux.capture(false);
            const tmuxtest::Grid grid = tmuxtest::parseCapture(tmux.capture(true));
            for (const std::string name : {"Betelgeuse", "Rigel"}) {
                const Found at = findName(grid, name);
                ASSERT_GE(at.row, 0) << name << "\n" << tmux.capture(false);
                const auto& cells = grid[at.row];
                const long colour = cells[at.column].foreground;
                EXPECT_GT(colour, 0) << name << " in a colour";
                for (std::size_t i = 0; i < name.size(); ++i) EXPECT_EQ(cells[at.column + i].foreground, colour);
                // The star: a lit cell just before or after the name, in blocks
                // lit in that colour (as its symbol's colour or, for a symbol
                // drawn inverted, its background).
                bool star = false;
                for (int c2 : {at.column - 1, at.column - 2, at.column + static_cast<int>(name.size()),
                               at.column + static_cast<int>(name.size()) + 1}) {
                    if (c2 < 0 || c2 >= static_cast<int>(cells.size())) continue;
                    const auto& cell = cells[c2];
                    star = star || (cell.text != " " && (!c.blocks || cell.foreground == colour || cell.background == colour));
                }
                EXPECT_TRUE(star) << name << " beside its star\n" << tmux.capture(false);
            }
        }
        for (int attempt = 0; attempt < 200 && tmux.sessionAlive(); ++attempt) {
            tmux.keys("q");
            tmux.waitUntil([&] { return !tmux.sessionAlive(); }, 100);
        }
        EXPECT_FALSE(tmux.sessionAlive()) << "Q ends the program";
    }
}
}  // namespace
