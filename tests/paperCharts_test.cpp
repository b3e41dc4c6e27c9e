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
#include <set>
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

namespace {
// A text of the chart: where its anchor is, its size and what it says.
struct SvgText {
    double x, y, size;
    std::string anchor, words;
};
std::vector<SvgText> svgTexts(const std::string& svg) {
    std::vector<SvgText> texts;
    for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
        const std::size_t start = svg.find('>', at) + 1;
        texts.push_back({std::atof(attribute(svg, at, "x").c_str()), std::atof(attribute(svg, at, "y").c_str()),
                         std::atof(attribute(svg, at, "font-size").c_str()), attribute(svg, at, "text-anchor"),
                         svg.substr(start, svg.find("</text>", start) - start)});
    }
    return texts;
}
// The degrees a number of the grid says ("135°" is 135); not a number for another text.
double degreesOf(const std::string& words) {
    if (words.size() < 3 || words.compare(words.size() - 2, 2, "°") != 0 || words[0] < '0' || words[0] > '9')
        return std::nan("");
    return std::atof(words.c_str());
}
constexpr double marginSize = 7.5;  // the size of the grid's numbers
}  // namespace

// The views from the ground number their grid in the SVG, the PDF and the PNG
// for paper: facing south the altitudes beside the frame and the azimuths
// above it and along the horizon below the sky; from the zenith the azimuths
// round the horizon, north at the top and south at the foot, east on the left.
TEST_F(PaperCharts, TheViewsFromTheGroundAreNumberedInAltitudeAndAzimuth) {
    for (const char* centre : {"--center=S", "--center=zenith"}) {
        const bool zenith = std::string(centre) == "--center=zenith";
        const ProgramResult made = run({"--date=2026-12-22", "--time=21:00", "--place=52.52,13.405", centre,
                                        "--grid=altaz", "--no-sound", "--display=none", "--save-svg", "--save-pdf",
                                        "--print"});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string svg = fileText(map("map-001.svg"));
        // In the map's own units: the numbers along the horizon.
        const std::vector<SvgText> inside = svgTexts(svgGroup(svg, "labels"));
        const std::vector<SvgText> all = svgTexts(svg);
        int beside = 0, above = 0, below = 0, horizon = 0;
        bool east = false, west = false, south = false;
        for (const SvgText& text : all) {
            if (text.size != marginSize) continue;
            const double degrees = degreesOf(text.words);
            ASSERT_TRUE(std::isfinite(degrees)) << text.words;
            bool along = false;
            for (const SvgText& in : inside) along = along || (in.x == text.x && in.y == text.y && in.words == text.words);
            if (along) {
                ++horizon;
                if (zenith) {
                    // East on the left, west on the right.
                    east = east || (degrees == 90 && text.x < 160);
                    west = west || (degrees == 270 && text.x > 480);
                } else {
                    EXPECT_TRUE(degrees >= 90 && degrees <= 270) << text.words;
                    EXPECT_GT(text.y, 360) << text.words << ": the horizon is low on the map";
                    south = south || degrees == 180;
                }
            } else if (text.x < sideMargin || text.x > sideMargin + 640) {
                ++beside;
                EXPECT_LT(degrees, 90) << text.words << ": an altitude";
                EXPECT_EQ(text.anchor, text.x < sideMargin ? "end" : "start");
            } else {
                EXPECT_TRUE(text.y < endMargin || text.y > endMargin + 480) << text.words << " in the margin";
                (text.y < endMargin ? above : below) += 1;
                if (zenith) {
                    EXPECT_EQ(degrees, text.y < endMargin ? 0 : 180) << text.words;
                } else {
                    EXPECT_TRUE(degrees >= 90 && degrees <= 270) << text.words << ": an azimuth";
                }
            }
        }
        if (zenith) {
            EXPECT_TRUE(east && west);
            EXPECT_EQ(above, 1);
            EXPECT_EQ(below, 1);
            EXPECT_GE(horizon, 8);
        } else {
            EXPECT_GE(beside, 4);
            EXPECT_GE(above, 4);
            EXPECT_TRUE(south);
        }
        // The PDF's text has them too.
        const ProgramResult text = tool("/usr/bin/pdftotext", {map("map-001.pdf"), "-"});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        for (const char* words : zenith ? std::vector<const char*>{"0°", "90°", "180°", "270°"}
                                        : std::vector<const char*>{"15°", "30°", "180°", "210°"})
            EXPECT_NE(text.out.find(words), std::string::npos) << words << " in\n" << text.out;
    }
}

// The Milky Way of a view from the ground stops at the horizon in the SVG as
// on the screen: no point of its outline lies beyond the horizon's line.
TEST_F(PaperCharts, TheMilkyWayStopsAtTheHorizon) {
    folder_.write("MILKYWAY.DAT", fileText(std::string(NOCTA_SOURCE_DIR) + "/MILKYWAY.DAT"));
    const ProgramResult made = run({"--date=2026-12-22", "--time=21:00", "--place=52.52,13.405", "--center=zenith",
                                    "--milky-way", "--no-sound", "--display=none", "--save-svg", "--print"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string svg = fileText(map("map-001.svg"));
    // The horizon's points by their angle round the zenith, the map's middle.
    constexpr double middleX = 320, middleY = 240;
    std::vector<std::pair<double, double>> horizon;  // angle, distance
    for (std::size_t at = svg.find("stroke=\"#404040\""); at != std::string::npos;
         at = svg.find("stroke=\"#404040\"", at + 1)) {
        std::istringstream points(attribute(svg, svg.rfind("<polyline", at), "points"));
        double x, y;
        char comma;
        while (points >> x >> comma >> y) horizon.push_back({std::atan2(y - middleY, x - middleX), std::hypot(x - middleX, y - middleY)});
    }
    ASSERT_GE(horizon.size(), 50u);
    std::sort(horizon.begin(), horizon.end());
    const std::string areas = svgGroup(svg, "areas");
    ASSERT_NE(areas.find("<path"), std::string::npos);
    int points = 0;
    for (std::size_t at = areas.find(" d=\""); at != std::string::npos; at = areas.find(" d=\"", at + 1)) {
        std::string d = areas.substr(at + 4, areas.find('"', at + 4) - at - 4);
        for (char& c : d)
            if (c == 'M' || c == 'L' || c == 'Z') c = ' ';
        std::istringstream numbers(d);
        double x, y;
        while (numbers >> x >> y) {
            ++points;
            const double angle = std::atan2(y - middleY, x - middleX), distance = std::hypot(x - middleX, y - middleY);
            auto nearest = std::lower_bound(horizon.begin(), horizon.end(), std::make_pair(angle, 0.0));
            if (nearest == horizon.end()) nearest = horizon.begin();
            ASSERT_LE(distance, nearest->second + 1.0) << x << ", " << y << " beyond the horizon";
        }
    }
    EXPECT_GE(points, 100);
}

// The legend's key to the deep-sky symbols shows exactly the types of the
// objects the map draws (as the list gives them), each once, and none without.
TEST_F(PaperCharts, TheDeepSkyKeyShowsTheTypesOnTheMap) {
    folder_.write("DEEPSKY.DAT", fileText(std::string(NOCTA_SOURCE_DIR) + "/DEEPSKY.DAT"));
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> including;  // types the key must show
    };
    const Case cases[] = {
        {{"--center=Orion"}, {}},
        {{"--ra=3", "--dec=-85", "--width=5", "--deep-sky"}, {}},
        {{"--center=Orion", "--deep-sky"}, {"Nebula", "Open cluster"}},
        {{"--center=Andromeda", "--deep-sky"}, {"Galaxy"}},
        {{"--center=Sagittarius", "--deep-sky"}, {"Globular cluster", "Nebula"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = {"--date=2026-12-22", "--no-sound", "--display=none", "--save-svg",
                                            "--save-pdf", "--list=tsv"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        const ProgramResult made = run(options);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        // The types the list gives the objects drawn, as the key names them.
        std::set<std::string> drawn;
        std::istringstream lines(made.out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
            if (fields.size() < 21 || fields[0] != "dso" || fields[8] != "drawn") continue;
            std::string type = fields[20];
            type[0] = static_cast<char>(type[0] - 'a' + 'A');
            drawn.insert(type);
        }
        // The key's entries: the texts after its heading.
        const std::vector<SvgText> texts = svgTexts(fileText(map("map-001.svg")));
        std::vector<std::string> key;
        bool heading = false;
        for (const SvgText& text : texts) {
            if (heading) key.push_back(text.words);
            heading = heading || text.words == "Deep-sky objects";
        }
        const std::string name = c.options.back();
        EXPECT_EQ(heading, !drawn.empty()) << name;
        EXPECT_EQ(std::set<std::string>(key.begin(), key.end()), drawn) << name;
        EXPECT_EQ(key.size(), drawn.size()) << name << ": each type once";
        for (const std::string& type : c.including) EXPECT_EQ(drawn.count(type), 1u) << name << ": " << type;
        if (c.including.empty()) {
            EXPECT_TRUE(drawn.empty()) << name;
        }
        // The PDF's key the same.
        const ProgramResult pdf = tool("/usr/bin/pdftotext", {map("map-001.pdf"), "-"});
        ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
        EXPECT_EQ(pdf.out.find("Deep-sky objects") != std::string::npos, !drawn.empty()) << name;
        for (const std::string& type : drawn) EXPECT_NE(pdf.out.find(type), std::string::npos) << name << ": " << type;
    }
}
