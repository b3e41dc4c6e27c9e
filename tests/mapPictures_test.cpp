// Pictures for people, run end to end in batch with the real catalogue and
// figures: the figures and the grid change a map only by line pixels under
// its stars, and the transcript not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/colourValue.h"
#include "display/lineColours.h"
#include "tests/RunProgram.h"
#include "tests/readPng.h"
#include "tests/svgCircles.h"

namespace {
// Reads the file in binary, so its bytes reach the scratch folder unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(NOCTA_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two maps: Orion, then the equator at 6 h, 90° wide.
constexpr char answers[] = "y\nn\n12/22/2026\n5.5\n0\n60\nn\n\n6\n\n90\nq\n";

// What the program returned, with its saved PNG files decoded in number order: maps[0] is
// map-001.png.
struct MapsRun {
    ProgramResult result;
    std::vector<PngImage> maps;
};

// Each test gets its own scratch folder holding the two data files, and each run in it a map
// folder of its own. So a test can hold the files of several runs side by side and compare them.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("NOCTA.DAT", sourceFile("NOCTA.DAT"));
        folder_.write("FIGURES.DAT", sourceFile("FIGURES.DAT"));
    }

    // Runs the program once, the given options following the fixed ones, and reads back whatever
    // maps it saved. The exit code is not checked here; the tests do that, since some expect a
    // failure.
    MapsRun run(const std::vector<std::string>& options, const std::string& input = answers) {
        // The counter goes up before it is used, so the first run saves in maps-1. After a run,
        // runs_ is therefore the number of the latest folder, which the tests pass to mapsFolder.
        const std::string maps = folder_.file("maps-" + std::to_string(++runs_));
        std::vector<std::string> arguments = {"--no-sound", "--display=none", "--save-maps=" + maps};
        arguments.insert(arguments.end(), options.begin(), options.end());
        MapsRun done;
        done.result = runProgram(NOCTA_BINARY, arguments, input, folder_.path());
        // Nothing says beforehand how many maps there will be: reading ends at the first number
        // that is absent or does not decode. If map-002.png were damaged, one map would come back
        // even with a map-003.png beside it, so the tests check the size before they index.
        for (int i = 1;; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/map-%03d.png", i);
            PngImage image;
            std::string error;
            if (!readPng(maps + name, image, error)) break;
            done.maps.push_back(std::move(image));
        }
        return done;
    }

    ScratchFolder folder_;
    int runs_ = 0;
};
}  // namespace

TEST_F(Pictures, FiguresAndGridAddLinePixelsUnderTheStarsOnly) {
    const MapsRun plain = run({});
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.err;
    ASSERT_EQ(plain.maps.size(), 2u);
    // Only the first list names its type; the bare braces after it take theirs from it.
    for (const auto& options : {std::vector<std::string>{"--figures"}, {"--grid"}, {"--figures", "--grid"}}) {
        const MapsRun lined = run(options);
        ASSERT_EQ(lined.result.exitCode, 0) << lined.result.err;
        // The options of the picture must not show in the text output, so it is compared whole
        // with that of the plain run.
        EXPECT_EQ(lined.result.out, plain.result.out) << "the transcript stays as it is";
        ASSERT_EQ(lined.maps.size(), 2u);
        for (int m = 0; m < 2; ++m) {
            const PngImage& a = plain.maps[m];
            const PngImage& b = lined.maps[m];
            // The loop below indexes both pictures with one counter, so their sizes have to agree
            // first.
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            EXPECT_TRUE(b.hasPhys);
            int changed = 0;
            for (std::size_t i = 0; i < a.pixels.size(); ++i) {
                // Pixels are stored row by row, 640 to a row: index 112100 is column 100 of row
                // 175.
                if (a.pixels[i] == b.pixels[i]) continue;
                ++changed;
                // Only the sky's black gives way; every star, symbol and the frame stay.
                ASSERT_EQ(a.pixels[i], (Rgb{0, 0, 0})) << options[0] << " map " << m << " pixel " << i % 640 << ", "
                                                      << i / 640;
            }
            // Without a lower bound, an option that drew nothing would pass the loop above.
            EXPECT_GT(changed, 500) << options[0];
        }
    }
    // On the equatorial map the equator of the grid is the middle row, in one
    // colour wherever nothing else is drawn on it.
    const MapsRun grid = run({"--grid"});
    ASSERT_EQ(grid.maps.size(), 2u);
    const PngImage& map = grid.maps[1];
    // One sample stands for the whole line: row 175 is the middle of 350, and column 100 is taken
    // to be clear of stars. If it were black, the count below would count sky, hence the check
    // that follows.
    const Rgb line = map.pixels[175 * 640 + 100];
    EXPECT_NE(line, (Rgb{0, 0, 0}));
    int onRow = 0;
    // The outermost columns are left out, so 638 pixels are compared, each adding 0 or 1. More
    // than 600 must match, which leaves room for at most 37 covered by something else.
    for (int x = 1; x < 639; ++x) onRow += map.pixels[175 * 640 + x] == line;
    EXPECT_GT(onRow, 600);
}

TEST_F(Pictures, FiguresNeedTheirFile) {
    // A folder where the file should be: found, and not readable.
    std::remove(folder_.file("FIGURES.DAT").c_str());
    // The copy made by SetUp has to be removed first, as a directory cannot take a name that a
    // file still holds.
    std::filesystem::create_directory(folder_.file("FIGURES.DAT"));
    const MapsRun missing = run({"--figures"});
    EXPECT_EQ(missing.result.exitCode, 1);
    EXPECT_NE(missing.result.err.find("--figures: cannot read the constellation figures: "), std::string::npos)
        << missing.result.err;
    // The run has to stop before it saves a map, not fall back to one without figures.
    EXPECT_TRUE(missing.maps.empty());
}

namespace {
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The saved maps of a run in another folder of the same scratch folder.
std::string mapsFolder(const ScratchFolder& folder, int run) { return folder.file("maps-" + std::to_string(run)); }
}  // namespace

TEST_F(Pictures, ScaledMapsAreTheScreenBlockByBlock) {
    const MapsRun plain = run({});
    ASSERT_EQ(plain.maps.size(), 2u);
    // Scale 1 is not the plain file: it already stretches the 350 screen rows to 480. Scale 3 adds
    // blocks more than one pixel wide.
    for (const int n : {1, 3}) {
        // Both runs draw the figures, so the scaled picture and the screen it is compared with
        // hold the same lines.
        const MapsRun scaled = run({"--save-scale=" + std::to_string(n), "--figures"});
        const MapsRun lined = run({"--figures"});
        ASSERT_EQ(scaled.result.exitCode, 0) << scaled.result.err;
        EXPECT_EQ(scaled.result.out, plain.result.out);
        ASSERT_EQ(scaled.maps.size(), 2u);
        for (int m = 0; m < 2; ++m) {
            const PngImage& big = scaled.maps[m];
            const PngImage& screen = lined.maps[m];
            ASSERT_EQ(big.width, 640u * n);
            ASSERT_EQ(big.height, 480u * n);
            // At 640 by 480 the pixels are square, so no pixel shape is recorded; the 350-row file
            // does carry one.
            EXPECT_FALSE(big.hasPhys);
            // Each screen pixel's block, corner to corner, is that pixel.
            for (int y = 0; y < 350; ++y)
                for (int x = 0; x < 640; ++x) {
                    const Rgb want = screen.pixels[static_cast<std::size_t>(y) * 640 + x];
                    // Integer division gives the rows unequal heights but leaves no gap, as each
                    // block ends just above the next one's top. At n = 3, row 0 covers 0 to 3 and
                    // row 1 covers 4 to 7; at n = 1, row 1 covers only row 1 and row 2 covers 2
                    // and 3. The last block ends at 480 * n - 1.
                    const int top = y * 480 * n / 350, bottom = (y + 1) * 480 * n / 350 - 1;
                    for (const int r : {top, bottom})
                        for (const int c : {x * n, x * n + n - 1})
                            ASSERT_EQ(big.pixels[static_cast<std::size_t>(r) * 640 * n + c], want)
                                << n << ": " << x << ", " << y;
                }
        }
    }
}

TEST_F(Pictures, CaptionedAndPrintedMaps) {
    const MapsRun plain = run({});
    const MapsRun captioned = run({"--caption"});
    ASSERT_EQ(captioned.result.exitCode, 0) << captioned.result.err;
    ASSERT_EQ(captioned.maps.size(), 2u);
    const PngImage& map = captioned.maps[0];
    ASSERT_EQ(map.width, 640u);
    ASSERT_EQ(map.height, 350u + 20u);
    EXPECT_TRUE(map.hasPhys) << "the screen's own pixels keep their shape";
    // The caption is added below, so in row order the first 640 * 350 pixels must still be the
    // plain map.
    EXPECT_TRUE(std::equal(plain.maps[0].pixels.begin(), plain.maps[0].pixels.end(), map.pixels.begin()));
    int white = 0;
    // Index 224000 is the first pixel under the map; from there on is the caption strip of 20
    // rows.
    for (std::size_t i = 640 * 350; i < map.pixels.size(); ++i) {
        const Rgb p = map.pixels[i];
        ASSERT_TRUE(p == (Rgb{0, 0, 0}) || p == (Rgb{0xFF, 0xFF, 0xFF}));
        white += p == (Rgb{0xFF, 0xFF, 0xFF});
    }
    // The strip has 12800 pixels; an empty black one would pass the colour check, so some white
    // text is required.
    EXPECT_GT(white, 500);

    // Paper: the chart's sheet (its map, margins and panel) at the scale asked,
    // mostly white, with black ink (the frame, the text, the brightest discs).
    const MapsRun printed = run({"--print", "--figures", "--grid", "--save-scale=2"});
    ASSERT_EQ(printed.result.exitCode, 0) << printed.result.err;
    ASSERT_EQ(printed.maps.size(), 2u);
    for (const PngImage& paper : printed.maps) {
        ASSERT_EQ(paper.width, 2u * 708);
        ASSERT_EQ(paper.height, 2u * 612);
        int background = 0, black = 0;
        for (const Rgb& p : paper.pixels) {
            ASSERT_TRUE(p.red == p.green && p.green == p.blue) << "grey only";
            background += p == (Rgb{0xFF, 0xFF, 0xFF});
            black += p == (Rgb{0, 0, 0});
        }
        // At scale 2 the sheet has 1416 * 1224 = 1733184 pixels, of which more than 1386547 must
        // be pure white.
        EXPECT_GT(background, static_cast<int>(paper.pixels.size() * 8 / 10));
        EXPECT_GT(black, 2000);
    }
}

TEST_F(Pictures, VectorChartBesideTheMapFallsOnItsStars) {
    // This must stay the first run of the test: the byte comparison at the end takes its files
    // from folder 1.
    const MapsRun plain = run({});
    // Valid SVG 1.1 with everything in it.
    const MapsRun full = run({"--save-svg", "--figures", "--grid", "--labels", "--caption", "--print", "--precise"});
    ASSERT_EQ(full.result.exitCode, 0) << full.result.err;
    for (int m = 1; m <= 2; ++m) {
        const std::string svg = mapsFolder(folder_, runs_) + "/map-00" + std::to_string(m) + ".svg";
        // The catalogue lets xmllint find the DTD on disk, and --nonet keeps it from fetching one.
        // The variable is set through env, as part of the command line.
        const std::string catalogue = std::string(NOCTA_TEST_DATA) + "/svg-catalog.xml";
        const ProgramResult valid = runProgram(
            "/usr/bin/env", {"XML_CATALOG_FILES=" + catalogue, "xmllint", "--noout", "--nonet", "--valid", svg}, "");
        EXPECT_EQ(valid.exitCode, 0) << valid.err;
        // Warnings count as failures too, even when the exit code is 0.
        EXPECT_EQ(valid.err, "");
        EXPECT_NE(fileText(svg).find("precise model"), std::string::npos);
    }
    // The stars alone, against the PNG of scale 1: the map's corner is where the
    // chart's translation puts it.
    const MapsRun both = run({"--save-svg", "--save-scale=1"});
    ASSERT_EQ(both.result.exitCode, 0) << both.result.err;
    ASSERT_EQ(both.maps.size(), 2u);
    const std::string folder = mapsFolder(folder_, runs_);
    for (int m = 1; m <= 2; ++m) {
        const std::string svg = folder + "/map-00" + std::to_string(m) + ".svg";
        // rsvg at the chart's own size against the PNG of scale 1.
        const std::string rendered = folder + "/rendered.png";
        const ProgramResult render = runProgram("/usr/bin/rsvg-convert", {"-o", rendered, svg}, "");
        ASSERT_EQ(render.exitCode, 0) << render.err;
        PngImage drawn;
        std::string error;
        ASSERT_TRUE(readPng(rendered, drawn, error)) << error;
        const PngImage& png = both.maps[m - 1];
        ASSERT_EQ(png.width, 640u);
        const std::string text = fileText(svg);
        const std::size_t translate = text.find("translate(");
        ASSERT_NE(translate, std::string::npos);
        // "translate(" is 10 characters long, so the first number starts there and atoi stops at
        // what follows it; the second starts after the next comma. From "translate(30,40)" this
        // would read 30 and 40.
        const int mapLeft = std::atoi(text.c_str() + translate + 10);
        const int mapTop = std::atoi(text.c_str() + text.find(',', translate) + 1);
        ASSERT_EQ(drawn.width, 708u);
        int stars = 0, missed = 0;
        // Circle centres are in the map's own 640 by 480 units, so they index the PNG directly.
        // Only the rendering, which shows the whole sheet, needs mapLeft and mapTop added.
        for (const SvgCircle& star : svgCircles(text)) {
            ++stars;
            const double cx = star.cx, cy = star.cy;
            // Skips the # and reads the rest as hexadecimal; the shifts and narrowing casts then
            // pick out the channels. "#FF8040" becomes 255, 128, 64.
            const uint32_t fill = static_cast<uint32_t>(std::strtoul(star.fill.c_str() + 1, nullptr, 16));
            const Rgb colour{static_cast<uint8_t>(fill >> 16), static_cast<uint8_t>(fill >> 8), static_cast<uint8_t>(fill)};
            // A pixel of the star's colour within two pixels, in the PNG and in the rendering.
            bool inPng = false, inSvg = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    // The centre is cut to a whole pixel, then searched five by five: cx = 100.7
                    // looks at columns 98 to 102.
                    const int x = static_cast<int>(cx) + dx, y = static_cast<int>(cy) + dy;
                    if (x < 0 || y < 0 || x >= 640 || y >= 480) continue;
                    const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
                    inPng = inPng || png.pixels[i] == colour;
                    // Small circles are smoothed into the black: the star's
                    // colour, dimmed, its channels in the same order.
                    const Rgb r = drawn.pixels[static_cast<std::size_t>(y + mapTop) * drawn.width + (x + mapLeft)];
                    const int got[3] = {r.red, r.green, r.blue};
                    const int want[3] = {colour.red, colour.green, colour.blue};
                    // Needs some light, a channel sum of at least 64, and no clear order of
                    // channels reversed. For a star of 255, 128, 0 a pixel of 90, 45, 0 is alike,
                    // while 45, 90, 0 is not: red should lead green by more than 64, yet is below
                    // it.
                    bool alike = got[0] + got[1] + got[2] >= 0x40;
                    for (int a = 0; a < 3; ++a)
                        for (int b = 0; b < 3; ++b)
                            if (want[a] > want[b] + 0x40 && got[a] < got[b]) alike = false;
                    inSvg = inSvg || alike;
                }
            // A star has to be found in both pictures; the line printed says which one lacks it.
            if (!inPng || !inSvg) {
                ++missed;
                std::printf("map %d: star at %.3f, %.3f%s%s\n", m, cx, cy, inPng ? "" : ", not in the PNG",
                            inSvg ? "" : ", not in the rendering");
            }
        }
        // With too few stars the share allowed below would say little.
        EXPECT_GT(stars, 100);
        // A star under a brighter one or a body, or half off the edge, may be
        // missed; no more than that.
        EXPECT_LE(missed * 100, stars) << missed << " of " << stars;
    }
    // --save-svg alone keeps the exact screen file, byte for byte.
    const MapsRun exact = run({"--save-svg"});
    ASSERT_EQ(exact.result.exitCode, 0) << exact.result.err;
    for (const char* name : {"/map-001.png", "/map-002.png"})
        EXPECT_EQ(fileText(mapsFolder(folder_, runs_) + name), fileText(mapsFolder(folder_, 1) + name)) << name;
    EXPECT_FALSE(fileText(mapsFolder(folder_, runs_) + "/map-002.svg").empty());
}

TEST_F(Pictures, OptionsAreCheckedAndFilesSavedSafely) {
    // The message is looked for anywhere in the error output, so an entry may give only the
    // telling part of it. An option that needs a value and has no = takes the next argument, which
    // is why one message quotes "--save-maps=x".
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--caption"}, "--caption shapes the saved maps; give --save-maps=DIR too"},
        {{"--save-svg", "--display=none"}, "--save-svg shapes the saved maps; give --save-maps=DIR too"},
        {{"--save-scale=0", "--save-maps=x"}, "--save-scale: cannot read \"0\": not a scale (try a whole number from 1 to 8)"},
        {{"--save-scale=9", "--save-maps=x"}, "--save-scale: cannot read \"9\""},
        {{"--save-scale=2.5", "--save-maps=x"}, "--save-scale: cannot read \"2.5\""},
        {{"--save-scale", "--save-maps=x"}, "--save-scale: cannot read \"--save-maps=x\""},
        {{"--print=yes", "--save-maps=x"}, "--print takes no value"},
        {{"--save-pdf", "--display=none"}, "--save-pdf shapes the saved maps; give --save-maps=DIR too"},
        {{"--paper=a5", "--save-pdf", "--save-maps=x"},
         "--paper: cannot read \"a5\": not a paper (try a4, a3, letter or tabloid)"},
        {{"--paper=a3", "--save-maps=x"},
         "--paper, --portrait and --landscape shape the page of --save-pdf; give --save-pdf too"},
        {{"--portrait", "--save-svg", "--save-maps=x"}, "give --save-pdf too"},
        {{"--star-scale=5", "--save-svg", "--save-maps=x"}, "--star-scale: cannot read \"5\": a factor from 0.25 to 4"},
        {{"--star-scale=big", "--save-svg", "--save-maps=x"}, "--star-scale: cannot read \"big\": not a number"},
        {{"--star-scale=2", "--caption", "--save-maps=x"},
         "--star-scale sizes the stars of --save-svg, --save-pdf and --print; give one of them too"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = runProgram(NOCTA_BINARY, c.arguments, "", folder_.path());
        // Status 2 marks a command line that is refused; a run that starts and then cannot read or
        // save a file ends with 1.
        EXPECT_EQ(result.exitCode, 2) << c.arguments[0];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // A link where the chart goes is not written through: the target stays,
    // the run says so and ends with status 1.
    const std::string maps = folder_.file("linked");
    // The folder and the link have to be there before the program starts, so this case calls
    // runProgram itself: run() picks a new folder each time.
    std::filesystem::create_directory(maps);
    folder_.write("target.svg", "keep me");
    std::filesystem::create_symlink(folder_.file("target.svg"), maps + "/map-001.svg");
    const ProgramResult linked = runProgram(
        NOCTA_BINARY, {"--no-sound", "--display=none", "--save-maps=" + maps, "--save-svg", "--ra=5.5", "--dec=0"}, "",
        folder_.path());
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_NE(linked.err.find("could not save the map as " + maps + "/map-001.svg"), std::string::npos) << linked.err;
    EXPECT_EQ(fileText(folder_.file("target.svg")), "keep me");
    // The chart's failure must not cost the PNG of the same map.
    EXPECT_TRUE(std::filesystem::is_regular_file(maps + "/map-001.png"));
}

TEST_F(Pictures, ChromiumAndRsvgDrawTheChartAlike) {
    const std::string chromium = "/usr/bin/chromium";
    // Where the browser is not installed the test is reported as skipped, neither passed nor
    // failed.
    if (!std::filesystem::exists(chromium)) GTEST_SKIP() << "no Chromium";
    const MapsRun chart = run({"--save-svg", "--figures", "--grid", "--labels", "--caption"});
    ASSERT_EQ(chart.result.exitCode, 0) << chart.result.err;
    const std::string folder = mapsFolder(folder_, runs_);
    const std::string svg = folder + "/map-001.svg";
    // The window has the size of the chart and no scrollbars, so the screenshot matches the other
    // rendering pixel for pixel. The profile goes in the run's folder, away from the user's own.
    const ProgramResult byChromium =
        runProgram(chromium,
                   {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--window-size=708,612",
                    "--user-data-dir=" + folder + "/profile", "--screenshot=" + folder + "/chromium.png",
                    "file://" + svg},
                   "");
    ASSERT_EQ(byChromium.exitCode, 0) << byChromium.err;
    const ProgramResult byRsvg = runProgram("/usr/bin/rsvg-convert", {"-o", folder + "/rsvg.png", svg}, "");
    ASSERT_EQ(byRsvg.exitCode, 0) << byRsvg.err;
    PngImage a, b;
    std::string error;
    ASSERT_TRUE(readPng(folder + "/chromium.png", a, error)) << error;
    ASSERT_TRUE(readPng(folder + "/rsvg.png", b, error)) << error;
    ASSERT_EQ(a.width, 708u);
    ASSERT_EQ(a.height, 612u);
    ASSERT_EQ(b.width, 708u);
    ASSERT_EQ(b.height, 612u);
    // Smoothing and the faces of the text differ a little; nothing else may.
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        // The largest difference among the three channels. The bytes widen to int before the
        // subtraction, so 16 - 96 is -80 and counts as 80, above the limit of 64.
        const int d = std::max({std::abs(a.pixels[i].red - b.pixels[i].red), std::abs(a.pixels[i].green - b.pixels[i].green),
                                std::abs(a.pixels[i].blue - b.pixels[i].blue)});
        differing += d > 0x40;
    }
    // The sheet has 708 * 612 = 433296 pixels, so fewer than 12998 may differ.
    EXPECT_LT(differing, static_cast<int>(a.pixels.size() * 3 / 100)) << differing << " pixels differ";
}

TEST_F(Pictures, FiguresStayOnTheirStarsWithThePreciseModel) {
    // Five centuries from the catalogue's equinox the stars have moved some
    // degrees on the map: the figures must have moved with them.
    const char input[] = "y\nn\n1/1/2500\n5.5\n7\n30\nq\n";
    for (const bool precise : {false, true}) {
        // The list gives the pixel at which the program says it drew each star, so the test need
        // not work out the projection itself.
        std::vector<std::string> options = {"--figures", "--list=tsv"};
        if (precise) options.push_back("--precise");
        const MapsRun lined = run(options, input);
        ASSERT_EQ(lined.result.exitCode, 0) << lined.result.err;
        ASSERT_EQ(lined.maps.size(), 1u);
        const std::string& out = lined.result.out;
        // The tab at the end keeps a longer name that begins the same way from matching.
        const std::size_t at = out.find("star\tBetelgeuse\t");
        ASSERT_NE(at, std::string::npos) << out;
        std::vector<std::string> fields;
        // Cuts out the one line and splits it at its tabs. Fields 8 to 10 are used: the word
        // "drawn", then column and row, so at least 11 must be there.
        std::istringstream line(out.substr(at, out.find('\n', at) - at));
        for (std::string field; std::getline(line, field, '\t');) fields.push_back(field);
        ASSERT_GE(fields.size(), 11u);
        // Checked before the position is read, as only a star that was drawn has a dot to search
        // around.
        ASSERT_EQ(fields[8], "drawn");
        const int x = std::stoi(fields[9]), y = std::stoi(fields[10]);
        // Figure pixels touch the star's dot.
        const Rgb figure = egaColourRgb(figureColourValue);
        int near = 0;
        // Looks at 9 by 7 pixels around the star. The bounds keep the index inside the picture and
        // stop a column off one edge from wrapping into a neighbouring row.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (x + dx >= 0 && x + dx < 640 && y + dy >= 0 && y + dy < 350)
                    near += lined.maps[0].pixels[static_cast<std::size_t>(y + dy) * 640 + (x + dx)] == figure;
        // Three pixels rather than one, so that a single stray pixel is not taken for a line
        // reaching the star.
        EXPECT_GE(near, 3) << (precise ? "precise" : "1980") << " model, Betelgeuse at " << x << ", " << y;
    }
}
