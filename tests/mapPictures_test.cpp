// Pictures for people, run end to end in batch with the real catalogue and
// figures: the figures and the grid change a map only by line pixels under
// its stars, and the transcript not at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/RunProgram.h"
#include "tests/readPng.h"

namespace {
std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(NOCTA_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two maps: Orion, then the equator at 6 h, 90° wide.
constexpr char answers[] = "y\nn\n12/22/2026\n5.5\n0\n60\nn\n\n6\n\n90\nq\n";

struct MapsRun {
    ProgramResult result;
    std::vector<PngImage> maps;
};

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("NOCTA.DAT", sourceFile("NOCTA.DAT"));
        folder_.write("FIGURES.DAT", sourceFile("FIGURES.DAT"));
    }

    MapsRun run(const std::vector<std::string>& options, const std::string& input = answers) {
        const std::string maps = folder_.file("maps-" + std::to_string(++runs_));
        std::vector<std::string> arguments = {"--no-sound", "--display=none", "--save-maps=" + maps};
        arguments.insert(arguments.end(), options.begin(), options.end());
        MapsRun done;
        done.result = runProgram(NOCTA_BINARY, arguments, input, folder_.path());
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
    for (const auto& options : {std::vector<std::string>{"--figures"}, {"--grid"}, {"--figures", "--grid"}}) {
        const MapsRun lined = run(options);
        ASSERT_EQ(lined.result.exitCode, 0) << lined.result.err;
        EXPECT_EQ(lined.result.out, plain.result.out) << "the transcript stays as it is";
        ASSERT_EQ(lined.maps.size(), 2u);
        for (int m = 0; m < 2; ++m) {
            const PngImage& a = plain.maps[m];
            const PngImage& b = lined.maps[m];
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            EXPECT_TRUE(b.hasPhys);
            int changed = 0;
            for (std::size_t i = 0; i < a.pixels.size(); ++i) {
                if (a.pixels[i] == b.pixels[i]) continue;
                ++changed;
                // Only the sky's black gives way; every star, symbol and the frame stay.
                ASSERT_EQ(a.pixels[i], (Rgb{0, 0, 0})) << options[0] << " map " << m << " pixel " << i % 640 << ", "
                                                      << i / 640;
            }
            EXPECT_GT(changed, 500) << options[0];
        }
    }
    // On the equatorial map the equator of the grid is the middle row, in one
    // colour wherever nothing else is drawn on it.
    const MapsRun grid = run({"--grid"});
    ASSERT_EQ(grid.maps.size(), 2u);
    const PngImage& map = grid.maps[1];
    const Rgb line = map.pixels[175 * 640 + 100];
    EXPECT_NE(line, (Rgb{0, 0, 0}));
    int onRow = 0;
    for (int x = 1; x < 639; ++x) onRow += map.pixels[175 * 640 + x] == line;
    EXPECT_GT(onRow, 600);
}

TEST_F(Pictures, FiguresNeedTheirFile) {
    // A folder where the file should be: found, and not readable.
    std::remove(folder_.file("FIGURES.DAT").c_str());
    std::filesystem::create_directory(folder_.file("FIGURES.DAT"));
    const MapsRun missing = run({"--figures"});
    EXPECT_EQ(missing.result.exitCode, 1);
    EXPECT_NE(missing.result.err.find("--figures: cannot read the constellation figures: "), std::string::npos)
        << missing.result.err;
    EXPECT_TRUE(missing.maps.empty());
}
