// The options that read the map, run end to end in batch: --labels changes a
// saved map by label pixels only, --list writes the list after each map and
// leaves the transcript otherwise as it is, and bad values are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/RunProgram.h"
#include "tests/fixtureCatalogues.h"
#include "tests/readPng.h"

namespace {
constexpr char answers[] = "y\nn\n12/22/2026\n5.5\n0\n60\nn\n\n\n\n90\nq\n";

struct MapsRun {
    ProgramResult result;
    PngImage first;
    PngImage second;
};

MapsRun runWith(const std::vector<std::string>& options) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", orionCatalogue);
    std::vector<std::string> arguments = {"--no-sound", "--display=none", "--save-maps=" + folder.path()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    MapsRun run;
    run.result = runProgram(NOCTA_BINARY, arguments, answers, folder.path());
    std::string error;
    readPng(folder.file("map-001.png"), run.first, error);
    readPng(folder.file("map-002.png"), run.second, error);
    return run;
}

int differingPixels(const PngImage& a, const PngImage& b) {
    if (a.pixels.size() != b.pixels.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += !(a.pixels[i] == b.pixels[i]);
    return count;
}
}  // namespace

TEST(ReadTheMap, LabelsAndListLeaveTheRestAsItIs) {
    const MapsRun plain = runWith({});
    ASSERT_EQ(plain.result.exitCode, 0) << plain.result.err;
    ASSERT_EQ(plain.first.width, 640u);
    ASSERT_EQ(plain.second.width, 640u);

    // Labels: only pixels that were black change, and some do.
    const MapsRun labelled = runWith({"--labels"});
    ASSERT_EQ(labelled.result.exitCode, 0) << labelled.result.err;
    EXPECT_EQ(labelled.result.out, plain.result.out) << "the transcript stays as it is";
    for (const auto* maps : {&plain, &labelled}) ASSERT_EQ(maps->first.pixels.size(), 640u * 350u);
    int changed = 0;
    for (std::size_t i = 0; i < plain.first.pixels.size(); ++i) {
        if (plain.first.pixels[i] == labelled.first.pixels[i]) continue;
        ++changed;
        EXPECT_EQ(plain.first.pixels[i], (Rgb{0, 0, 0})) << "pixel " << i % 640 << ", " << i / 640;
    }
    EXPECT_GT(changed, 100);
    EXPECT_GT(differingPixels(plain.second, labelled.second), 0);

    // The list: the same maps, and the transcript with a list after each map.
    const MapsRun listed = runWith({"--list"});
    ASSERT_EQ(listed.result.exitCode, 0) << listed.result.err;
    EXPECT_EQ(differingPixels(plain.first, listed.first), 0);
    EXPECT_EQ(differingPixels(plain.second, listed.second), 0);
    const std::string& out = listed.result.out;
    const std::size_t firstList = out.find("Map of 12/22/2026 18:00 UT, centre 5.50 h +0.0°, 60° wide\n");
    const std::size_t secondList = out.find("Map of 12/22/2026 18:00 UT, centre 5.50 h +0.0°, 90° wide\n");
    ASSERT_NE(firstList, std::string::npos) << out;
    ASSERT_NE(secondList, std::string::npos) << out;
    EXPECT_LT(out.find("in degrees [  90] 60"), firstList);
    EXPECT_LT(firstList, out.find("in degrees [  60] 90"));
    // Each list runs from its first line to the next prompt, or to the end.
    std::string withoutLists = out;
    for (const std::size_t at : {secondList, firstList}) {
        const std::size_t next = withoutLists.find("Date for planet display", at);
        withoutLists.erase(at, next == std::string::npos ? std::string::npos : next - at);
    }
    EXPECT_EQ(withoutLists, plain.result.out);

    const MapsRun tsv = runWith({"--list=tsv"});
    ASSERT_EQ(tsv.result.exitCode, 0);
    EXPECT_NE(tsv.result.out.find("kind\tname\tdesignation\tra\tdec\t"), std::string::npos);
    EXPECT_NE(tsv.result.out.find("body\tMoon\t"), std::string::npos);
}

TEST(ReadTheMap, BadValuesAreRefused) {
    for (const char* bad : {"--labels=bright", "--labels=", "--labels=99", "--labels=nan", "--list=csv"}) {
        const ProgramResult run = runProgram(NOCTA_BINARY, {bad}, "y\n");
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_EQ(run.out, "") << bad;
        EXPECT_NE(run.err.find(std::string(bad).substr(0, 7)), std::string::npos) << run.err;
    }
}
