// The charts for reading away from the screen, end to end with the real
// catalogue, figures and constellations: the PDF valid and on the page asked
// for, its names text, its stars where the map projects them; the PNG for paper
// grey with every star darker than the page and a black frame; the labels in
// the same places in the PNG and the SVG; cairo loaded only when it is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "map/atlasStyle.h"
#include "map/buildSheet.h"
#include "map/pageLayout.h"
#include "tests/RunProgram.h"
#include "tests/readPng.h"
#include "tests/svgCircles.h"

namespace {
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* const orion[] = {"--date=2026-12-22", "--center=Orion", "--no-sound", "--display=none"};

// A named star of the list: its magnitude and pixel.
struct ListedStar {
    std::string name;
    double magnitude;
    int x, y;
};
std::vector<ListedStar> starsOf(const std::string& tsv) {
    std::vector<ListedStar> stars;
    std::istringstream lines(tsv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
        if (fields.size() < 11 || fields[0] != "star" || fields[8] != "drawn") continue;
        stars.push_back({fields[1], std::atof(fields[7].c_str()), std::atoi(fields[9].c_str()), std::atoi(fields[10].c_str())});
    }
    return stars;
}

// The darkest grey within reach pixels of (x, y).
int darkestNear(const PngImage& image, double x, double y, int reach) {
    int darkest = 0xFF;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const long px = std::lround(x) + dx, py = std::lround(y) + dy;
            if (px < 0 || py < 0 || px >= static_cast<long>(image.width) || py >= static_cast<long>(image.height)) continue;
            darkest = std::min<int>(darkest, image.pixels[static_cast<std::size_t>(py) * image.width + px].red);
        }
    return darkest;
}

class PaperCharts : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"NOCTA.DAT", "FIGURES.DAT", "CONSTELLATIONS.DAT"})
            folder_.write(name, fileText(std::string(NOCTA_SOURCE_DIR) + "/" + name));
    }

    // A run of the program with the options, saving into a folder of its own.
    ProgramResult run(std::vector<std::string> options, const std::vector<std::string>& environment = {}) {
        maps_ = folder_.file("maps-" + std::to_string(++runs_));
        options.push_back("--save-maps=" + maps_);
        return runProgram(NOCTA_BINARY, options, "", folder_.path(), environment);
    }
    std::string map(const char* name) const { return maps_ + "/" + name; }
    ProgramResult tool(const std::string& program, const std::vector<std::string>& arguments) const {
        return runProgram(program, arguments, "", folder_.path());
    }

    ScratchFolder folder_;
    std::string maps_;
    int runs_ = 0;
};
}  // namespace

TEST_F(PaperCharts, ThePdfIsValidOnThePageAskedFor) {
    struct Case {
        std::vector<std::string> options;
        const char* pageSize;
    };
    const Case cases[] = {
        {{}, "841.89 x 595.276 pts (A4)"},
        {{"--landscape"}, "841.89 x 595.276 pts (A4)"},
        {{"--portrait"}, "595.276 x 841.89 pts (A4)"},
        {{"--paper=a3"}, "1190.55 x 841.89 pts (A3)"},
        {{"--paper=letter", "--portrait"}, "612 x 792 pts (letter)"},
        {{"--paper=tabloid", "--portrait"}, "792 x 1224 pts"},
        {{"--paper=tabloid", "--portrait", "--landscape"}, "1224 x 792 pts"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options(std::begin(orion), std::end(orion));
        options.push_back("--save-pdf");
        options.insert(options.end(), c.options.begin(), c.options.end());
        const ProgramResult made = run(options);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string pdf = map("map-001.pdf");
        const ProgramResult check = tool("/usr/bin/qpdf", {"--check", pdf});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        const ProgramResult info = tool("/usr/bin/pdfinfo", {pdf});
        ASSERT_EQ(info.exitCode, 0) << info.err;
        EXPECT_NE(info.out.find(std::string("Page size:       ") + c.pageSize), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("Title:           NOCTA sky chart"), std::string::npos) << info.out;
        EXPECT_EQ(info.out.find("CreationDate"), std::string::npos) << "no date: the same chart, the same file";
    }
    // The font is embedded, DejaVu Sans and its bold.
    const ProgramResult fonts = tool("/usr/bin/pdffonts", {map("map-001.pdf")});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.err;
    std::istringstream lines(fonts.out);
    int dejaVu = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("DejaVuSans") == std::string::npos) continue;
        ++dejaVu;
        EXPECT_NE(line.find(" yes yes yes "), std::string::npos) << line;  // embedded, a subset, with its Unicode map
    }
    EXPECT_EQ(dejaVu, 2) << fonts.out;
    // The same chart makes the same file.
    const std::string first = fileText(map("map-001.pdf"));
    std::vector<std::string> again(std::begin(orion), std::end(orion));
    again.insert(again.end(), {"--save-pdf", "--paper=tabloid", "--landscape"});
    ASSERT_EQ(run(again).exitCode, 0);
    EXPECT_EQ(fileText(map("map-001.pdf")), first);
}

// The names on the page are text a reader can search and copy.
TEST_F(PaperCharts, TheNamesOnThePageAreText) {
    std::vector<std::string> options(std::begin(orion), std::end(orion));
    options.insert(options.end(), {"--save-pdf", "--figures", "--grid", "--labels=2"});
    const ProgramResult made = run(options);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const ProgramResult text = tool("/usr/bin/pdftotext", {map("map-001.pdf"), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* words : {"Betelgeuse", "Rigel", "Bellatrix", "ORION", "TAURUS", "NOCTA sky chart",
                              "12/22/2026 18:00 UT", "1980 model, NOCTA", "Magnitude", "+10°", "5h30m"})
        EXPECT_NE(text.out.find(words), std::string::npos) << words << " in\n" << text.out;
}

// Each named star drawn on the map is a disc on the page where the map
// projects it: the list's pixel, through the page's layout.
TEST_F(PaperCharts, TheStarsOnThePageAreWhereTheMapPutsThem) {
    for (const bool portrait : {false, true}) {
        std::vector<std::string> options(std::begin(orion), std::end(orion));
        options.insert(options.end(), {"--save-pdf", "--list=tsv"});
        if (portrait) options.push_back("--portrait");
        const ProgramResult made = run(options);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::vector<ListedStar> stars = starsOf(made.out);
        ASSERT_GE(stars.size(), 10u) << made.out;
        const ProgramResult render =
            tool("/usr/bin/pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", map("map-001.pdf"), map("page")});
        ASSERT_EQ(render.exitCode, 0) << render.err;
        PngImage page;
        std::string error;
        ASSERT_TRUE(readPng(map("page.png"), page, error)) << error;
        const PageLayout layout = layoutPage({Paper::a4, portrait});
        constexpr double pixelsPerPoint = 144.0 / 72.0;
        ASSERT_NEAR(page.width, layout.width * pixelsPerPoint, 1.0);
        for (const ListedStar& star : stars) {
            const double x = (layout.left + (sideMargin + star.x + 0.5) * layout.scale) * pixelsPerPoint;
            const double y = (layout.top + (endMargin + (star.y + 0.5) * chartRowHeight) * layout.scale) * pixelsPerPoint;
            EXPECT_LT(darkestNear(page, x, y, 2), 0x60) << star.name << " at " << star.x << ", " << star.y;
        }
    }
}

// The PNG for paper: grey, every named star darker than the page where the
// map puts it, the frame black; the SVG for paper the same inks.
TEST_F(PaperCharts, OnPaperEveryStarIsDarkerThanThePageAndTheFrameBlack) {
    std::vector<std::string> options(std::begin(orion), std::end(orion));
    options.insert(options.end(), {"--print", "--save-scale=2", "--save-svg", "--grid", "--list=tsv"});
    const ProgramResult made = run(options);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    PngImage paper;
    std::string error;
    ASSERT_TRUE(readPng(map("map-001.png"), paper, error)) << error;
    ASSERT_EQ(paper.width, 2 * sheetSizeFor(PanelPlace::below).width);
    const std::vector<ListedStar> stars = starsOf(made.out);
    ASSERT_GE(stars.size(), 10u);
    for (const ListedStar& star : stars) {
        const double x = (sideMargin + star.x + 0.5) * 2, y = (endMargin + (star.y + 0.5) * chartRowHeight) * 2;
        EXPECT_LT(darkestNear(paper, x, y, 2), 0x80) << star.name << " (" << star.magnitude << ")";
    }
    // The frame's left side, two pixels wide at scale 2, black from top to bottom.
    int black = 0, rows = 0;
    for (int y = static_cast<int>(endMargin * 2) + 4; y < static_cast<int>((endMargin + 480) * 2) - 4; ++y, ++rows)
        black += paper.pixels[static_cast<std::size_t>(y) * paper.width + static_cast<std::size_t>(sideMargin * 2)].red < 0x30;
    EXPECT_EQ(black, rows);
    // In the SVG: every star's circle black, the frame's line black.
    const std::string svg = fileText(map("map-001.svg"));
    const auto circles = svgCircles(svg);
    ASSERT_GE(circles.size(), 100u);
    for (const SvgCircle& circle : circles) EXPECT_EQ(circle.fill, "#000000");
    EXPECT_NE(svg.find("width=\"640\" height=\"480\" fill=\"none\" stroke=\"#000000\""), std::string::npos);
}

namespace {
struct SvgLabel {
    double x, baseline, length;
    Rgb colour;
};
Rgb rgbOf(const std::string& hex) {
    const auto value = static_cast<uint32_t>(std::strtoul(hex.c_str() + 1, nullptr, 16));
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}
std::string attribute(const std::string& svg, std::size_t at, const std::string& name) {
    const std::size_t end = svg.find('>', at);
    const std::size_t found = svg.find(" " + name + "=\"", at);
    if (found == std::string::npos || found > end) return "";
    const std::size_t start = found + name.size() + 3;
    return svg.substr(start, svg.find('"', start) - start);
}
}  // namespace

// The labels of the vector chart are where the screen's are: each text's box
// holds pixels of its colour in the exact screen's PNG, and each leader's
// middle is a pixel of its label's colour.
TEST_F(PaperCharts, TheLabelsAreInTheSamePlacesInThePngAndTheSvg) {
    const std::vector<std::vector<std::string>> runs = {
        {"--date=2026-12-22", "--center=Orion", "--labels=3", "--grid"},
        // Mars three pixels from Mercury, beside the Sun.
        {"--date=1985-06-14", "--center=Mars", "--width=360", "--labels"},
    };
    int leaders = 0;
    for (std::vector<std::string> options : runs) {
        options.insert(options.end(), {"--no-sound", "--display=none", "--save-svg"});
        const ProgramResult made = run(options);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        PngImage screen;
        std::string error;
        ASSERT_TRUE(readPng(map("map-001.png"), screen, error)) << error;
        ASSERT_EQ(screen.width, 640u);
        ASSERT_EQ(screen.height, 350u);
        const std::string svg = fileText(map("map-001.svg"));
        const std::string labels = svgGroup(svg, "labels");
        int texts = 0;
        for (std::size_t at = labels.find("<text "); at != std::string::npos; at = labels.find("<text ", at + 1)) {
            ++texts;
            const double x = std::atof(attribute(labels, at, "x").c_str());
            const double baseline = std::atof(attribute(labels, at, "y").c_str());
            const double length = std::atof(attribute(labels, at, "textLength").c_str());
            const Rgb colour = rgbOf(attribute(labels, at, "fill"));
            const int top = static_cast<int>(std::lround(baseline / chartRowHeight)) - 11;
            int inked = 0;
            for (int y = std::max(top, 0); y < std::min(top + 14, 350); ++y)
                for (int px = static_cast<int>(x); px < std::min(static_cast<int>(x + length), 640); ++px)
                    inked += screen.pixels[static_cast<std::size_t>(y) * 640 + px] == colour;
            const std::size_t close = labels.find('<', labels.find('>', at));
            EXPECT_GE(inked, 8) << labels.substr(at, close - at);
        }
        EXPECT_GE(texts, 4);
        // Leaders: the map's lines as thin as a leader.
        const std::string bodies = svg.substr(svg.find("<g transform="), svg.find("<g id=\"stars\">") - svg.find("<g transform="));
        for (std::size_t at = bodies.find("stroke-width=\"0.6\""); at != std::string::npos;
             at = bodies.find("stroke-width=\"0.6\"", at + 1)) {
            const std::size_t start = bodies.rfind("<polyline", at);
            const Rgb colour = rgbOf(attribute(bodies, start, "stroke"));
            double x0, y0, x1, y1;
            ASSERT_EQ(std::sscanf(attribute(bodies, start, "points").c_str(), "%lf,%lf %lf,%lf", &x0, &y0, &x1, &y1), 4);
            const int mx = static_cast<int>((x0 + x1) / 2), my = static_cast<int>((y0 + y1) / 2 / chartRowHeight);
            bool found = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    found = found || screen.pixels[static_cast<std::size_t>(my + dy) * 640 + (mx + dx)] == colour;
            EXPECT_TRUE(found) << "a leader at " << mx << ", " << my;
            ++leaders;
        }
    }
    EXPECT_GE(leaders, 1) << "Mercury's label away from Mars";
}

// cairo's module is loaded by a run that draws a chart for paper, and by no other.
TEST_F(PaperCharts, CairoIsLoadedOnlyForThePdfAndPaper) {
    struct Case {
        const char* option;
        bool loads;
    };
    const Case cases[] = {{"--save-svg", false}, {"--caption", false}, {"--save-pdf", true}, {"--print", true}};
    for (const Case& c : cases) {
        std::vector<std::string> options(std::begin(orion), std::end(orion));
        options.push_back(c.option);
        const ProgramResult made = run(options, {"LD_DEBUG=files"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        EXPECT_EQ(made.err.find("libnocta-cairo") != std::string::npos, c.loads) << c.option;
        EXPECT_EQ(made.err.find("libcairo") != std::string::npos, c.loads) << c.option;
    }
}
