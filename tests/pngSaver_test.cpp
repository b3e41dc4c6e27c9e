#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "RunProgram.h"
#include "ScriptedConsole.h"
#include "platform/pngFile.h"
#include "platform/pngSaver.h"

namespace {
// Every colour number at odd and even columns, a frame, and palette entries
// that differ from the map's, so that any mix-up of pixels or colours shows.
std::unique_ptr<Display> patternedDisplay(uint8_t paletteShift) {
    auto display = std::make_unique<Display>();
    enterGraphics(*display);
    setMapColours(*display);
    for (uint8_t i = 0; i < 16; ++i) setPaletteEntry(*display, i, static_cast<uint8_t>((i * 4 + paletteShift) & 0x3F));
    drawFrame(*display);
    for (int16_t y = 1; y < 349; ++y)
        for (int16_t x = 1; x < 639; ++x) {
            setDrawColour(*display, (x * 7 + y * 3 + x / 16) % 16);
            plotPixel(*display, x, y);
        }
    return display;
}

void expectSameAsScreen(const PngImage& image, const Screen& screen) {
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 350u);
    ASSERT_EQ(image.pixels.size(), 640u * 350u);
    int differing = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            differing += !(image.pixels[static_cast<size_t>(y) * 640 + x] == pixelRgb(screen, x, y));
    EXPECT_EQ(differing, 0);
}
}  // namespace

TEST(PngFile, ScreenRoundTripsPixelForPixelWithItsProportions) {
    ScratchFolder folder;
    auto display = patternedDisplay(1);
    std::string error;
    ASSERT_TRUE(writeScreenPng(folder.file("screen.png"), display->screen, error)) << error;
    PngImage image;
    ASSERT_TRUE(readPng(folder.file("screen.png"), image, error)) << error;
    expectSameAsScreen(image, display->screen);
    EXPECT_TRUE(image.hasPhys);
    EXPECT_EQ(image.physUnit, 0);
    // 640 x 350 pixels filling a 4:3 picture: each pixel 1.3714 times as tall as wide.
    EXPECT_NEAR(static_cast<double>(image.physX) / image.physY, (3.0 / 350) / (4.0 / 640), 1e-12);
}

TEST(PngFile, UnwritablePathFailsAndLeavesNoFile) {
    ScratchFolder folder;
    auto display = patternedDisplay(0);
    std::string error;
    EXPECT_FALSE(writeScreenPng(folder.file("missing/screen.png"), display->screen, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing/screen.png")));
    PngImage image;
    error.clear();
    EXPECT_FALSE(readPng(folder.file("missing/screen.png"), image, error));
    EXPECT_FALSE(error.empty());
    folder.write("not.png", "this is not a picture");
    EXPECT_FALSE(readPng(folder.file("not.png"), image, error));
}

TEST(PngSaver, NumbersMapsAndCreatesTheFolder) {
    ScratchFolder folder;
    ScriptedConsole console;
    const std::string maps = folder.file("run/maps");  // two levels missing
    auto saver = makePngSaver(maps, console);
    auto first = patternedDisplay(2), second = patternedDisplay(3);
    saver->mapFinished(first->screen);
    saver->mapFinished(second->screen);
    EXPECT_EQ(console.transcript, "");
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(maps + "/map-001.png", image, error)) << error;
    expectSameAsScreen(image, first->screen);
    ASSERT_TRUE(readPng(maps + "/map-002.png", image, error)) << error;
    expectSameAsScreen(image, second->screen);
    EXPECT_FALSE(std::filesystem::exists(maps + "/map-003.png"));
}

TEST(PngSaver, FailureIsOneConsoleLineAndTheRunGoesOn) {
    ScratchFolder folder;
    folder.write("taken", "a file where the folder should be");
    ScriptedConsole console;
    auto saver = makePngSaver(folder.file("taken"), console);
    auto display = patternedDisplay(0);
    saver->mapFinished(display->screen);
    EXPECT_EQ(console.transcript.find("Could not save the map as " + folder.file("taken") + "/map-001.png: "), 0u)
        << console.transcript;
    EXPECT_EQ(std::count(console.transcript.begin(), console.transcript.end(), '\n'), 1);

    // A folder that exists but holds a folder of the file's name.
    ScriptedConsole second;
    std::filesystem::create_directories(folder.file("maps/map-002.png"));
    auto other = makePngSaver(folder.file("maps"), second);
    other->mapFinished(display->screen);
    other->mapFinished(display->screen);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("maps/map-001.png")));
    EXPECT_EQ(second.transcript.find("Could not save the map as " + folder.file("maps") + "/map-002.png: "), 0u)
        << second.transcript;
    EXPECT_EQ(std::count(second.transcript.begin(), second.transcript.end(), '\n'), 1);
}
