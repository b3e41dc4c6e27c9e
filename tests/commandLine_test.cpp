// The built program asked for a chart on its command line: a field given draws
// at once, N then goes on with the dialogue, a map given by options is the map
// the dialogue gives, a centre by name lands in the middle, and a display that
// cannot be used says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/bodyGlyphs.h"
#include "driver/computeBodies.h"
#include "driver/projection.h"
#include "ephemeris/units.h"
#include "tests/readPng.h"
#include "tests/symbolPixels.h"
#include "tests/PtySession.h"
#include "tests/RunProgram.h"

namespace {

// Orion's brightest, with the names the bundled catalogue gives them.
const char namedOrion[] =
    "* Orion, with names\r\n"
    "bet Ori05145-0812  0.1 -0.03  HIP 24436 Rigel\r\n"
    "gam Ori05251+0621  1.6 -0.22  HIP 25336 Bellatrix\r\n"
    "eps Ori05362-0112  1.7 -0.18  HIP 26311 Alnilam\r\n"
    "alf Ori05552+0724  0.5  1.85  HIP 27989 Betelgeuse\r\n";

const char fatal[] = "Fatal error: graphics hardware not found or not properly activated\n";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string mapName(const std::string& folder, int map) {
    char name[32];
    std::snprintf(name, sizeof name, "/map-%03d.png", map);
    return folder + name;
}

// A batch run in a folder of its own, with the named fixture as its catalogue
// unless bundled is asked for.
struct ProgramRun {
    ScratchFolder folder;
    ProgramResult result;
    ProgramRun(std::vector<std::string> arguments, const std::string& input, bool bundled = false) {
        if (!bundled) folder.write("NOCTA.DAT", namedOrion);
        arguments.insert(arguments.begin(), {"--display=none", "--no-sound"});
        result = runProgram(NOCTA_BINARY, arguments, input, folder.path());
    }
    std::string png(const std::string& dir, int map) const { return readFile(folder.file(mapName(dir, map))); }
    bool saved(const std::string& dir, int map) const {
        return std::filesystem::exists(folder.file(mapName(dir, map)));
    }
};

bool lit(const PngImage& image, Pixel p) {
    if (p.first < 0 || p.second < 0 || p.first >= static_cast<int>(image.width) ||
        p.second >= static_cast<int>(image.height))
        return false;
    const Rgb c = image.pixels[static_cast<std::size_t>(p.second) * image.width + p.first];
    return c.red != 0 || c.green != 0 || c.blue != 0;
}

}  // namespace

// The run the help shows: a map drawn and saved without a question, and the end
// of input quits after it.
TEST(CommandLine, OneShotScriptRunSavesOneMap) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--center=Orion", "--save-maps=out"},
          std::vector<std::string>{"--center", "Orion", "--save-maps", "out"}}) {
        const ProgramRun run(arguments, "", true);
        EXPECT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
        EXPECT_EQ(run.result.err, "");
        EXPECT_TRUE(run.saved("out", 1));
        EXPECT_FALSE(run.saved("out", 2));
        EXPECT_NE(run.result.out.find("Data for 1991 stars loaded."), std::string::npos);
        EXPECT_EQ(run.result.out.find("Do you want"), std::string::npos) << run.result.out;
        EXPECT_EQ(run.result.out.find("Enter the"), std::string::npos) << run.result.out;
    }
}

// Options that give every answer draw the very map that the same answers in
// the dialogue draw.
TEST(CommandLine, MapGivenByOptionsIsTheDialoguesMap) {
    const struct {
        std::vector<std::string> options;
        std::string answers;
    } cases[] = {
        {{"--date=12/22/2026", "--ra=4.9", "--dec=10", "--width=70"}, "y\nn\n12/22/2026\n4.9\n10\n70\nq\n"},
        {{"--date", "2026-12-22", "--ra", "5.58", "--dec", "-5.4", "--width", "30", "--no-frame", "--time=18:00"},
         "n\nn\n12/22/2026\n5.58\n-5.4\n30\nq\n"},
        {{"--ra=6", "--dec=0", "--date=1988-03-21", "--frame", "--no-beep"}, "y\nn\n03/21/1988\n6\n0\n\nq\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = c.options;
        options.push_back("--save-maps=options");
        const ProgramRun byOptions(options, "q\n");
        const ProgramRun byDialogue({"--save-maps=dialogue"}, c.answers);
        ASSERT_EQ(byOptions.result.exitCode, 0) << byOptions.result.err;
        ASSERT_EQ(byDialogue.result.exitCode, 0) << byDialogue.result.err;
        ASSERT_TRUE(byOptions.saved("options", 1)) << c.answers;
        EXPECT_FALSE(byOptions.saved("options", 2));
        EXPECT_EQ(byOptions.png("options", 1), byDialogue.png("dialogue", 1)) << c.answers;
    }
    // Another time of day moves the Moon: a different map.
    const ProgramRun evening({"--date=12/22/2026", "--ra=4.9", "--dec=10", "--width=70", "--save-maps=m"}, "q\n");
    const ProgramRun morning({"--date=12/22/2026", "--ra=4.9", "--dec=10", "--width=70", "--time=04:00", "--save-maps=m"},
                      "q\n");
    EXPECT_NE(evening.png("m", 1), morning.png("m", 1));
}

// After a map given by options, N asks for the next with that map's values as
// the defaults; options without a field only change those defaults.
TEST(CommandLine, NextMapAfterAnOptionsMapInBatch) {
    const ProgramRun run({"--center=Orion", "--date=2026-12-22", "--save-maps=m"}, "n\n\n\n\n\nq\n");
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string& out = run.result.out;
    EXPECT_EQ(out.find("Do you want"), std::string::npos);
    EXPECT_NE(out.find("Date for planet display (MM/DD/YYYY) [12/22/2026]: \n"
                       "Enter the RA of the field center [ 5.57] \n"
                       "Enter the DEC of the field center [  6.0] \n"
                       "Enter the WIDTH of the field in degrees [  44] \n"),
              std::string::npos)
        << out;
    ASSERT_TRUE(run.saved("m", 2));
    EXPECT_EQ(run.png("m", 1), run.png("m", 2));

    const ProgramRun defaults({"--no-frame", "--beep", "--ra=3", "--width=20", "--date=2026-06-01"}, "\n\n\n\n\n\nq\n");
    EXPECT_EQ(defaults.result.exitCode, 0);
    EXPECT_NE(defaults.result.out.find("Do you want a LINE surrounding the map? (y/N) \n"
                                       "Do you want a BEEP for each star plotted? (Y/n) \n"
                                       "Date for planet display (MM/DD/YYYY) [ 6/ 1/2026]: \n"
                                       "Enter the RA of the field center [ 3.00] \n"
                                       "Enter the DEC of the field center [  0.0] \n"
                                       "Enter the WIDTH of the field in degrees [  20] \n"),
              std::string::npos)
        << defaults.result.out;
}

TEST(CommandLine, NextMapAfterAnOptionsMapAtATerminal) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", namedOrion);
    PtySession s(NOCTA_BINARY, {"--display=none", "--no-sound", "--center=Betelgeuse", "--date=2026-12-22"},
                 folder.path(), {"TERM=xterm"});
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.waitFor("stars loaded."));
    ASSERT_TRUE(s.waitForKeyMode());
    EXPECT_EQ(s.output().find("(Y/n)"), std::string::npos);
    ASSERT_TRUE(s.pressUntilShown("n", "Date for planet display (MM/DD/YYYY) [12/22/2026]: "));
    s.type("\r");
    ASSERT_TRUE(s.waitFor("Enter the RA of the field center [ 5.92] "));
    s.type("\r");
    ASSERT_TRUE(s.waitFor("Enter the DEC of the field center [  7.4] "));
    s.type("\r");
    ASSERT_TRUE(s.waitFor("in degrees [  90] "));
    s.type("\r");
    ASSERT_TRUE(s.waitForKeyMode());
    EXPECT_EQ(s.pressUntilExit("q"), 0);
    EXPECT_TRUE(s.settingsRestored());
}

// --center on a body puts its symbol in the middle of the map, where the
// ephemeris puts the body at the chosen date and time.
TEST(CommandLine, CentreOnABodyPutsItsSymbolInTheMiddle) {
    const struct {
        const char* name;
        int slot;
    } bodies[] = {{"Jupiter", 4}, {"sun", 0}, {"Moon", 9}, {"Mars", 3}};
    for (const auto& body : bodies) {
        const ProgramRun run({std::string("--center=") + body.name, "--date=2026-12-22", "--time=21:30", "--width=20",
                       "--no-frame", "--save-maps=m"},
                      "q\n");
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        PngImage image;
        std::string error;
        ASSERT_TRUE(readPng(run.folder.file("m/map-001.png"), image, error)) << error;

        auto state = std::make_unique<ChartState>();
        state->date = {12.0, 22.0, 2026.0};
        state->dayFraction = 21.5 / 24;
        computeBodies(*state);
        const double ra = state->bodies.ra[body.slot];
        const double dec = state->bodies.dec[body.slot];
        const Projected p =
            project(mapGeometryFor({ra / units::hoursToRadians, dec / units::degreesToRadians, 20.0}), ra, dec);
        ASSERT_EQ(p.placement, Placement::onMap) << body.name;
        EXPECT_LE(std::abs(p.pixelX - 320), 1) << body.name;
        EXPECT_LE(std::abs(p.pixelY - 175), 1) << body.name;
        const std::set<Pixel> symbol = symbolPixels(body.slot, p.pixelX, p.pixelY, state->moonAge);
        ASSERT_FALSE(symbol.empty()) << body.name;
        for (const Pixel& pixel : symbol) EXPECT_TRUE(lit(image, pixel)) << body.name << " " << pixel.first << "," << pixel.second;
    }
}

// On a star its dot is in the middle; on a constellation the map is the field
// of CONSTELLATIONS.DAT.
TEST(CommandLine, CentreOnAStarOrAConstellation) {
    for (const char* star : {"Betelgeuse", "alf Ori", "alpha ori", "HIP 27989"}) {
        const ProgramRun run({std::string("--center=") + star, "--no-frame", "--width=10", "--save-maps=m"}, "q\n");
        ASSERT_EQ(run.result.exitCode, 0) << star << run.result.err;
        PngImage image;
        std::string error;
        ASSERT_TRUE(readPng(run.folder.file("m/map-001.png"), image, error)) << error;
        // Magnitude 0.5: a dot of nine pixels, the 3 x 3 block round its pixel,
        // which is the centre or, by the rounding of the centre, next to it.
        int litNearCentre = 0;
        for (int y = 173; y <= 177; ++y)
            for (int x = 318; x <= 322; ++x) litNearCentre += lit(image, {x, y}) ? 1 : 0;
        EXPECT_EQ(litNearCentre, 9) << star;
        EXPECT_TRUE(lit(image, {320, 175}) || lit(image, {319, 174})) << star;
    }

    const ProgramRun orion({"--center=Orion", "--date=2026-12-22", "--save-maps=m"}, "q\n");
    const ProgramRun dialogue({"--save-maps=m"}, "y\nn\n12/22/2026\n5.57\n6.0\n44\nq\n");
    ASSERT_TRUE(orion.saved("m", 1));
    EXPECT_EQ(orion.png("m", 1), dialogue.png("m", 1));
}

TEST(CommandLine, UnknownNamesAndBadValuesStopBeforeAnything) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--center=Betelguese", "--save-maps=m"}, "nocta: --center: no object called \"Betelguese\"; did you mean Betelgeuse?\n"},
        {{"--ra=5h95m", "--dec=0", "--save-maps=m"},
         "nocta: --ra: cannot read \"5h95m\": minutes must be below 60 (try 5h35m or 5:35)\n"},
        {{"--centre", "Orion"}, "nocta: unknown option '--centre'; did you mean --center? (nocta --help lists them)\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run(c.arguments, "y\nn\n\n\n\n\nq\n");
        EXPECT_EQ(run.result.exitCode, 2);
        EXPECT_EQ(run.result.out, "");
        EXPECT_EQ(run.result.err, c.error);
        EXPECT_FALSE(std::filesystem::exists(run.folder.file("m")));
    }
    // The names come from the data: without the constellations' file beside a
    // catalogue that has no names, the star is still found by designation.
    ScratchFolder bare;
    bare.write("NOCTA.DAT", "alf Ori05552+0724  0.5  1.85\r\n");
    const ProgramResult run =
        runProgram(NOCTA_BINARY, {"--display=none", "--center=alf Ori", "--save-maps=m"}, "", bare.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(bare.file("m/map-001.png")));
}

// When the display asked for cannot be used, the fatal message stays as it is
// and one line on standard error says why and what to use instead.
TEST(CommandLine, ReasonWhenNoDisplayCanBeUsed) {
    ScratchFolder lone;
    std::filesystem::copy_file(NOCTA_BINARY, lone.file("nocta"));
    std::filesystem::permissions(lone.file("nocta"), std::filesystem::perms::owner_all);
    // A copy outside its build folder reads its data where it runs.
    for (const char* file : {"NOCTA.DAT", "CONSTELLATIONS.DAT"}) {
        std::filesystem::copy_file(std::string(NOCTA_SOURCE_DIR) + "/" + file, lone.file(file));
    }

    const struct {
        std::string program;
        const char* display;
        std::vector<std::string> environment;
        const char* reason;
    } cases[] = {
        {NOCTA_BINARY, "window", {"DISPLAY=", "WAYLAND_DISPLAY="},
         "nocta: no window: neither DISPLAY nor WAYLAND_DISPLAY is set; --display=terminal or --display=none will do\n"},
        {NOCTA_BINARY, "window", {"DISPLAY=:987", "WAYLAND_DISPLAY="},
         "nocta: no window: no window can be opened on DISPLAY=:987; --display=terminal or --display=none will do\n"},
        {lone.file("nocta"), "window", {"DISPLAY=:987", "WAYLAND_DISPLAY="},
         "nocta: no window: its module libnocta-sdl.so cannot be loaded; --display=terminal or --display=none will "
         "do\n"},
        {NOCTA_BINARY, "terminal", {},
         "nocta: no picture in the terminal: standard output is not a terminal; --display=window or --display=none "
         "will do\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> environment = c.environment;
        environment.push_back(withoutLeakCheck());
        const ProgramResult run =
            runProgram(c.program, {std::string("--display=") + c.display, "--center=Orion"}, "", lone.path(),
                       environment);
        EXPECT_EQ(run.exitCode, 1) << c.reason;
        EXPECT_EQ(run.out, fatal);
        EXPECT_EQ(run.err, c.reason);
    }

    // The terminal picture's module missing, at a terminal.
    PtySession s(lone.file("nocta"), {"--display=terminal"}, lone.path(), {"TERM=xterm"});
    ASSERT_TRUE(s.started());
    EXPECT_EQ(s.waitExit(), 1);
    EXPECT_NE(s.output().find("Fatal error: graphics hardware not found or not properly activated"), std::string::npos);
    EXPECT_NE(s.output().find("nocta: no picture in the terminal: its module libnocta-chafa.so cannot be loaded; "
                              "--display=window or --display=none will do"),
              std::string::npos)
        << s.output();
}

// The automatic choice finding neither a window nor a picture for a person at
// the keyboard: one line says so before the dialogue, instead of a key wait at a
// map shown nowhere. A script (input not a terminal) and --display=none hear
// nothing of it.
TEST(CommandLine, AutomaticDisplayWithNothingToShowOnSaysSo) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", namedOrion);
    // A copy without its modules, which draws no picture even in a terminal
    // that could show one; outside its build folder it reads the data here.
    std::filesystem::copy_file(NOCTA_BINARY, folder.file("nocta"));
    std::filesystem::permissions(folder.file("nocta"), std::filesystem::perms::owner_all);
    const std::string noWindow = "nocta: the maps are shown nowhere: no window, as neither DISPLAY nor WAYLAND_DISPLAY is set, "
                                 "and no picture in the terminal, as ";
    const std::string instead = "; --save-maps=DIR saves them, --display=none goes without this line";
    const struct {
        const char* why;
        std::string program;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string line;  // "" for none
    } cases[] = {
        {"dumb terminal", NOCTA_BINARY, {"--no-sound"}, {"TERM=dumb"},
         noWindow + "the terminal is a dumb one (TERM=dumb)" + instead},
        {"standard output to a file", NOCTA_BINARY, {"--no-sound", ">out"}, {"TERM=xterm"},
         noWindow + "standard output is not a terminal" + instead},
        {"--display=none", NOCTA_BINARY, {"--no-sound", "--display=none"}, {"TERM=dumb"}, ""},
        // The console clears this terminal: the line comes after the clear.
        {"a terminal with colours, no picture module", folder.file("nocta"), {"--no-sound"}, {"TERM=xterm"},
         noWindow + "its module libnocta-chafa.so cannot be loaded" + instead},
    };
    for (const auto& c : cases) {
        std::string command = "exec \"$0\"";
        for (const auto& argument : c.arguments) command += " " + argument;
        std::vector<std::string> environment = c.environment;
        environment.insert(environment.end(), {"DISPLAY=", "WAYLAND_DISPLAY="});
        PtySession s("/bin/sh", {"-c", command, c.program}, folder.path(), environment);
        ASSERT_TRUE(s.started());
        if (c.line.empty()) {
            EXPECT_TRUE(s.waitFor("(Y/n)")) << c.why << ": " << s.output();
            EXPECT_EQ(s.output().find("nocta:"), std::string::npos) << c.why << ": " << s.output();
        } else {
            EXPECT_TRUE(s.waitFor(c.line + "\r\n")) << c.why << ": " << s.output();
            const bool dialogueHere = command.find(">out") == std::string::npos;
            if (dialogueHere) {
                EXPECT_TRUE(s.waitFor("(Y/n)")) << c.why << ": " << s.output();
            }
            // The first thing shown, before the banner; on a terminal that is
            // cleared, the first thing after the clear, which would wipe it.
            const std::string& out = s.output();
            const std::size_t clear = out.find("\x1b[2J");
            const std::size_t line = out.find("nocta: the maps");
            if (clear == std::string::npos) {
                EXPECT_EQ(line, 0u) << c.why << ": " << out;
            } else {
                EXPECT_EQ(out.find("\x1b[2J", clear + 1), std::string::npos) << "one clear";
                const std::string clearAndHome = "\x1b[2J\x1b[H";
                EXPECT_EQ(out.compare(clear, clearAndHome.size(), clearAndHome), 0) << out;
                EXPECT_EQ(line, clear + clearAndHome.size()) << c.why << ": " << out;
            }
            if (dialogueHere) {
                EXPECT_LT(line, out.find("NOCTA for the IBM/PC w/ EGA.")) << c.why << ": " << out;
            }
        }
    }
    const ProgramResult batch =
        runProgram(NOCTA_BINARY, {"--no-sound"}, "y\nn\n\n\n\n\nq\n", folder.path(), {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(batch.exitCode, 0);
    EXPECT_EQ(batch.err, "");
}

// Each option that --help lists has an item of its own in the manual page's
// OPTIONS (a .TP whose tag names it), not a mention run into another's paragraph.
TEST(ManualPage, EveryOptionOfTheHelpHasItsOwnItem) {
    // The long options named in text, "\-" read as "-".
    const auto longOptions = [](std::string text) {
        for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
        std::set<std::string> names;
        for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
            std::size_t end = at + 2;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
            if (end > at + 2) names.insert(text.substr(at, end - at));
            at = end - 2;
        }
        return names;
    };
    const ProgramResult help = runProgram(NOCTA_BINARY, {"--help"}, "");
    ASSERT_EQ(help.exitCode, 0);
    std::set<std::string> listed;
    std::istringstream helpLines(help.out);
    for (std::string line; std::getline(helpLines, line);) {
        // The option column: a line that starts with blanks and a dash, up to two blanks in a row.
        const std::size_t first = line.find_first_not_of(' ');
        if (first == 0 || first == std::string::npos || line[first] != '-') continue;
        const auto names = longOptions(line.substr(first, line.find("  ", first) - first));
        listed.insert(names.begin(), names.end());
    }
    ASSERT_GT(listed.size(), 20u);

    std::set<std::string> items;
    std::istringstream manual(readFile(std::string(NOCTA_BUILD_DIR) + "/nocta.1"));
    bool tag = false;
    bool options = false;  // in the OPTIONS section
    for (std::string line; std::getline(manual, line);) {
        if (line.rfind(".SH", 0) == 0) options = line == ".SH OPTIONS";
        if (tag && options) {
            const auto names = longOptions(line);
            items.insert(names.begin(), names.end());
        }
        tag = line == ".TP";
    }
    for (const std::string& option : listed) EXPECT_EQ(items.count(option), 1u) << option << " has no item of its own";
}

// As the manual page and README tell a script: the rows of --list=tsv are the
// lines of standard output whose first field is kind, body or star, all of
// the table's width, and no other line holds a tab.
TEST(CommandLine, TabSeparatedListIsTheLinesOfItsKinds) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", namedOrion);
    const ProgramResult run = runProgram(NOCTA_BINARY, {"--display=none", "--no-sound", "--ra=5.5", "--dec=0", "--list=tsv"},
                                         "n\n\n\n\n\n", folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, int> kinds;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const std::string first = line.substr(0, line.find('\t'));
        if (first == "kind" || first == "body" || first == "star") {
            ++kinds[first];
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 19) << line;  // 20 columns: 15, then the five facts
        } else {
            EXPECT_EQ(line.find('\t'), std::string::npos) << line;
        }
    }
    // Two maps (N, then the same field again): a header for each.
    EXPECT_EQ(kinds["kind"], 2);
    EXPECT_EQ(kinds["body"], 20);
    EXPECT_GT(kinds["star"], 0);
}
