// The moves after a map in a window on a private X server, made as a person
// makes them (xdotool): the keys, a burst of a hundred arrows, a drag, a click
// and the wheel each show the map the command line draws for the values in
// the title; S saves that map and N offers the values.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/PtySession.h"
#include "tests/RunProgram.h"
#include "tests/fixtureCatalogues.h"
#include "tests/shownValues.h"
#include "tests/windowXvfb.h"

namespace {
constexpr int timeoutMs = 60000;

bool toolsInstalled() {
    return toolInstalled("Xvfb") && toolInstalled("xdotool") && toolInstalled("import") && toolInstalled("identify");
}

class WindowMoves : public ::testing::Test {
protected:
    void SetUp() override {
        if (!toolsInstalled()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
        server_ = std::make_unique<XvfbServer>();
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        folder_.write("NOCTA.DAT", orionCatalogue);
        std::filesystem::create_directory(folder_.file("maps"));
        std::vector<std::string> arguments{"--display=window", "--no-sound", "--save-maps=" + folder_.file("maps")};
        const std::vector<std::string> view = viewOptions();
        arguments.insert(arguments.end(), view.begin(), view.end());
        session_ = std::make_unique<PtySession>(
            NOCTA_BINARY, arguments,
            folder_.path(), std::vector<std::string>{"DISPLAY=" + server_->display(), withoutLeakCheck()});
        ASSERT_TRUE(eventually([&] { return (window_ = findWindow()) != 0; }, timeoutMs)) << session_->output();
        // The pointer off the window: the title shows the map's line.
        server_->run("xdotool mousemove 1279 1023");
        ASSERT_TRUE(eventually([&] { return title().find("Keys: N next map") != std::string::npos; }, timeoutMs))
            << title();
        ASSERT_TRUE(server_->run("xdotool windowfocus --sync " + id()));
    }

    // The first map's options.
    virtual std::vector<std::string> viewOptions() const {
        return {"--date=2026-12-22", "--ra=4.9", "--dec=10", "--width=70"};
    }

    unsigned long findWindow() const {
        std::string ids;
        if (!server_->run("xdotool search --name '^NOCTA'", &ids)) return 0;
        return std::strtoul(ids.c_str(), nullptr, 10);
    }
    std::string id() const { return std::to_string(window_); }
    std::string title() const {
        std::string text;
        server_->run("xdotool getwindowname " + id(), &text);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Waits for the title to satisfy wanted; its values.
    template <typename Wanted>
    ShownValues shownWhen(Wanted wanted) {
        ShownValues values;
        eventually([&] { return readShownValues(title(), values) && wanted(values); }, timeoutMs);
        return values;
    }
    // The window shows the command line's map of the title's values.
    std::string showsMapOf(const ShownValues& values, const std::string& name) {
        const RgbImage map = readImage(batchMapOf(values, folder_.path(), name));
        if (map.width != shownMapWidth) return "no batch map";
        return windowShowsMap(*server_, window_, map, folder_.file("shot.png"));
    }

    std::string showsMapOf(const GroundValues& values, const std::string& name) {
        const RgbImage map = readImage(batchMapOf(values, folder_.path(), name, {groundPlace}));
        if (map.width != shownMapWidth) return "no batch map";
        return windowShowsMap(*server_, window_, map, folder_.file("shot.png"));
    }
    template <typename Wanted>
    GroundValues groundShownWhen(Wanted wanted) {
        GroundValues values;
        eventually([&] { return readGroundValues(title(), values) && wanted(values); }, timeoutMs);
        return values;
    }
    static constexpr const char* groundPlace = "--place=52.52,13.405";

    std::unique_ptr<XvfbServer> server_;
    ScratchFolder folder_;
    std::unique_ptr<PtySession> session_;
    unsigned long window_ = 0;
};
}  // namespace

TEST_F(WindowMoves, KeysSaveAndNext) {
    ASSERT_TRUE(server_->run("xdotool key --window " + id() + " Right Up plus bracketright braceright bracketright"));
    const ShownValues values = shownWhen([](const ShownValues& v) { return v.date == "12/23/2026"; });
    EXPECT_EQ(values.date + " " + values.time + " " + values.ra + " " + values.dec + " " + values.width,
              "12/23/2026 19:00 4.316666666666667 +18.75 35")
        << title();
    EXPECT_NE(title().find("[ ] ±1 day"), std::string::npos) << title();
    EXPECT_EQ(showsMapOf(values, "keys"), "");

    ASSERT_TRUE(server_->run("xdotool key --window " + id() + " s"));
    const RgbImage batch = readImage(folder_.file("keys/map-001.png"));
    RgbImage saved;
    ASSERT_TRUE(eventually([&] { return (saved = readImage(folder_.file("maps/map-002.png"))).width == shownMapWidth; },
                           timeoutMs));
    EXPECT_TRUE(saved.rgb == batch.rgb && !batch.rgb.empty());

    server_->run("xdotool key --window " + id() + " n");  // the window goes: xdotool may say so
    EXPECT_TRUE(session_->waitFor("(MM/DD/YYYY) [12/23/2026]: ")) << session_->output();
    session_->type("\r");
    EXPECT_TRUE(session_->waitFor("center [ 4.32] "));
    session_->type("q\r\r\r");
    EXPECT_EQ(session_->pressUntilExit("q"), 0);
}

TEST_F(WindowMoves, ABurstOfAHundredArrowsEndsOnTheLastMap) {
    std::string keys;
    for (int i = 0; i < 100; ++i) keys += " Left";
    ASSERT_TRUE(server_->run("xdotool key --delay 0 --window " + id() + keys));
    double ra = 4.9;
    for (int i = 0; i < 100; ++i) ra = std::fmod(ra + 70.0 / 8 / 15, 24.0);
    const ShownValues values = shownWhen([&](const ShownValues& v) { return std::fabs(std::stod(v.ra) - ra) < 1e-9; });
    EXPECT_NEAR(std::stod(values.ra), ra, 1e-9) << title();
    EXPECT_EQ(showsMapOf(values, "burst"), "");
    server_->run("xdotool key --window " + id() + " q");
    EXPECT_EQ(session_->waitExit(timeoutMs), 0);
}

// A view from the ground: the arrows turn it, a drag and a click turn it in
// altitude and azimuth, each map the command line's of the title's values.
class WindowGroundMoves : public WindowMoves {
protected:
    std::vector<std::string> viewOptions() const override {
        return {groundPlace, "--center=S", "--date=2027-01-03", "--time=20:00", "--width=90"};
    }
};

TEST_F(WindowGroundMoves, KeysDragAndClick) {
    ASSERT_TRUE(server_->run("xdotool key --window " + id() + " Left Up"));
    GroundValues values = groundShownWhen([](const GroundValues& v) { return v.altitude == "41.25"; });
    EXPECT_EQ(values.azimuth + " " + values.altitude + " " + values.width, "168.75 41.25 90") << title();
    EXPECT_EQ(showsMapOf(values, "keys"), "");

    // A drag downwards draws the sky down: the view looks higher, the same way.
    ASSERT_TRUE(server_->run("xdotool mousemove --window " + id() + " 480 360 mousedown 1 mousemove --window " + id() +
                             " 480 380 mousemove --window " + id() + " 480 420 mouseup 1 mousemove 1279 1023"));
    values = groundShownWhen([](const GroundValues& v) { return std::stod(v.altitude) > 45; });
    EXPECT_GT(std::stod(values.altitude), 45) << title();
    EXPECT_NEAR(std::stod(values.azimuth), 168.75, 0.5) << title();
    EXPECT_EQ(showsMapOf(values, "drag"), "");

    // A click right of the centre faces further west.
    const double azimuth = std::stod(values.azimuth);
    ASSERT_TRUE(server_->run("xdotool mousemove --window " + id() + " 800 360 click 1 mousemove 1279 1023"));
    values = groundShownWhen([&](const GroundValues& v) { return std::stod(v.azimuth) > azimuth + 5; });
    EXPECT_GT(std::stod(values.azimuth), azimuth + 5) << title();
    EXPECT_EQ(showsMapOf(values, "click"), "");
    server_->run("xdotool key --window " + id() + " q");
    EXPECT_EQ(session_->waitExit(timeoutMs), 0);
}

// The window is 960 x 720: a window pixel is two thirds of a screen pixel across.
TEST_F(WindowMoves, DragClickAndWheel) {
    // A drag to the right brings the sky to the east (larger right ascension) into view.
    ASSERT_TRUE(server_->run("xdotool mousemove --window " + id() + " 300 360 mousedown 1 mousemove --window " + id() +
                             " 350 360 mousemove --window " + id() + " 450 360 mouseup 1 mousemove 1279 1023"));
    ShownValues values = shownWhen([](const ShownValues& v) { return std::stod(v.ra) > 5.5; });
    // 100 screen pixels at the centre, where a radian is 67840 / 70 / 2 pixels, at +10°.
    const double hours = 100.0 / (67840.0 / 70 / 2) * 180 / 3.14159265358979 / 15 / std::cos(10 * 3.14159265358979 / 180);
    EXPECT_NEAR(std::stod(values.ra), 4.9 + hours, 0.02) << title();
    EXPECT_EQ(showsMapOf(values, "drag"), "");

    // Two notches of the wheel away from the user: the width by 2^(1/2).
    ASSERT_TRUE(server_->run("xdotool mousemove --window " + id() + " 480 360 click 4 click 4 mousemove 1279 1023"));
    values = shownWhen([](const ShownValues& v) { return v.width == "49.5"; });
    EXPECT_EQ(values.width, "49.5") << title();
    EXPECT_EQ(showsMapOf(values, "wheel"), "");

    // A click centres the view there: above the centre, the declination grows.
    const double dec = std::stod(values.dec);
    ASSERT_TRUE(server_->run("xdotool mousemove --window " + id() + " 480 160 click 1 mousemove 1279 1023"));
    values = shownWhen([&](const ShownValues& v) { return std::stod(v.dec) > dec + 5; });
    EXPECT_GT(std::stod(values.dec), dec + 5) << title();
    EXPECT_EQ(showsMapOf(values, "click"), "");
    server_->run("xdotool key --window " + id() + " q");
    EXPECT_EQ(session_->waitExit(timeoutMs), 0);
}
