/*
 * Checks saved maps by drawing a known picture, writing it as a PNG and reading the file back to
 * compare with the Screen it came from. The PngFile tests drive the encoder, replaceFile and the
 * reader directly, without a saver. The PngSaver tests go through mapFinished instead, and look at
 * the files it leaves, its failure count and the text it sends to a MessageFile. Every test makes
 * its own ScratchFolder, so none depends on files left by another.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <fstream>
#include <iterator>

#include "RunProgram.h"
#include "platform/files/pngSaver.h"
#include "platform/files/safeFile.h"
#include "tests/readPng.h"

namespace {
// Every colour number at odd and even columns, a frame, and palette entries
// that differ from the map's, so that any mix-up of pixels or colours shows.
std::unique_ptr<Display> patternedDisplay(uint8_t paletteShift) {
    auto display = std::make_unique<Display>();
    enterGraphics(*display);
    setMapColours(*display);
    // With shifts 0 to 3 no entry wraps (15 * 4 + 3 is 63), and pictures of different shifts share
    // no palette value.
    for (uint8_t i = 0; i < 16; ++i) setPaletteEntry(*display, i, static_cast<uint8_t>((i * 4 + paletteShift) & 0x3F));
    drawFrame(*display);
    // The outermost rows and columns are skipped, so the pattern does not draw over a frame along
    // the edge.
    for (int16_t y = 1; y < 349; ++y)
        for (int16_t x = 1; x < 639; ++x) {
            // 7 is odd, so 16 columns with the same x / 16 hold each colour once. The x / 16 term
            // moves the pattern on by one: in row 1, x = 1 gives 10 and x = 17 gives 11, so a
            // picture shifted by 16 columns does not match.
            setDrawColour(*display, (x * 7 + y * 3 + x / 16) % 16);
            plotPixel(*display, x, y);
        }
    return display;
}

void expectSameAsScreen(const PngImage& image, const Screen& screen) {
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 350u);
    // The loop below indexes without a bounds check and relies on this. A failed ASSERT leaves
    // only this helper; the calling test carries on.
    ASSERT_EQ(image.pixels.size(), 640u * 350u);
    // Counting gives one failure with a total, not up to 224000 separate ones.
    int differing = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            differing += !(image.pixels[static_cast<size_t>(y) * 640 + x] == pixelRgb(screen, x, y));
    EXPECT_EQ(differing, 0);
}

// What a map saved through the encoder and the safe replacement reads back as.
bool saveScreen(const ScratchFolder& folder, const char* name, const Screen& screen, std::string& error) {
    PngEncoder encoder;
    const std::size_t size = encoder.encode(screen);
    if (size == 0) {
        error = "not encoded";
        return false;
    }
    return replaceFile(folder.path().c_str(), name, encoder.data(), size, error);
}

// Everything the saver writes to its message descriptor.
class MessageFile {
public:
    MessageFile() : fd_(::open(folder_.file("messages").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}
    ~MessageFile() { ::close(fd_); }
    int fd() const { return fd_; }
    // Reads through a stream of its own, so the offset at which the saver writes to fd_ does not
    // move.
    std::string text() const {
        std::ifstream in(folder_.file("messages"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    // Must stay declared before fd_: members are built in this order, and fd_ opens a file inside
    // the folder.
    ScratchFolder folder_;
    int fd_;
};
}  // namespace

TEST(PngFile, ScreenRoundTripsPixelForPixelWithItsProportions) {
    ScratchFolder folder;
    auto display = patternedDisplay(1);
    std::string error;
    ASSERT_TRUE(saveScreen(folder, "screen.png", display->screen, error)) << error;
    PngImage image;
    ASSERT_TRUE(readPng(folder.file("screen.png"), image, error)) << error;
    expectSameAsScreen(image, display->screen);
    EXPECT_TRUE(image.hasPhys);
    // Unit 0 gives no physical size, so only the ratio of the two densities counts.
    EXPECT_EQ(image.physUnit, 0);
    // 640 x 350 pixels filling a 4:3 picture: each pixel 1.3714 times as tall as wide.
    EXPECT_NEAR(static_cast<double>(image.physX) / image.physY, (3.0 / 350) / (4.0 / 640), 1e-12);

    // The same encoder again gives the same file for the same screen, and a
    // blank screen, the most compressible, decodes as well.
    PngEncoder encoder;
    const std::size_t first = encoder.encode(display->screen);
    // Copied out because the same encoder is used again below, with a different screen in between
    // so that anything left over from it would show.
    const std::vector<unsigned char> kept(encoder.data(), encoder.data() + first);
    auto blank = std::make_unique<Display>();
    ASSERT_GT(encoder.encode(blank->screen), 0u);
    // Equal sizes are required first, as the comparison below reads that many bytes from the
    // encoder.
    ASSERT_EQ(encoder.encode(display->screen), first);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), encoder.data()));
    ASSERT_TRUE(saveScreen(folder, "blank.png", blank->screen, error)) << error;
    ASSERT_TRUE(readPng(folder.file("blank.png"), image, error)) << error;
    expectSameAsScreen(image, blank->screen);
}

TEST(PngFile, UnreadableFilesAreReported) {
    ScratchFolder folder;
    PngImage image;
    std::string error;
    EXPECT_FALSE(readPng(folder.file("missing/screen.png"), image, error));
    EXPECT_FALSE(error.empty());
    folder.write("not.png", "this is not a picture");
    EXPECT_FALSE(readPng(folder.file("not.png"), image, error));
}

TEST(PngSaver, NumbersMapsAndCreatesTheFolder) {
    ScratchFolder folder;
    MessageFile messages;
    const std::string maps = folder.file("run/maps");  // two levels missing
    auto saver = makePngSaver(maps, messages.fd());
    // Different palettes, so swapped or repeated files would fail the comparison.
    auto first = patternedDisplay(2), second = patternedDisplay(3);
    saver->mapFinished(first->screen);
    saver->mapFinished(second->screen);
    EXPECT_EQ(messages.text(), "");
    EXPECT_EQ(saver->failures(), 0);
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(maps + "/map-001.png", image, error)) << error;
    expectSameAsScreen(image, first->screen);
    ASSERT_TRUE(readPng(maps + "/map-002.png", image, error)) << error;
    expectSameAsScreen(image, second->screen);
    EXPECT_FALSE(std::filesystem::exists(maps + "/map-003.png"));
}

TEST(PngSaver, FailureIsOneMessageLineAndTheRunGoesOn) {
    ScratchFolder folder;
    // A regular file in the folder's place makes saving fail whatever the user's permissions.
    folder.write("taken", "a file where the folder should be");
    MessageFile messages;
    auto saver = makePngSaver(folder.file("taken"), messages.fd());
    auto display = patternedDisplay(0);
    saver->mapFinished(display->screen);
    std::string text = messages.text();
    // Position 0 means the message starts with this text; the cause after the colon is left open.
    EXPECT_EQ(text.find("nocta: could not save the map as " + folder.file("taken") + "/map-001.png: "), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(saver->failures(), 1);

    // A folder that exists but holds a folder of the file's name.
    MessageFile second;
    // Blocks only the second name. The failed map still uses up its number, so the third is saved
    // as map-003.png.
    std::filesystem::create_directories(folder.file("maps/map-002.png"));
    auto other = makePngSaver(folder.file("maps"), second.fd());
    other->mapFinished(display->screen);
    other->mapFinished(display->screen);
    other->mapFinished(display->screen);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("maps/map-001.png")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("maps/map-003.png")));
    text = second.text();
    EXPECT_EQ(text.find("nocta: could not save the map as " + folder.file("maps") + "/map-002.png: it is a folder\n"), 0u)
        << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(other->failures(), 1);

    // Control characters of the folder's name are shown escaped.
    MessageFile third;
    // Lies under the regular file again, so saving fails and the name gets into the message. Its
    // newline, if written raw, would make the count below 2.
    const std::string hostile = folder.file("taken") + "/\x1b[31mred\n";
    auto escaped = makePngSaver(hostile, third.fd());
    escaped->mapFinished(display->screen);
    text = third.text();
    EXPECT_NE(text.find("/\\e[31mred\\n/map-001.png: "), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}
