#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "driver/ChartState.h"
#include "driver/computeBodies.h"
#include "precise/PreciseModel.h"
#include "precise/preciseSky.h"
#include "precise/starMotions.h"
#include "tests/MemoryCatalogue.h"
#include "tests/skyDistance.h"

// The stars' own motions in the precise model, against PyEphem: written by
// tools/ephemeris-reference.py --motions from NOCTA.DAT's places and
// MOTIONS.DAT's motions.
namespace {
constexpr long alphaCentauriA = 71683;
constexpr double allowedArcminutes = 0.5;

double arcminutesApart(const SkyPlace& place, double raHours, double decDegrees) {
    return degreesApart(place.raHours, place.decDegrees, raHours, decDegrees) * 60.0;
}

std::vector<double> numbers(const std::string& line) {
    std::vector<double> values;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) values.push_back(std::stod(field));
    return values;
}

// Seven stars (alpha Centauri A, Arcturus, the fastest, two far from the
// equator, Sirius, Polaris) at four dates from 1900 to 2500: within half a
// minute of arc of the reference moved by its space motion, and of PyEphem's
// own uniform motion in right ascension and declination, which leaves out the
// radial velocity's perspective and the curve of the path (0.5' for epsilon
// Indi in 2500).
TEST(ProperMotion, WithinHalfAMinuteOfTheReferenceFrom1900To2500) {
    std::ifstream in(NOCTA_TEST_DATA "/proper-motion-reference.csv");
    ASSERT_TRUE(in) << "missing " NOCTA_TEST_DATA "/proper-motion-reference.csv";
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    ASSERT_EQ(line.substr(0, 31), "hip,julianDayUt,raHours2000,dec");
    double worst = 0.0, worstUniform = 0.0;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::vector<double> v = numbers(line);
        ASSERT_EQ(v.size(), 12u) << line;
        const PreciseSky sky(v[1], 0.0);
        const StarMotion motion{v[4], v[5], v[6], v[7]};
        const SkyPlace moved = sky.star(v[2], v[3], motion);
        const double apart = arcminutesApart(moved, v[8], v[9]);
        const double apartUniform = arcminutesApart(moved, v[10], v[11]);
        EXPECT_LE(apart, allowedArcminutes) << line;
        EXPECT_LE(apartUniform, allowedArcminutes + 0.1) << line;
        worst = std::max(worst, apart);
        worstUniform = std::max(worstUniform, apartUniform);
        // Without its motion alpha Centauri stands minutes away from there.
        if (static_cast<long>(v[0]) == alphaCentauriA) {
            EXPECT_GT(arcminutesApart(sky.star(v[2], v[3]), v[8], v[9]), 1.0);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 7 * 4);
    std::printf("worst %.4f' from the space motion, %.4f' from PyEphem's own\n", worst, worstUniform);
}

TEST(ProperMotion, ReadsOnlyLinesOfFiveNumbersWithinBounds) {
    struct Case {
        const char* line;
        bool read;
        long hip;
        double decMasPerYear;
    };
    const Case cases[] = {
        {"71683 -3642 699 751 -22", true, 71683, 699.0},
        {"1 0 0 0 0", true, 1, 0.0},
        {"999999 20000 -20000 2000 -1000", true, 999999, -20000.0},
        {"  69673 -1093  -1998 90 -5  ", true, 69673, -1998.0},
        {"* 71683 -3642 699 751 -22", false, 0, 0.0},
        {"", false, 0, 0.0},
        {"0 1 1 1 1", false, 0, 0.0},
        {"1000000 1 1 1 1", false, 0, 0.0},
        {"-5 1 1 1 1", false, 0, 0.0},
        {"71683 -3642 699 751", false, 0, 0.0},
        {"71683 -3642 699 751 -22 7", false, 0, 0.0},
        {"71683 -3642 699 -1 -22", false, 0, 0.0},
        {"71683 20001 699 751 -22", false, 0, 0.0},
        {"71683 -3642 nan 751 -22", false, 0, 0.0},
        {"71683 -3642 1e400 751 -22", false, 0, 0.0},
        {"71683 -3642 699 751 1001", false, 0, 0.0},
        {"HIP71683 -3642 699 751 -22", false, 0, 0.0},
    };
    for (const Case& c : cases) {
        HipMotion star;
        EXPECT_EQ(readMotionLine(c.line, star), c.read) << c.line;
        EXPECT_EQ(star.hip, c.hip) << c.line;
        EXPECT_EQ(star.motion.decMasPerYear, c.decMasPerYear) << c.line;
    }
    NamedStar named;
    for (const auto& [hip, number] : {std::pair{"HIP 69673", 69673L}, {"HIP 027989", 27989L}, {"", 0L},
                                      {"HIP ", 0L}, {"HIP 1234567", 0L}, {"HIC 5", 0L}}) {
        named.hip = hip;
        EXPECT_EQ(hipNumber(named), number) << hip;
    }
}

// The model moves each catalogue star that has a motion by its HIP number,
// the others not at all; the names come from the catalogue when none are given.
TEST(ProperMotion, TheModelMovesTheStarsThatHaveAMotion) {
    const std::string catalogue =
        "* two stars\r\n"
        "alf Boo14157+1911 -0.1  1.24  HIP 69673 Arcturus\r\n"
        "bet Ori05145-0812  0.2 -0.03  HIP 24436 Rigel\r\n";
    const std::string motions = "* one motion\r\n69673 -1093 -1998 90 -5\r\n12345 1 1 1 1\r\n";
    auto model = std::make_unique<PreciseModel>();
    auto state = std::make_unique<ChartState>();
    BodyTable& table = state->bodies;
    table.lastSlot = firstStarSlot + 1;
    table.ra[firstStarSlot] = units::hoursToRadians * (14.0 + 15.7 / 60.0);
    table.dec[firstStarSlot] = units::degreesToRadians * (19.0 + 11.0 / 60.0);
    table.ra[firstStarSlot + 1] = units::hoursToRadians * (5.0 + 14.5 / 60.0);
    table.dec[firstStarSlot + 1] = units::degreesToRadians * -(8.0 + 12.0 / 60.0);
    model->catalogueLoaded(table);

    // One file for both names: the fake serves the motions, then the catalogue.
    class TwoFiles final : public DataFile {
    public:
        TwoFiles(std::string motions, std::string catalogue) : motions_(std::move(motions)), catalogue_(std::move(catalogue)) {}
        bool open(const char* name, std::string& reason) override {
            current_ = std::string(name) == motionFileName ? &motions_ : &catalogue_;
            return current_->open(name, reason);
        }
        long read(char* buffer, std::size_t size, std::string& reason) override { return current_->read(buffer, size, reason); }
        void close() override { current_->close(); }

        MemoryCatalogue motions_, catalogue_;

    private:
        MemoryCatalogue* current_ = &catalogue_;
    } files(motions, catalogue);
    std::string reason;
    ASSERT_TRUE(loadStarMotions(*model, files, "NOCTA.DAT", {}, reason)) << reason;

    state->date = {1.0, 1.0, 2500.0};
    computeBodies(*state, *model);
    const PreciseSky sky(dayCountEpoch, state->dayCount);
    const SkyPlace arcturus = sky.star(14.0 + 15.7 / 60.0, 19.0 + 11.0 / 60.0, {-1093, -1998, 90, -5});
    const SkyPlace rigel = sky.star(5.0 + 14.5 / 60.0, -(8.0 + 12.0 / 60.0));
    EXPECT_EQ(table.ra[firstStarSlot], units::hoursToRadians * arcturus.raHours);
    EXPECT_EQ(table.dec[firstStarSlot], units::degreesToRadians * arcturus.decDegrees);
    EXPECT_EQ(table.ra[firstStarSlot + 1], units::hoursToRadians * rigel.raHours);
    EXPECT_EQ(table.dec[firstStarSlot + 1], units::degreesToRadians * rigel.decDegrees);
    // Five centuries of Arcturus's motion: 19 minutes of arc.
    EXPECT_NEAR(arcminutesApart(arcturus, sky.star(14.0 + 15.7 / 60.0, 19.0 + 11.0 / 60.0).raHours,
                                sky.star(14.0 + 15.7 / 60.0, 19.0 + 11.0 / 60.0).decDegrees),
                19.0, 0.5);

    // A catalogue that cannot be read is left to its loader to report.
    files.catalogue_.opens = false;
    EXPECT_TRUE(loadStarMotions(*model, files, "NOCTA.DAT", {}, reason)) << reason;
    EXPECT_EQ(files.catalogue_.openCalls, 2);

    // A motions file that cannot be read says so, and names the file.
    MemoryCatalogue missing("");
    missing.opens = false;
    EXPECT_FALSE(loadStarMotions(*model, missing, "NOCTA.DAT", {}, reason));
    EXPECT_NE(reason.find(motionFileName), std::string::npos) << reason;
}

// The program reads MOTIONS.DAT with --precise only: Arcturus, centred in
// 2500, stands 19' from where a MOTIONS.DAT without its line leaves it; an
// unreadable one is a warning, and the map is drawn.
TEST(ProperMotion, TheProgramReadsTheMotionsWithPreciseOnly) {
    ScratchFolder folder;
    const std::vector<std::string> arguments = {"--display=none", "--no-sound", "--precise", "--center=Arcturus",
                                                "--date=2500-01-01", "--list"};
    const ProgramResult moving = runProgram(NOCTA_BINARY, arguments, "", folder.path());
    ASSERT_EQ(moving.exitCode, 0) << moving.err;
    EXPECT_EQ(moving.err, "");
    std::ofstream(folder.file("MOTIONS.DAT")) << "* no motion for Arcturus\n";
    const ProgramResult still = runProgram(NOCTA_BINARY, arguments, "", folder.path());
    ASSERT_EQ(still.exitCode, 0) << still.err;
    const auto title = [](const std::string& out) { return out.substr(out.find("Map of ")).substr(0, 60); };
    EXPECT_NE(title(moving.out), title(still.out));
    EXPECT_NE(title(moving.out).find("+16.7"), std::string::npos) << title(moving.out);
    EXPECT_NE(title(still.out).find("+17.0"), std::string::npos) << title(still.out);

    // Without --precise the file is not read: a folder in its place is no error.
    std::filesystem::remove(folder.file("MOTIONS.DAT"));
    std::filesystem::create_directory(folder.file("MOTIONS.DAT"));
    std::vector<std::string> plain = arguments;
    plain.erase(plain.begin() + 2);
    const ProgramResult without = runProgram(NOCTA_BINARY, plain, "", folder.path());
    EXPECT_EQ(without.exitCode, 0);
    EXPECT_EQ(without.err, "");
    const ProgramResult unreadable = runProgram(NOCTA_BINARY, arguments, "", folder.path());
    EXPECT_EQ(unreadable.exitCode, 0);
    EXPECT_NE(unreadable.err.find("--precise: the stars are drawn without their own motions: "), std::string::npos)
        << unreadable.err;
    EXPECT_EQ(title(unreadable.out), title(still.out));
}
}  // namespace
