// The precise model on the map: the same answers give the same dialogue and
// the same map, except around the bodies and stars that it puts on other pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RunProgram.h"
#include "map/mapList.h"
#include "map/mapPointer.h"
#include "driver/computeBodies.h"
#include "driver/projection.h"
#include "driver/runChart.h"
#include "platform/files/diskCatalogue.h"
#include "precise/PreciseModel.h"
#include "precise/preciseSky.h"
#include "tests/ScriptedConsole.h"
#include "tests/readPng.h"
#include "tests/mapKeys.h"

namespace {
using Pixel = std::pair<int, int>;

// Two maps of the same field: 1 January 2000, when the catalogue's J2000 places
// are nearly those of the date, and 15 June 2100, a century of precession on,
// about the Sun.
const std::vector<std::string> answers = {"y", "n", "1/1/2000", "18.5", "-20", "90", "6/15/2100", "6", "23", ""};
constexpr int mapCount = 2;

std::string answerText() {
    std::string text;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        text += answers[i] + "\n";
        if (i == 5) text += "n\n";  // the key after the first map
    }
    return text + "q\n";
}

struct MapSnapshot {
    std::unique_ptr<Screen> screen = std::make_unique<Screen>();
    std::unique_ptr<BodyTable> bodies = std::make_unique<BodyTable>();
    MapGeometry geometry;
    int16_t moonAge = 0;
};

class SnapshotObserver final : public MapObserver {
public:
    explicit SnapshotObserver(const ChartState& state) : state_(state) {}
    std::vector<MapSnapshot> maps;
    void mapFinished(const Screen& screen) override {
        MapSnapshot& map = maps.emplace_back();
        *map.screen = screen;
        *map.bodies = state_.bodies;
        map.geometry = state_.geometry;
        map.moonAge = state_.moonAge;
    }

private:
    const ChartState& state_;
};

// The chart in this process with the bundled catalogue, one model or the other.
std::vector<MapSnapshot> drawInProcess(EphemerisModel* model) {
    ScriptedConsole console;
    console.answers.assign(answers.begin(), answers.end());
    console.keys = {'n', 'q'};
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    NullPresenter presenter;
    display->presenter = &presenter;
    std::unique_ptr<DataFile> catalogue = makeDataFile({NOCTA_SOURCE_DIR});
    SnapshotObserver observer(*state);
    ChartServices services{console, *display, *catalogue, &observer};
    services.ephemeris = model;
    EXPECT_EQ(runChart(*state, services), 0);
    return std::move(observer.maps);
}

// Where the plotting pass puts a slot; false when off the screen.
bool screenPosition(const BodyTable& bodies, const MapGeometry& g, int slot, Pixel& at) {
    const Projected p = project(g, bodies.ra[slot], bodies.dec[slot]);
    if (p.placement != Placement::onMap) return false;
    at = {p.pixelX, p.pixelY};
    return true;
}

// The pixels that a slot's symbol can cover around its position.
void addFootprint(std::set<Pixel>& pixels, int slot, Pixel at) {
    const int reachX = slot < firstStarSlot ? 3 : 2;
    const int reachY = slot < firstStarSlot ? 3 : 1;
    for (int dy = -reachY; dy <= reachY; ++dy)
        for (int dx = -reachX; dx <= reachX; ++dx) pixels.insert({at.first + dx, at.second + dy});
}

struct Moved {
    std::set<Pixel> allowed;  // around the old and new places of what moved
    int stars = 0, starsMoved = 0, bodiesMoved = 0;
};

Moved whatMoved(const MapSnapshot& before, const MapSnapshot& after) {
    Moved moved;
    for (int slot = 0; slot <= before.bodies->lastSlot; ++slot) {
        Pixel a{}, b{};
        const bool shownBefore = screenPosition(*before.bodies, before.geometry, slot, a);
        const bool shownAfter = screenPosition(*after.bodies, after.geometry, slot, b);
        if (slot >= firstStarSlot && (shownBefore || shownAfter)) ++moved.stars;
        const bool phase = slot == 9 && before.moonAge != after.moonAge;
        if (shownBefore == shownAfter && (!shownBefore || (a == b && !phase))) continue;
        if (shownBefore) addFootprint(moved.allowed, slot, a);
        if (shownAfter) addFootprint(moved.allowed, slot, b);
        ++(slot < firstStarSlot ? moved.bodiesMoved : moved.starsMoved);
    }
    return moved;
}

std::set<Pixel> differingPixels(const Screen& a, const Screen& b) {
    std::set<Pixel> differ;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (pixelRgb(a, x, y) != pixelRgb(b, x, y)) differ.insert({x, y});
    return differ;
}

std::set<Pixel> differingPixels(const PngImage& a, const PngImage& b) {
    std::set<Pixel> differ;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * screenWidth + x;
            if (a.pixels[i] != b.pixels[i]) differ.insert({x, y});
        }
    return differ;
}

TEST(PreciseMap, DiffersOnlyWhereBodiesAndStarsMoved) {
    PreciseModel precise;
    const std::vector<MapSnapshot> before = drawInProcess(nullptr);
    const std::vector<MapSnapshot> after = drawInProcess(&precise);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(mapCount));
    ASSERT_EQ(after.size(), static_cast<std::size_t>(mapCount));
    for (int map = 0; map < mapCount; ++map) {
        SCOPED_TRACE("map " + std::to_string(map + 1));
        const Moved moved = whatMoved(before[map], after[map]);
        const std::set<Pixel> differ = differingPixels(*before[map].screen, *after[map].screen);
        EXPECT_FALSE(differ.empty());
        int outside = 0;
        for (const Pixel& p : differ) outside += moved.allowed.count(p) == 0;
        EXPECT_EQ(outside, 0) << "pixels changed away from anything that moved";
        EXPECT_GE(moved.bodiesMoved, 3);
        EXPECT_GT(moved.stars, 300);
        if (map == 0) {
            // In 2000 the stars are where the catalogue has them, to a fraction of a pixel.
            EXPECT_LT(moved.starsMoved * 10, moved.stars);
        } else {
            EXPECT_GT(moved.starsMoved * 2, moved.stars);
        }
    }
}

// The program with and without --precise: the same dialogue on the console,
// and maps that differ in the same pixels as the chart drawn here with each
// model; so the default map is the 1980 model's and the precise one is ERFA's.
TEST(PreciseMap, TheOptionDrawsThePreciseModel) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.file("default"));
    std::filesystem::create_directory(folder.file("precise"));
    const std::vector<std::string> common = {"--display=none", "--no-sound"};
    std::vector<std::string> plain = common, preciseArgs = common;
    plain.push_back("--save-maps=default");
    preciseArgs.push_back("--save-maps=precise");
    preciseArgs.push_back("--precise");
    const ProgramResult a = runProgram(NOCTA_BINARY, plain, answerText(), folder.path(), {"LD_DEBUG=files"});
    const ProgramResult b = runProgram(NOCTA_BINARY, preciseArgs, answerText(), folder.path(), {"LD_DEBUG=files"});
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.out;
    EXPECT_EQ(a.out, b.out);
    // ERFA is part of the program: neither run opens a library for it. (The
    // static program opens none at all, and has no loader to say so.)
    EXPECT_EQ(a.err.find("calling init") != std::string::npos, !NOCTA_STATIC_PROGRAM) << a.err;
    EXPECT_EQ(a.err.find("erfa"), std::string::npos);
    EXPECT_EQ(b.err.find("erfa"), std::string::npos);
    const ProgramResult dynamic = runProgram(NOCTA_DISPLAY_BINARY, {"--display=none", "--no-sound", "--precise"},
                                             answerText(), folder.path(), {"LD_DEBUG=files"});
    EXPECT_EQ(dynamic.exitCode, 0) << dynamic.err;
    EXPECT_NE(dynamic.err.find("calling init"), std::string::npos) << "LD_DEBUG gave no report";
    EXPECT_EQ(dynamic.err.find("erfa"), std::string::npos);

    // With the stars' motions, as the program reads them for --precise.
    PreciseModel precise;
    std::string unread;
    ASSERT_TRUE(loadStarMotions(precise, *makeDataFile({NOCTA_SOURCE_DIR}), "NOCTA.DAT", {}, unread)) << unread;
    const std::vector<MapSnapshot> before = drawInProcess(nullptr);
    const std::vector<MapSnapshot> after = drawInProcess(&precise);
    ASSERT_EQ(before.size(), static_cast<std::size_t>(mapCount));
    for (int map = 1; map <= mapCount; ++map) {
        char name[32];
        std::snprintf(name, sizeof name, "map-%03d.png", map);
        PngImage plainMap, preciseMap;
        std::string error;
        ASSERT_TRUE(readPng(folder.file(std::string("default/") + name), plainMap, error)) << error;
        ASSERT_TRUE(readPng(folder.file(std::string("precise/") + name), preciseMap, error)) << error;
        ASSERT_EQ(plainMap.pixels.size(), static_cast<std::size_t>(screenWidth * screenHeight));
        ASSERT_EQ(preciseMap.pixels.size(), plainMap.pixels.size());
        EXPECT_EQ(differingPixels(plainMap, preciseMap),
                  differingPixels(*before[map - 1].screen, *after[map - 1].screen))
            << name;
        // And the default map is the chart's, pixel for pixel.
        int wrong = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                wrong += !(plainMap.pixels[static_cast<std::size_t>(y) * screenWidth + x] ==
                           pixelRgb(*before[map - 1].screen, x, y));
        EXPECT_EQ(wrong, 0) << name;
    }
}

// A centre asked for in advance: a body or a star where the model puts it, a
// constellation's centre (a place for J2000) brought to the date.
TEST(PreciseMap, RequestedCentresStandWhereTheModelPutsThem) {
    struct Case {
        const char* what;
        int slot;             // -1: a place for J2000
        double ra, dec;       // that place, hours and degrees
    };
    const Case cases[] = {{"Jupiter", 4, 0.0, 0.0}, {"the first catalogue star", firstStarSlot, 0.0, 0.0},
                          {"Orion's centre", -1, 5.57, 6.0}};
    for (const Case& c : cases) {
        for (const bool precise : {false, true}) {
            ScriptedConsole console;
            console.keys = {'q'};
            auto state = std::make_unique<ChartState>();
            auto display = std::make_unique<Display>();
            NullPresenter presenter;
            display->presenter = &presenter;
            std::unique_ptr<DataFile> catalogue = makeDataFile({NOCTA_SOURCE_DIR});
            PreciseModel model;
            ChartServices services{console, *display, *catalogue, nullptr};
            if (precise) services.ephemeris = &model;
            ChartRequest request;
            request.drawAtOnce = true;
            request.date = ChartDate{1.0, 1.0, 1200.0};
            request.dayFraction = 0.25;
            request.centreSlot = c.slot;
            if (c.slot < 0) {
                request.centreRaHours = c.ra;
                request.centreDecDegrees = c.dec;
                request.centreForJ2000 = true;
            }
            ASSERT_EQ(runChart(*state, services, request), 0);
            double ra = c.ra, dec = c.dec;
            if (c.slot >= 0) {
                ra = state->bodies.ra[c.slot] / units::hoursToRadians;
                dec = state->bodies.dec[c.slot] / units::degreesToRadians;
            } else if (precise) {
                const SkyPlace place = PreciseSky(dayCountEpoch, state->dayCount).star(c.ra, c.dec);
                ra = place.raHours;
                dec = place.decDegrees;
                // Eight centuries before J2000: precession has moved it by degrees.
                EXPECT_GT(std::fabs(ra - c.ra) * 15.0 + std::fabs(dec - c.dec), 5.0) << c.what;
            }
            EXPECT_EQ(state->field.centreRaHours, ra) << c.what << (precise ? ", precise" : "");
            EXPECT_EQ(state->field.centreDecDegrees, dec) << c.what << (precise ? ", precise" : "");
        }
    }
}

// On the command line: --precise with --center and --time puts the body's
// symbol in the middle, where ERFA has it at that time.
TEST(PreciseMap, CentreOnABodyWithTheTimeOfDay) {
    ScratchFolder folder;
    const ProgramResult run = runProgram(NOCTA_BINARY,
                                         {"--precise", "--center=Moon", "--date=2026-12-22", "--time=03:00",
                                          "--width=20", "--no-frame", "--display=none", "--no-sound", "--save-maps=m"},
                                         "q\n", folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(folder.file("m/map-001.png"), image, error)) << error;

    auto state = std::make_unique<ChartState>();
    state->date = {12.0, 22.0, 2026.0};
    state->dayFraction = 3.0 / 24;
    PreciseModel model;
    model.catalogueLoaded(state->bodies);
    computeBodies(*state, model);
    const PreciseSky sky(dayCountEpoch, state->dayCount);
    EXPECT_NEAR(state->bodies.ra[9], units::hoursToRadians * sky.body(9).raHours, 1e-15);
    // The Moon's glyph (colour 3, white) covers the middle of the map.
    int white = 0;
    for (int y = 172; y <= 178; ++y)
        for (int x = 316; x <= 324; ++x) white += image.pixels[static_cast<std::size_t>(y) * screenWidth + x] == Rgb{0xFF, 0xFF, 0xFF};
    EXPECT_GE(white, 8);
    // Its 18:00 place, 7 degrees on, is not in the middle: the time counts.
    auto evening = std::make_unique<ChartState>();
    evening->date = state->date;
    computeBodies(*evening, model);
    const double apartDegrees = std::fabs(evening->bodies.ra[9] - state->bodies.ra[9]) / units::degreesToRadians;
    EXPECT_GT(apartDegrees, 5.0);
}

// The list and the window's title name the precise positions, and the list
// gives them; a default run's say nothing of a model.
TEST(PreciseMap, ListAndTitleSayThePositionsArePrecise) {
    ScratchFolder folder;
    const std::vector<std::string> options = {"--center=Jupiter", "--date=2026-12-22", "--width=30", "--list",
                                              "--display=none", "--no-sound"};
    std::vector<std::string> preciseOptions = options;
    preciseOptions.push_back("--precise");
    const ProgramResult plain = runProgram(NOCTA_BINARY, options, "q\n", folder.path());
    const ProgramResult precise = runProgram(NOCTA_BINARY, preciseOptions, "q\n", folder.path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(precise.exitCode, 0) << precise.err;

    auto state = std::make_unique<ChartState>();
    state->date = {12.0, 22.0, 2026.0};
    PreciseModel model;
    model.catalogueLoaded(state->bodies);
    computeBodies(*state, model);
    const std::string jupiter = "Jupiter  " + formatRa(state->bodies.ra[4] / units::hoursToRadians);
    char centre[32];
    std::snprintf(centre, sizeof centre, "centre %.2f h", state->bodies.ra[4] / units::hoursToRadians);
    EXPECT_NE(precise.out.find(std::string("Map of 12/22/2026 18:00 UT, ") + centre), std::string::npos) << precise.out;
    EXPECT_NE(precise.out.find("° wide, precise positions\n"), std::string::npos) << precise.out;
    EXPECT_NE(precise.out.find(jupiter), std::string::npos) << precise.out;
    EXPECT_EQ(plain.out.find("precise"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find(jupiter), std::string::npos) << plain.out;

    state->field = {5.5, 0.0, 60.0};
    EXPECT_EQ(mapSummary(*state), std::string("12/22/2026 18:00 UT, centre 5.50 h +0.0°, 60° wide. ") + keysOfAMap);
    EXPECT_EQ(mapSummary(*state, model.positionsNote()),
              std::string("12/22/2026 18:00 UT, centre 5.50 h +0.0°, 60° wide, precise positions. ") + keysOfAMap);
    EXPECT_STREQ(model1980().positionsNote(), "");
}
}  // namespace
