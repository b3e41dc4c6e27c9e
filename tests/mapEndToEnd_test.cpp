// The built program in batch mode on a small catalogue: the saved maps are
// decoded and compared with pixels worked out by hand, and with the bodies
// where the ephemeris puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunProgram.h"
#include "display/bodyGlyphs.h"
#include "driver/computeBodies.h"
#include "driver/projection.h"
#include "tests/readPng.h"
#include "tests/symbolPixels.h"

namespace {

constexpr Rgb black{0x00, 0x00, 0x00};
constexpr Rgb frameCrimson{0xAA, 0x00, 0x55};
constexpr Rgb white{0xFF, 0xFF, 0xFF};
constexpr Rgb orange{0xFF, 0xAA, 0x00};
constexpr Rgb lightBlue{0x55, 0x55, 0xFF};
constexpr Rgb lightRed{0xFF, 0x55, 0x55};
constexpr Rgb planetGreen{0x00, 0xFF, 0x00};
constexpr Rgb sunYellow{0xFF, 0xFF, 0x00};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

Rgb at(const PngImage& image, int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; }

// Where a body lands on a map of this field. The projection itself is checked
// against pixels worked out by hand in projection_test; here it only says where
// the program must have drawn each symbol.
Projected placeOnMap(const ChartState& state, int slot, double centreRaHours, double centreDecDegrees, double width) {
    return project(mapGeometryFor({centreRaHours, centreDecDegrees, width}), state.bodies.ra[slot], state.bodies.dec[slot]);
}


struct BatchRun {
    ScratchFolder folder;
    ProgramResult result;
    BatchRun(const std::string& answers, bool frame = true) {
        folder.write("NOCTA.DAT", readFile(std::string(NOCTA_TEST_DATA) + "/map/NOCTA.DAT"));
        result = runProgram(NOCTA_BINARY, {"--display=none", "--no-sound", "--save-maps=maps"},
                            std::string(frame ? "y" : "n") + "\nn\n" + answers, folder.path());
    }
    bool read(int map, PngImage& image) const {
        char name[32];
        std::snprintf(name, sizeof name, "maps/map-%03d.png", map);
        std::string error;
        const bool ok = readPng(folder.file(name), image, error);
        EXPECT_TRUE(ok) << name << ": " << error << "\n" << result.out << result.err;
        return ok && image.width == 640 && image.height == 350;
    }
};

// The stars of the fixture on a map centred on 6 h, 0 degrees, 90 degrees wide.
// scale = 67840 / 90 = 753.78 pixels; on the centre's meridian a star lies
// 0.68 x scale x tan(dec / 2) above the centre, on the equator
// scale x tan(delta RA / 2) to the left.
struct StarCase { const char* name; Pixel centre; const char* pattern; Rgb colour; };
const StarCase fixtureStars[] = {
    {"CENTRE, magnitude 0.0, index 0.50", {320, 175}, "eleven", white},
    {"NORTH, +10 degrees: y = 175 - 44.84", {320, 130}, "two", orange},
    {"EAST, 5 h: x = 320 + 753.78 x tan 7.50 deg = 419.25", {419, 175}, "nine", lightBlue},
    {"SOUTH, -30 degrees: y = 175 + 137.34", {320, 312}, "five", lightRed},
    // LOW at -40 degrees (y = 361.6) and FAR at 12 h (x = -434) are off the map.
};

std::set<Pixel> dotPixels(Pixel centre, const std::string& pattern) {
    std::vector<Pixel> offsets{{0, 0}};
    if (pattern != "one") offsets.push_back({1, 0});
    if (pattern == "five" || pattern == "nine" || pattern == "eleven") {
        offsets.insert(offsets.end(), {{-1, 0}, {0, 1}, {0, -1}});
    }
    if (pattern == "nine" || pattern == "eleven") offsets.insert(offsets.end(), {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}});
    if (pattern == "eleven") offsets.insert(offsets.end(), {{-2, 0}, {2, 0}});
    std::set<Pixel> pixels;
    for (const auto& [dx, dy] : offsets) pixels.insert({centre.first + dx, centre.second + dy});
    return pixels;
}

// The Sun, planets and Moon on 21 March 1988, as the ephemeris computes them.
std::unique_ptr<ChartState> bodiesOfTheDate() {
    auto state = std::make_unique<ChartState>();
    state->date = {3.0, 21.0, 1988.0};
    computeBodies(*state);
    return state;
}

// Pixels near any body's position on this field: a symbol may cover them.
std::set<Pixel> nearBodies(const ChartState& state, double raHours, double decDegrees, double width) {
    std::set<Pixel> near;
    for (int slot = 0; slot <= 9; ++slot) {
        const Projected p = placeOnMap(state, slot, raHours, decDegrees, width);
        if (!(p.x >= -4 && p.x <= 644 && p.y >= -3 && p.y <= 353)) continue;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -3; dx <= 3; ++dx) near.insert({static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy});
    }
    return near;
}
}  // namespace

TEST(MapEndToEnd, StarsAndFrameLandOnTheirPixels) {
    BatchRun run("03/21/1988\n6\n0\n90\nq\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.out << run.result.err;
    EXPECT_NE(run.result.out.find("Data for 6 stars loaded."), std::string::npos) << run.result.out;
    PngImage image;
    ASSERT_TRUE(run.read(1, image));
    EXPECT_FALSE(std::filesystem::exists(run.folder.file("maps/map-002.png")));

    std::set<Pixel> expectedStars;
    for (const auto& star : fixtureStars) {
        for (const Pixel& p : dotPixels(star.centre, star.pattern)) {
            expectedStars.insert(p);
            EXPECT_EQ(at(image, p.first, p.second), star.colour) << star.name << " at " << p.first << "," << p.second;
        }
    }
    // Everything else is the frame or black, except where a body may be drawn.
    const std::set<Pixel> bodies = nearBodies(*bodiesOfTheDate(), 6.0, 0.0, 90.0);
    int wrong = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            if (expectedStars.count({x, y}) || bodies.count({x, y})) continue;
            const bool border = x == 0 || y == 0 || x == 639 || y == 349;
            wrong += !(at(image, x, y) == (border ? frameCrimson : black));
        }
    EXPECT_EQ(wrong, 0);
}

TEST(MapEndToEnd, NoFrameWhenDeclined) {
    BatchRun run("03/21/1988\n6\n0\n90\nq\n", false);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    PngImage image;
    ASSERT_TRUE(run.read(1, image));
    int crimson = 0;
    for (const Rgb& p : image.pixels) crimson += p == frameCrimson;
    EXPECT_EQ(crimson, 0);
    EXPECT_EQ(at(image, 320, 175), white);
}

TEST(MapEndToEnd, BodiesAppearWhereTheEphemerisPutsThem) {
    const auto state = bodiesOfTheDate();
    // A wide field a little off the Sun, typed with two decimals so that the
    // program and this test start from the same numbers.
    char raText[16], decText[16];
    std::snprintf(raText, sizeof raText, "%.2f", state->bodies.ra[0] / units::hoursToRadians + 0.37);
    std::snprintf(decText, sizeof decText, "%.2f", state->bodies.dec[0] / units::degreesToRadians - 2.61);
    const double raHours = std::strtod(raText, nullptr), decDegrees = std::strtod(decText, nullptr);
    constexpr double width = 150.0;
    // The first map is the star field; N asks for a second one on the Sun.
    BatchRun run(std::string("03/21/1988\n6\n0\n90\nn\n\n") + raText + "\n" + decText + "\n150\nq\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    PngImage image;
    ASSERT_TRUE(run.read(2, image));

    struct Placed { int slot; int16_t x, y; std::set<Pixel> pixels; };
    std::vector<Placed> placed;
    for (int slot = 0; slot <= 9; ++slot) {
        const Projected p = placeOnMap(*state, slot, raHours, decDegrees, width);
        if (p.placement != Placement::onMap) continue;
        placed.push_back({slot, p.pixelX, p.pixelY, symbolPixels(slot, p.pixelX, p.pixelY, state->moonAge)});
    }
    // The Sun and Mercury are never far from the field's centre.
    ASSERT_GE(placed.size(), 2u);
    EXPECT_EQ(placed[0].slot, 0);
    int checked = 0;
    for (const auto& body : placed) {
        const Rgb colour = body.slot == 0 ? sunYellow : body.slot == 9 ? white : planetGreen;
        for (const Pixel& p : body.pixels) {
            // Skip pixels another symbol may cover, and the frame.
            bool shared = p.first == 0 || p.second == 0 || p.first == 639 || p.second == 349;
            for (const auto& other : placed)
                if (other.slot != body.slot && std::abs(other.x - p.first) <= 3 && std::abs(other.y - p.second) <= 2)
                    shared = true;
            if (shared) continue;
            ++checked;
            EXPECT_EQ(at(image, p.first, p.second), colour) << "slot " << body.slot << " at " << p.first << "," << p.second;
        }
    }
    EXPECT_GT(checked, 20);
}
