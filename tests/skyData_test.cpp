// The data files of the sky beyond the catalogue: each line format read as its
// header says, the line stream split exactly as every data file is, the
// shipped files read whole, and hostile files (huge, binary, cut short, names
// with control characters) taken as the catalogue's reader takes them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "names/base64Digits.h"
#include "names/boundaries.h"
#include "names/dataLines.h"
#include "names/deepSky.h"
#include "names/deepSkyNames.h"
#include "names/faintStars.h"
#include "names/lineStream.h"
#include "names/milkyWay.h"
#include "tests/MemoryCatalogue.h"

namespace {
std::string sourceFile(const char* name) {
    std::ifstream in(std::string(NOCTA_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The number in base 64 with so many digits, as the data tool writes it.
std::string base64(long value, int digits) {
    static const char order[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(static_cast<std::size_t>(digits), 'A');
    for (int i = digits - 1; i >= 0; --i, value /= 64) text[static_cast<std::size_t>(i)] = order[value % 64];
    return text;
}

// A faint star's line: position in ten-thousandths of a degree, magnitude
// and colour index in hundredths.
std::string faintLine(long ra, long decPlus90, long magnitude, long colour, long hip, const std::string& name = "") {
    return base64(ra, 4) + base64(decPlus90, 4) + base64(magnitude + 200, 2) + base64(colour + 100, 2) +
           base64(hip, 3) + (name.empty() ? "" : " " + name);
}

bool isPrintable(const std::string& text) { return printableName(text) == text; }

// An object's line in DEEPSKY.DAT's columns.
std::string dsoLine(const std::string& designation, const std::string& other, const std::string& type,
                    const std::string& magnitude, const std::string& major, const std::string& minor,
                    const std::string& angle, const std::string& ra, const std::string& dec, const std::string& names) {
    const auto left = [](const std::string& t, std::size_t w) { return t + std::string(w > t.size() ? w - t.size() : 0, ' '); };
    const auto right = [](const std::string& t, std::size_t w) { return std::string(w > t.size() ? w - t.size() : 0, ' ') + t; };
    return left(designation, 16) + " " + left(other, 10) + " " + left(type, 3) + " " + right(magnitude, 4) + " " +
           right(major, 6) + " " + right(minor, 6) + " " + right(angle, 3) + " " + right(ra, 9) + " " + right(dec, 8) +
           " " + names;
}
}  // namespace

TEST(Base64Digits, ValuesAndWhatIsNotADigit) {
    struct Case {
        const char* digits;
        int32_t value;
    };
    const Case cases[] = {
        {"A", 0}, {"/", 63}, {"BA", 64}, {"//", 4095}, {"ZZZZ", 25 * (64 * 64 * 64 + 64 * 64 + 64 + 1)},
        {"", -1}, {"A A", -1}, {"*", -1}, {"=", -1}, {"AAAAAA", -1}, {"\xff", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(base64Value(c.digits), c.value) << c.digits;
    EXPECT_EQ(base64At<3>("BAA"), 4096);
    EXPECT_LT(base64At<3>("B.A"), 0);
}

TEST(FaintStars, LinesAndTheirValues) {
    struct Case {
        std::string line;
        bool read;
        int32_t ra, dec, magnitude, colour, hip;
        const char* name;
    };
    const Case cases[] = {
        {faintLine(50, 1288593, 661, -2, 3), true, 50, 1288593, 661, -2, 3, ""},
        {faintLine(3599999, 0, 800, 546, 120404, "Pearce's Star"), true, 3599999, 0, 800, 546, 120404, "Pearce's Star"},
        {faintLine(0, 1800000, -144, faintColourUnknown - 0, 1), true, 0, 1800000, -144, faintColourUnknown, 1, ""},
        {faintLine(10, 10, 500, 10, 7, "  Mira  "), true, 10, 10, 500, 10, 7, "Mira"},
        {"* a comment line", false, 0, 0, 0, 0, 0, ""},
        {"", false, 0, 0, 0, 0, 0, ""},
        {faintLine(10, 10, 500, 10, 7).substr(0, 14), false, 0, 0, 0, 0, 0, ""},
        {faintLine(3600000, 10, 500, 10, 7), false, 0, 0, 0, 0, 0, ""},  // right ascension past a whole circle
        {faintLine(10, 1800001, 500, 10, 7), false, 0, 0, 0, 0, 0, ""},  // beyond the pole
        {faintLine(10, 10, 500, 10, 7) + "x", false, 0, 0, 0, 0, 0, ""},  // no blank before a name
        {"AAAA.AAAAAAAAAAA", false, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        FaintStar star;
        ASSERT_EQ(readFaintStarLine(c.line, star), c.read) << c.line;
        if (!c.read) continue;
        EXPECT_EQ(star.raUnits, c.ra);
        EXPECT_EQ(star.decUnits, c.dec);
        EXPECT_EQ(star.magnitudeHundredths, c.magnitude);
        EXPECT_EQ(star.colourHundredths, c.colour);
        EXPECT_EQ(star.hip, c.hip);
        EXPECT_EQ(star.name, c.name);
    }
    // The values as doubles: the nearest ones to the decimals.
    FaintStar star;
    ASSERT_TRUE(readFaintStarLine(faintLine(1234567, 1288593, 661, -19, 3), star));
    EXPECT_EQ(faintMagnitude(star), 6.61);
    EXPECT_EQ(faintColourIndex(star), -0.19);
    EXPECT_DOUBLE_EQ(faintRaHours(star), 123.4567 / 15);
    EXPECT_DOUBLE_EQ(faintDecDegrees(star), 38.8593);
    star.colourHundredths = faintColourUnknown;
    EXPECT_TRUE(std::isnan(faintColourIndex(star)));
}

TEST(FaintStars, LimitsInHundredths) {
    struct Case {
        double limit;
        int32_t hundredths;
    };
    const Case cases[] = {{8.0, 800}, {6.5, 650}, {6.55, 655}, {-1.44, -144}, {0.0, 0}, {-30.0, -3000}, {1e300, 1000000000}};
    for (const Case& c : cases) EXPECT_EQ(faintLimitHundredths(c.limit), c.hundredths) << c.limit;
    EXPECT_LT(faintLimitHundredths(std::nan("")), -100000);
}

// The stars come brightest first; reading stops at the first fainter one,
// and at a read error, which is told.
TEST(FaintStars, ReadInTheFilesOrderUpToTheLimit) {
    const std::string file = "* header\r\n" + faintLine(1, 1, 300, 0, 1) + "\r\n" + faintLine(2, 2, 450, 0, 2, "Named") +
                             "\r\n" + faintLine(3, 3, 651, 0, 3) + "\r\n" + faintLine(4, 4, 500, 0, 4) + "\r\n";
    MemoryCatalogue memory(file);
    std::vector<int32_t> hips;
    std::string reason;
    ASSERT_TRUE(forEachFaintStar(memory, faintStarFileName, 6.5, [&](const FaintStar& s) { hips.push_back(s.hip); }, reason));
    EXPECT_EQ(hips, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(memory.openCalls, memory.closeCalls);
    hips.clear();
    memory.failAt = 30;
    EXPECT_FALSE(forEachFaintStar(memory, faintStarFileName, 8.0, [&](const FaintStar& s) { hips.push_back(s.hip); }, reason));
    EXPECT_NE(reason.find("Input/output error"), std::string::npos);
    EXPECT_LE(hips.size(), 1u);
    memory.opens = false;
    EXPECT_FALSE(forEachFaintStar(memory, faintStarFileName, 8.0, [](const FaintStar&) {}, reason));
    EXPECT_NE(reason.find("No such file"), std::string::npos);
}

// Most star lines are read straight from the bytes read, past the line
// stream's splitting: the stars are those of the file's lines read one by one,
// whatever the line ends, the names, the lines that are no star's, the size of
// the reads and where they cut the lines.
TEST(FaintStars, TheFastReadingGivesTheLinesStars) {
    const std::string a = faintLine(1, 2, 300, 5, 11), b = faintLine(3599999, 1800000, 420, -7, 12, "Named");
    const std::string c = faintLine(7, 8, 650, faintColourUnknown, 13), bad = "AAAA.AAAAAAAAAAA";
    const std::string inputs[] = {
        a + "\n" + b + "\n" + c + "\n",
        a + "\r\n" + b + "\r\n" + c + "\r\n",
        a + "\r" + b + "\r" + c + "\r",
        a + "\r\n" + a + "\n" + c + "\r" + a + "\r\n\r\n" + c,
        "* header\r\n" + a + "\r\n" + bad + "\r\n" + a.substr(0, 14) + "\r\n" + a + "x\r\n" + c + "\r\n",
        a + "\r" + "\n" + a + "\x1a" + c + "\r\n",
        a + "\r\n" + a.substr(0, 7) + "\r" + a.substr(8) + "\r\n" + c,
        a + "\n\n" + faintLine(5, 5, 900, 0, 14) + "\n" + a + "\n",  // fainter than the limit: the end
        a,
    };
    for (const std::string& input : inputs) {
        for (const std::size_t chunk : {1u, 2u, 15u, 16u, 17u, 18u, 33u, 4096u}) {
            MemoryCatalogue lines(input);
            lines.chunk = chunk;
            std::vector<std::string> want;
            std::string reason;
            bool ended = false;
            ASSERT_TRUE(readDataLines(lines, "F", [&](std::string_view line) {
                FaintStar star;
                if (ended || !readFaintStarLine(line, star)) return;
                if (star.magnitudeHundredths > 800) {
                    ended = true;
                    return;
                }
                want.push_back(std::to_string(star.raUnits) + " " + std::to_string(star.decUnits) + " " +
                               std::to_string(star.magnitudeHundredths) + " " + std::to_string(star.colourHundredths) +
                               " " + std::to_string(star.hip) + " " + std::string(star.name));
            }, reason));
            MemoryCatalogue memory(input);
            memory.chunk = chunk;
            std::vector<std::string> got;
            ASSERT_TRUE(forEachFaintStar(memory, faintStarFileName, 8.0, [&](const FaintStar& star) {
                got.push_back(std::to_string(star.raUnits) + " " + std::to_string(star.decUnits) + " " +
                              std::to_string(star.magnitudeHundredths) + " " + std::to_string(star.colourHundredths) +
                              " " + std::to_string(star.hip) + " " + std::string(star.name));
            }, reason));
            EXPECT_EQ(got, want) << "chunk " << chunk << ", input of " << input.size() << " bytes";
            EXPECT_EQ(memory.openCalls, memory.closeCalls);
        }
    }
}

// The line stream splits every input as readDataLines does, whatever the size
// of the reads: CR, LF and CR LF, a Ctrl-Z, a last line without its end, a
// line longer than the columns kept.
TEST(LineStream, SplitsAsTheDataFilesReader) {
    const std::string inputs[] = {
        "",
        "one",
        "one\r\ntwo\r\n",
        "a\rb\nc\r\n\r\nd",
        "\n\n\r\r\n",
        "x\r",
        "before\x1a after",
        "\x1a",
        "line\r\n\x1a",
        std::string(5000, 'x') + "\r\n" + std::string(4096, 'y') + "\nz",
        std::string(10000, 'q'),
    };
    for (const std::string& input : inputs) {
        for (const std::size_t chunk : {1u, 2u, 3u, 7u, 4096u, 20000u}) {
            MemoryCatalogue expected(input);
            expected.chunk = chunk;
            std::vector<std::string> want;
            std::string reason;
            ASSERT_TRUE(readDataLines(expected, "F", [&](std::string_view l) { want.emplace_back(l); }, reason));
            MemoryCatalogue memory(input);
            memory.chunk = chunk;
            LineStream stream(memory);
            ASSERT_TRUE(stream.open("F", reason));
            std::vector<std::string> got;
            std::string_view line;
            while (stream.next(line)) got.emplace_back(line);
            stream.close();
            EXPECT_FALSE(stream.failed());
            EXPECT_EQ(got, want) << "chunk " << chunk << ", input of " << input.size() << " bytes";
            EXPECT_EQ(memory.openCalls, memory.closeCalls);
            EXPECT_FALSE(memory.readWhileClosed);
        }
    }
}

TEST(DeepSky, LinesAndTheirValues) {
    const std::string m31 =
        dsoLine("M 31", "NGC 224", "gx", "3.4", "190.0", "60.0", "", "0.711673", "+41.2667", "Andromeda Galaxy | Andromeda");
    DeepSkyObject o;
    ASSERT_TRUE(readDeepSkyLine(m31, o));
    EXPECT_EQ(o.designation, "M 31");
    EXPECT_EQ(o.otherDesignation, "NGC 224");
    EXPECT_EQ(o.type, DeepSkyType::galaxy);
    EXPECT_EQ(o.magnitude, 3.4);
    EXPECT_EQ(o.majorArcmin, 190.0);
    EXPECT_EQ(o.minorArcmin, 60.0);
    EXPECT_TRUE(std::isnan(o.positionAngle));
    EXPECT_DOUBLE_EQ(o.raHours, 0.711673);
    EXPECT_DOUBLE_EQ(o.decDegrees, 41.2667);
    EXPECT_EQ(o.name, "Andromeda Galaxy");
    EXPECT_EQ(o.alias, "Andromeda");
    EXPECT_EQ(messierNumber(o), 31);
    EXPECT_TRUE(shownByDefault(o));

    struct Case {
        std::string line;
        bool read;
        const char* why;
    };
    const Case cases[] = {
        {"* comment", false, "a comment"},
        {dsoLine("M 1", "NGC 1952", "xx", "8.4", "6.0", "4.0", "", "5.575539", "+22.0145", "Crab Nebula"), false,
         "an unknown type"},
        {dsoLine("NGC 1499", "", "nb", "", "160.0", "40.0", "", "4.011387", "+36.6167", "California Nebula"), true,
         "no magnitude"},
        {dsoLine("Sh2 96", "", "nb", "", "20.0", "10.0", "", "19.478000", "+32.6800", ""), true, "no name"},
        {dsoLine("X 1", "", "oc", "5.0", "", "", "", "24.000000", "+10.0000", ""), false, "24 h"},
        {dsoLine("X 2", "", "oc", "5.0", "", "", "", "1.000000", "+90.0001", ""), false, "beyond the pole"},
        {dsoLine("X 3", "", "oc", "five", "", "", "", "1.000000", "+10.0000", ""), false, "a magnitude not a number"},
        {dsoLine("", "", "oc", "5.0", "", "", "", "1.000000", "+10.0000", ""), false, "no designation"},
        {dsoLine("X 4", "", "oc", "5.0", "", "", "", "", "", "").substr(0, 40), false, "cut short"},
    };
    for (const Case& c : cases) EXPECT_EQ(readDeepSkyLine(c.line, o), c.read) << c.why;
    // A size beyond reason, or a minor axis above the major, is no size; an
    // angle out of range, no angle.
    ASSERT_TRUE(readDeepSkyLine(dsoLine("X 5", "", "gx", "9.0", "999999", "1.0", "400", "1.000000", "+10.0000", ""), o));
    EXPECT_TRUE(std::isnan(o.majorArcmin));
    EXPECT_TRUE(std::isnan(o.positionAngle));
    ASSERT_TRUE(readDeepSkyLine(dsoLine("X 6", "", "gx", "9.0", "5.0", "10.0", "45", "1.000000", "+10.0000", ""), o));
    EXPECT_TRUE(std::isnan(o.majorArcmin));
    EXPECT_EQ(o.positionAngle, 45.0);
    // Names are made safe to show.
    ASSERT_TRUE(readDeepSkyLine(dsoLine("X\x1b[2J", "", "oc", "5.0", "", "", "", "1.000000", "+10.0000", "Bad\x07Name"), o));
    EXPECT_TRUE(isPrintable(o.designation));
    EXPECT_EQ(o.name, "Bad?Name");
}

TEST(DeepSky, TheShippedFilesReadWhole) {
    std::vector<DeepSkyObject> objects;
    MemoryCatalogue bright(sourceFile("DEEPSKY.DAT"));
    MemoryCatalogue more(sourceFile("DEEPSKYMORE.DAT"));
    std::string reason;
    ASSERT_TRUE(readDeepSky(bright, deepSkyFileName, objects, reason));
    const std::size_t withMagnitude = objects.size();
    ASSERT_TRUE(readDeepSky(more, moreDeepSkyFileName, objects, reason));
    // Every line but the header is an object; every Messier object is in the first file, once.
    const auto lines = [](const std::string& text) {
        std::size_t count = 0;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) count += !line.empty() && line[0] != '*';
        return count;
    };
    EXPECT_EQ(withMagnitude, lines(sourceFile("DEEPSKY.DAT")));
    EXPECT_EQ(objects.size(), withMagnitude + lines(sourceFile("DEEPSKYMORE.DAT")));
    std::vector<int> messier(111, 0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const int n = messierNumber(objects[i]);
        if (n > 0 && n <= 110) ++messier[static_cast<std::size_t>(n)];
        if (n > 0) {
            EXPECT_LT(i, withMagnitude) << objects[i].designation;
        }
        if (i < withMagnitude) {
            EXPECT_FALSE(std::isnan(objects[i].magnitude)) << objects[i].designation;
        } else {
            EXPECT_TRUE(std::isnan(objects[i].magnitude) || objects[i].type == DeepSkyType::darkNebula);
        }
    }
    for (int n = 1; n <= 110; ++n) EXPECT_EQ(messier[static_cast<std::size_t>(n)], 1) << "M " << n;
}

TEST(DeepSkyNames, FoundByDesignationOrName) {
    std::vector<DeepSkyObject> objects;
    MemoryCatalogue bright(sourceFile("DEEPSKY.DAT"));
    MemoryCatalogue more(sourceFile("DEEPSKYMORE.DAT"));
    std::string reason;
    ASSERT_TRUE(readDeepSky(bright, deepSkyFileName, objects, reason));
    ASSERT_TRUE(readDeepSky(more, moreDeepSkyFileName, objects, reason));
    struct Case {
        const char* query;
        const char* designation;  // "" for none
    };
    const Case cases[] = {
        {"M31", "M 31"},        {"M 31", "M 31"},         {"m031", "M 31"},       {"NGC 224", "M 31"},
        {"ngc224", "M 31"},     {"Andromeda Galaxy", "M 31"}, {"M 42", "M 42"},   {"Orion Nebula", "M 42"},
        {"Pleiades", "M 45"},   {"NGC 7000", "NGC 7000"}, {"north america nebula", "NGC 7000"},
        {"NGC 5194", "M 51"},   {"Whirlpool", "M 51"},    {"NGC 1499", "NGC 1499"}, {"M 111", ""},
        {"Andromeda Galaxi", ""}, {"", ""},
    };
    for (const Case& c : cases) {
        std::size_t index = 0;
        const bool found = findDeepSkyObject(objects, c.query, index);
        EXPECT_EQ(found, std::string(c.designation) != "") << c.query;
        if (found) {
            EXPECT_EQ(objects[index].designation, c.designation) << c.query;
        }
    }
    // Fields three times the object and at least 5 degrees.
    std::size_t m31 = 0, m57 = 0;
    ASSERT_TRUE(findDeepSkyObject(objects, "M 31", m31));
    ASSERT_TRUE(findDeepSkyObject(objects, "M 57", m57));
    EXPECT_DOUBLE_EQ(deepSkyFieldWidth(objects[m31]), 3 * 190.0 / 60);
    EXPECT_EQ(deepSkyFieldWidth(objects[m57]), leastDeepSkyWidth);
    DeepSkyObject unsized;
    unsized.majorArcmin = std::nan("");
    EXPECT_EQ(deepSkyFieldWidth(unsized), leastDeepSkyWidth);
}

TEST(MilkyWay, LinesOfPoints) {
    const std::string point = base64(123456, 4) + base64(90000, 3);
    struct Case {
        std::string line;
        bool read;
        int level;
        std::size_t points;
    };
    const Case cases[] = {
        {"1 " + point + point, true, 1, 2}, {"5 " + point, true, 5, 1}, {"+ " + point + point + point, true, 0, 3},
        {"1 " + point + "  ", true, 1, 1}, {"1 ", true, 1, 0},         {"6 " + point, false, 0, 0},
        {"0 " + point, false, 0, 0},        {"1" + point, false, 0, 0}, {"1 " + point.substr(1), false, 0, 0},
        {"1 " + base64(360000, 4) + base64(0, 3), false, 0, 0}, {"1 " + base64(0, 4) + base64(180001, 3), false, 0, 0},
        {"* comment", false, 0, 0},         {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        MilkyWayLine line;
        ASSERT_EQ(readMilkyWayLine(c.line, line), c.read) << c.line;
        if (!c.read) continue;
        EXPECT_EQ(line.level, c.level);
        EXPECT_EQ(milkyWayPointCount(line), c.points);
        for (std::size_t i = 0; i < milkyWayPointCount(line); ++i) {
            EXPECT_EQ(milkyWayPoint(line, i).raUnits, 123456);
            EXPECT_EQ(milkyWayPoint(line, i).decUnits, 90000);
        }
    }
    // A continuation with no ring begun before it is left out.
    MemoryCatalogue memory("+ " + point + "\n2 " + point + "\n+ " + point + "\n");
    std::vector<int> levels;
    std::string reason;
    ASSERT_TRUE(forEachMilkyWayLine(memory, milkyWayFileName, [&](const MilkyWayLine& l) { levels.push_back(l.level); },
                                    reason));
    EXPECT_EQ(levels, (std::vector<int>{2, 0}));
}

TEST(Boundaries, TheShippedFilesAndTheirLines) {
    std::vector<FigureLine> boundaries;
    std::vector<LabelPoint> points;
    MemoryCatalogue file(sourceFile("BOUNDARIES.DAT"));
    MemoryCatalogue labels(sourceFile("LABELPOINTS.DAT"));
    std::string reason;
    ASSERT_TRUE(readBoundaries(file, boundaryFileName, boundaries, reason));
    ASSERT_TRUE(readLabelPoints(labels, labelPointFileName, points, reason));
    EXPECT_EQ(boundaries.size(), 257u);
    EXPECT_EQ(points.size(), 89u);  // Serpens in two parts
    // Followed in steps of at most half a degree.
    for (const FigureLine& line : boundaries) {
        EXPECT_EQ(line.abbreviation.size(), 7u) << line.abbreviation;
        for (std::size_t i = 1; i < line.points.size(); ++i) {
            const double dec = line.points[i].decDegrees * M_PI / 180;
            double dRa = std::fabs(line.points[i].raHours - line.points[i - 1].raHours);
            dRa = std::min(dRa, 24 - dRa) * 15 * std::cos(dec);
            const double dDec = std::fabs(line.points[i].decDegrees - line.points[i - 1].decDegrees);
            EXPECT_LT(std::hypot(dRa, dDec), 0.75) << line.abbreviation;
        }
    }
    LabelPoint point;
    ASSERT_TRUE(readLabelPointLine("Ori 1 5.585000 +5.9000 Orion", point));
    EXPECT_EQ(point.abbreviation, "Ori");
    EXPECT_EQ(point.rank, 1);
    EXPECT_EQ(point.name, "Orion");
    for (const char* bad : {"Ori 4 5.5 +5.9 Orion", "Ori 1 24 +5.9 Orion", "Ori 1 5.5 +95 Orion", "Ori 1 5.5 +5.9",
                            "* Ori 1 5.5 +5.9 Orion", "Ori x 5.5 +5.9 Orion"})
        EXPECT_FALSE(readLabelPointLine(bad, point)) << bad;
}

// Each reader given files no data tool wrote: a huge one, random bytes, one
// whose read fails part-way, names full of control characters. Nothing it
// keeps is out of range or unsafe to show, and a failed read is told.
TEST(SkyData, HostileFilesAreReadSafely) {
    std::mt19937 random(28);
    std::string binary(1 << 20, '\0');
    for (char& c : binary) c = static_cast<char>(random());
    std::string huge;
    while (huge.size() < (8u << 20)) huge += faintLine(random() % 3600000, random() % 1800001, 700, 50, random() % 100000) + "\n";
    const std::string controls = faintLine(1, 1, 500, 0, 1, "\x1b]0;title\x07") + "\r\n" +
                                 dsoLine("M 1", "NGC\x1b 1952", "nb", "8.4", "6.0", "4.0", "", "5.575539", "+22.0145", "\x9b""31m") + "\r\n" +
                                 "1 " + base64(1, 4) + base64(1, 3) + "\r\nOri\x1b 1 5.5 +5.9 \x1b[31mOrion\r\n";
    struct Input {
        const char* what;
        std::string bytes;
        std::size_t failAt;
    };
    const Input inputs[] = {
        {"random bytes", binary, std::string::npos},
        {"eight MiB of stars", huge, std::string::npos},
        {"cut short", huge.substr(0, 100000), 50000},
        {"control characters", controls, std::string::npos},
    };
    for (const Input& input : inputs) {
        const bool failing = input.failAt != std::string::npos;
        const auto memory = [&] {
            auto file = std::make_unique<MemoryCatalogue>(input.bytes);
            file->failAt = input.failAt;
            file->chunk = 1000;
            return file;
        };
        std::string reason;
        {
            auto file = memory();
            long count = 0;
            const bool read = forEachFaintStar(*file, faintStarFileName, 8.0, [&](const FaintStar& s) {
                ++count;
                EXPECT_TRUE(s.raUnits >= 0 && s.raUnits < faintRaUnitsLimit && s.decUnits >= 0 && s.decUnits <= faintDecUnitsLimit);
                EXPECT_TRUE(isPrintable(printableName(s.name)));
            }, reason);
            EXPECT_EQ(read, !failing) << input.what;
            EXPECT_LE(count, faintStarCapacity);
            EXPECT_EQ(file->openCalls, file->closeCalls);
        }
        {
            auto file = memory();
            std::vector<DeepSkyObject> objects;
            EXPECT_EQ(readDeepSky(*file, deepSkyFileName, objects, reason), !failing) << input.what;
            EXPECT_LE(objects.size(), deepSkyCapacity);
            for (const DeepSkyObject& o : objects) {
                EXPECT_TRUE(isPrintable(o.designation) && isPrintable(o.otherDesignation) && isPrintable(o.name) &&
                            isPrintable(o.alias));
                EXPECT_TRUE(o.raHours >= 0 && o.raHours < 24 && std::fabs(o.decDegrees) <= 90);
            }
        }
        {
            auto file = memory();
            long points = 0;
            EXPECT_EQ(forEachMilkyWayLine(*file, milkyWayFileName, [&](const MilkyWayLine& l) {
                          for (std::size_t i = 0; i < milkyWayPointCount(l); ++i) {
                              const MilkyWayPoint p = milkyWayPoint(l, i);
                              EXPECT_TRUE(p.raUnits >= 0 && p.raUnits < milkyWayRaUnitsLimit && p.decUnits >= 0 &&
                                          p.decUnits <= milkyWayDecUnitsLimit);
                              ++points;
                          }
                      }, reason), !failing) << input.what;
        }
        {
            auto file = memory();
            std::vector<FigureLine> boundaries;
            EXPECT_EQ(readBoundaries(*file, boundaryFileName, boundaries, reason), !failing) << input.what;
            auto labels = memory();
            std::vector<LabelPoint> points;
            EXPECT_EQ(readLabelPoints(*labels, labelPointFileName, points, reason), !failing) << input.what;
            for (const LabelPoint& p : points) EXPECT_TRUE(isPrintable(p.name) && isPrintable(p.abbreviation));
        }
    }
}
