// Names of what a map can be centred on: the stars' names in the catalogue,
// the constellations' file, the lookup and the suggestions for a name that
// matched nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "catalogue/loadCatalogue.h"
#include "catalogue/starLine.h"
#include "ephemeris/units.h"
#include "tests/MemoryCatalogue.h"
#include "names/closestNames.h"
#include "names/constellations.h"
#include "names/dataLines.h"
#include "names/designations.h"
#include "names/skyNames.h"
#include "names/starNames.h"
#include "platform/files/diskCatalogue.h"

namespace {
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Every line cut to the columns the loader reads.
std::string withoutNames(const std::string& text) {
    std::string cut;
    std::size_t column = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n') column = 0;
        else if (++column > readColumns) continue;
        cut.push_back(c);
    }
    return cut;
}

std::unique_ptr<BodyTable> loaded(const std::string& bytes) {
    MemoryCatalogue file;
    file.bytes = bytes;
    auto bodies = std::make_unique<BodyTable>();
    loadCatalogue(*bodies, "NOCTA.DAT", file);
    return bodies;
}

// The bundled data, read once.
const SkyNames& bundled() {
    static const SkyNames names = [] {
        SkyNames n;
        std::string reason;
        auto file = makeDataFile({NOCTA_SOURCE_DIR});
        EXPECT_TRUE(readStarNames(*file, "NOCTA.DAT", n.stars, reason)) << reason;
        EXPECT_TRUE(readConstellations(*file, constellationFileName, n.constellations, reason)) << reason;
        return n;
    }();
    return names;
}
}  // namespace

TEST(StarNames, NamesAfterTheReadColumns) {
    const struct {
        const char* line;
        const char* designation;
        const char* hip;
        const char* properName;
    } cases[] = {
        {"alf Ori05552+0724  0.5  1.50  HIP 27989 Betelgeuse", "alf Ori", "HIP 27989", "Betelgeuse"},
        {"eps Ori05362-0112  1.7 -0.18  HIP 26311 Alnilam  ", "eps Ori", "HIP 26311", "Alnilam"},
        {"alf Cen14396-6050 -0.0  0.71  HIP 71683 Rigil Kentaurus", "alf Cen", "HIP 71683", "Rigil Kentaurus"},
        {"29 Psc 00018-0302  5.1 -0.13  HIP 145", "29 Psc", "HIP 145", ""},
        {"H12345 00018-0302  5.1 -0.13", "H12345", "", ""},
        {"bet Ori05145-0812  0.1 -0.03", "bet Ori", "", ""},
        {"bet Ori05145-0812  0.1 -0.03  Rigel", "bet Ori", "", ""},  // a name only after a HIP number
        {"       05145-0812  0.1 -0.03  HIP 9 X", "", "HIP 9", "X"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        NamedStar star;
        readStarLineNames(c.line, star);
        EXPECT_EQ(star.designation, c.designation) << c.line;
        EXPECT_EQ(star.hip, c.hip) << c.line;
        EXPECT_EQ(star.properName, c.properName) << c.line;
    }
}

// Names from a catalogue of anywhere reach the terminal (the list, the last
// row, the window's title, messages): no control character gets through, and
// printable UTF-8 does.
TEST(StarNames, OnlyPrintableCharactersInNames) {
    const struct {
        std::string text;
        const char* printable;
    } cases[] = {
        {"Betelgeuse", "Betelgeuse"},
        {"Evil\x1b[31mRED\x1b]0;TITLE\x07", "Evil?[31mRED?]0;TITLE?"},
        {"a\tb\rc\nd\x7f", "a b?c?d?"},
        {"CSI \xc2\x9b" "31m and \x9b", "CSI ??31m and ?"},      // C1 control, encoded and raw
        {"Bo\xc3\xb6tes \xc2\xa0\xe2\x98\x85 \xf0\x9f\x94\xad", "Bo\xc3\xb6tes \xc2\xa0\xe2\x98\x85 \xf0\x9f\x94\xad"},
        {"over\xc0\xaflong \xe0\x80\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "over??long ??? ??? ????"},
        {"cut \xe2\x98", "cut ??"},
        {std::string("nul\0byte", 8), "nul?byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(printableName(c.text), c.printable) << c.text;

    NamedStar star;
    readStarLineNames("alf Evl05552+0724  0.5  1.50  HIP 1 Evil\x1b[2J\x9b", star);
    EXPECT_EQ(star.properName, "Evil?[2J?");
    readStarLineNames("\x1b[2J   05552+0724  0.5  1.50  HIP 1 X", star);
    EXPECT_EQ(star.designation, "?[2J");
    Constellation constellation;
    ASSERT_TRUE(readConstellationLine("O\x1bi  5.57  +6.0  44 Ori\x1b]0;x\x07on", constellation));
    EXPECT_EQ(constellation.abbreviation, "O?i");
    EXPECT_EQ(constellation.name, "Ori?]0;x?on");
}

// The names reader numbers the stars as the loader does: comments skipped, a
// blank line a star, every line end, Ctrl-Z ending the data; and its values
// are the loader's.
TEST(StarNames, SameSlotsAndValuesAsTheLoader) {
    const std::string text =
        "* a comment\r\n"
        "alf Ori05552+0724  0.5  1.50  HIP 27989 Betelgeuse\n"
        "\r"
        "bet Ori05145-0812  0.1 -0.03  HIP 24436 Rigel\r\n"
        "* another\n"
        "gam Ori05251+0621  1.6 -0.22  HIP 25336 Bellatrix"
        "\x1a"
        "del Ori05320-0018  2.2 -0.22  HIP 25930 Mintaka\r\n";
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        MemoryCatalogue file;
        file.bytes = text;
        file.chunk = chunk;
        std::vector<NamedStar> stars;
        std::string reason;
        ASSERT_TRUE(readStarNames(file, "NOCTA.DAT", stars, reason));
        ASSERT_EQ(stars.size(), 4u) << chunk;
        EXPECT_EQ(file.closeCalls, 1);
        const auto bodies = loaded(text);
        EXPECT_EQ(bodies->lastSlot, firstStarSlot + 3);
        const char* names[] = {"Betelgeuse", "", "Rigel", "Bellatrix"};
        for (std::size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(stars[i].slot, firstStarSlot + static_cast<int>(i));
            EXPECT_EQ(stars[i].properName, names[i]);
            EXPECT_EQ(stars[i].raHours * units::hoursToRadians, bodies->ra[stars[i].slot]);
            EXPECT_EQ(stars[i].decDegrees * units::degreesToRadians, bodies->dec[stars[i].slot]);
            EXPECT_EQ(stars[i].magnitude, bodies->magnitude[stars[i].slot]);
        }
    }
}

// The data files' lines, however the reads cut them: the same lines as a
// reading of one byte at a time by the rules (CR LF, LF and CR end a line, a
// Ctrl-Z ends the data, a last line without an end counts, a line keeps its
// first dataLineColumns characters).
TEST(DataLines, SplitAsByteByByteWhateverTheReads) {
    const auto byteByByte = [](std::string_view text) {
        std::vector<std::string> lines;
        std::string line;
        bool afterCr = false, pending = false;
        for (const char c : text) {
            if (c == '\x1a') break;
            const bool lfOfCrLf = c == '\n' && afterCr;
            afterCr = c == '\r';
            if (lfOfCrLf) continue;
            if (c == '\r' || c == '\n') {
                lines.push_back(line);
                line.clear();
                pending = false;
            } else {
                pending = true;
                if (line.size() < dataLineColumns) line.push_back(c);
            }
        }
        if (pending) lines.push_back(line);
        return lines;
    };
    const std::string texts[] = {
        "one\r\ntwo\nthree\rfour",
        "\r\n\r\n\n\r\r\n",
        "a\r\r\nb\n\rc\x1a" "d\r\n",
        "\x1a" "after the end\n",
        std::string(dataLineColumns + 700, 'x') + "\r\n" + std::string(dataLineColumns - 1, 'y') + "z" + "w\nshort",
        std::string(3 * 4096 + 5, 'q') + "\r",
        "",
    };
    for (const std::string& text : texts) {
        const std::vector<std::string> expected = byteByByte(text);
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4095}, std::size_t{100000}}) {
            MemoryCatalogue file(text);
            file.chunk = chunk;
            std::vector<std::string> lines;
            std::string reason;
            ASSERT_TRUE(readDataLines(file, "X.DAT", [&](std::string_view line) { lines.emplace_back(line); }, reason));
            EXPECT_EQ(lines, expected) << text.substr(0, 40) << " in reads of " << chunk;
            EXPECT_EQ(file.closeCalls, 1);
        }
    }
}

TEST(StarNames, UnreadableFilesSayWhy) {
    MemoryCatalogue missing;
    missing.opens = false;
    std::vector<NamedStar> stars;
    std::string reason;
    EXPECT_FALSE(readStarNames(missing, "NOCTA.DAT", stars, reason));
    EXPECT_EQ(reason, "NOCTA.DAT: No such file or directory");

    MemoryCatalogue failing;
    failing.bytes = "alf Ori05552+0724  0.5  1.50  HIP 27989 Betelgeuse\r\n";
    failing.failAt = 10;
    EXPECT_FALSE(readStarNames(failing, "NOCTA.DAT", stars, reason));
    EXPECT_EQ(reason, "NOCTA.DAT: Input/output error");
    EXPECT_EQ(failing.closeCalls, 1);
}

// The names added to the bundled catalogue leave what the loader reads as it
// was: the same 1991 stars, the same values, as the file cut to its columns.
TEST(StarNames, BundledCatalogueLoadsAsWithoutItsNames) {
    const std::string text = readWhole(std::string(NOCTA_SOURCE_DIR) + "/NOCTA.DAT");
    const auto withNames = loaded(text);
    const auto without = loaded(withoutNames(text));
    ASSERT_EQ(withNames->lastSlot, highestSlot);
    ASSERT_EQ(without->lastSlot, highestSlot);
    for (int slot = firstStarSlot; slot <= highestSlot; ++slot) {
        ASSERT_EQ(withNames->ra[slot], without->ra[slot]) << slot;
        ASSERT_EQ(withNames->dec[slot], without->dec[slot]) << slot;
        ASSERT_EQ(withNames->magnitude[slot], without->magnitude[slot]) << slot;
        ASSERT_EQ(withNames->colour[slot], without->colour[slot]) << slot;
    }

    const SkyNames& names = bundled();
    ASSERT_EQ(names.stars.size(), 1991u);
    std::size_t named = 0;
    for (const NamedStar& star : names.stars) {
        EXPECT_EQ(star.raHours * units::hoursToRadians, withNames->ra[star.slot]);
        EXPECT_FALSE(star.designation.empty());
        EXPECT_EQ(star.hip.rfind("HIP ", 0), 0u);
        if (!star.properName.empty()) ++named;
    }
    EXPECT_GT(named, 400u);
}

TEST(Constellations, Lines) {
    Constellation c;
    ASSERT_TRUE(readConstellationLine("Ori  5.57  +6.0  44 Orion", c));
    EXPECT_EQ(c.abbreviation, "Ori");
    EXPECT_EQ(c.name, "Orion");
    EXPECT_EQ(c.raHours, 5.57);
    EXPECT_EQ(c.decDegrees, 6.0);
    EXPECT_EQ(c.widthDegrees, 44.0);
    ASSERT_TRUE(readConstellationLine("UMa 11.31 +50.7  66 Ursa Major  ", c));
    EXPECT_EQ(c.name, "Ursa Major");
    for (const char* bad : {"* Ori  5.57  +6.0  44 Orion", "", "Ori  5.57  +6.0  44", "Ori 24.00 +6.0 44 Orion",
                            "Ori 5.57 +91.0 44 Orion", "Ori 5.57 +6.0 0 Orion", "Ori 5.57 +6.0 361 Orion",
                            "Ori five +6.0 44 Orion", "Ori 5.57"}) {
        EXPECT_FALSE(readConstellationLine(bad, c)) << bad;
    }
}

// The bundled file: all 88, each once, and each field holds the figure of its
// constellation's stars.
TEST(Constellations, BundledFileHoldsAllEightyEight) {
    const SkyNames& names = bundled();
    ASSERT_EQ(names.constellations.size(), 88u);
    std::set<std::string> abbreviations, keys;
    for (const Constellation& c : names.constellations) {
        abbreviations.insert(c.abbreviation);
        keys.insert(nameKey(c.name));
        EXPECT_GT(c.widthDegrees, 5.0) << c.name;
        EXPECT_LE(c.widthDegrees, 120.0) << c.name;
    }
    EXPECT_EQ(abbreviations.size(), 88u);
    EXPECT_EQ(keys.size(), 88u);
}

TEST(SkyNames, FindsBodiesConstellationsAndStars) {
    const SkyNames& names = bundled();
    const struct {
        const char* query;
        SkyObjectKind kind;
        const char* name;
    } cases[] = {
        {"Jupiter", SkyObjectKind::body, "Jupiter"},
        {"moon", SkyObjectKind::body, "Moon"},
        {"SUN", SkyObjectKind::body, "Sun"},
        {"Pluto", SkyObjectKind::body, "Pluto"},
        {"Orion", SkyObjectKind::constellation, "Orion"},
        {"Ori", SkyObjectKind::constellation, "Orion"},
        {"ORI", SkyObjectKind::constellation, "Orion"},
        {"ursa major", SkyObjectKind::constellation, "Ursa Major"},
        {"UrsaMajor", SkyObjectKind::constellation, "Ursa Major"},
        {"UMa", SkyObjectKind::constellation, "Ursa Major"},
        {"Bootes", SkyObjectKind::constellation, "Bootes"},
        {"Serpens", SkyObjectKind::constellation, "Serpens"},
        {"Men", SkyObjectKind::constellation, "Mensa"},  // before the star called Men
        {"Betelgeuse", SkyObjectKind::star, "Betelgeuse"},
        {"  betel geuse ", SkyObjectKind::star, "Betelgeuse"},
        {"Rigil Kentaurus", SkyObjectKind::star, "Rigil Kentaurus"},
        {"alf Ori", SkyObjectKind::star, "alf Ori"},
        {"alfOri", SkyObjectKind::star, "alf Ori"},
        {"alpha Ori", SkyObjectKind::star, "alf Ori"},
        {"Alpha ori", SkyObjectKind::star, "alf Ori"},
        {"HIP 27989", SkyObjectKind::star, "alf Ori"},
        {"Alphard", SkyObjectKind::star, "Alphard"},  // not "alf" + "rd"
    };
    for (const auto& c : cases) {
        SkyObject found;
        ASSERT_TRUE(findSkyObject(names, c.query, found)) << c.query;
        EXPECT_EQ(found.kind, c.kind) << c.query;
        EXPECT_EQ(found.name, c.name) << c.query;
    }
    SkyObject betelgeuse, alpha;
    ASSERT_TRUE(findSkyObject(names, "Betelgeuse", betelgeuse));
    ASSERT_TRUE(findSkyObject(names, "alf Ori", alpha));
    EXPECT_EQ(betelgeuse.index, alpha.index);
    const NamedStar& star = names.stars[betelgeuse.index];
    EXPECT_EQ(star.raHours, 5 + 55.2 / 60);
    EXPECT_EQ(star.decDegrees, 7 + 24.0 / 60);

    SkyObject jupiter;
    ASSERT_TRUE(findSkyObject(names, "Jupiter", jupiter));
    EXPECT_EQ(jupiter.bodySlot, 4);
    EXPECT_STREQ(bodyName(9), "Moon");
    EXPECT_EQ(bodyName(10), nullptr);

    for (const char* unknown : {"Betelguese", "", "   ", "Vulcan", "alpha", "Bételgeuse", "Orion Nebula"}) {
        SkyObject none;
        EXPECT_FALSE(findSkyObject(names, unknown, none)) << unknown;
    }
}

// A name several stars share finds the brightest of them.
TEST(SkyNames, SharedNameFindsTheBrightest) {
    SkyNames names;
    for (const char* line : {"1 Gem  06149+2231  3.3  1.60  HIP 29655 Propus", "eta Gem06149+2230  3.1  1.60  HIP 29655 Propus",
                             "iot Gem07259+2747  3.8  1.03  HIP 36046 Propus"}) {
        NamedStar star;
        readStarLineNames(line, star);
        star.magnitude = parseStarLine(std::string_view(line).substr(0, readColumns)).magnitude;
        names.stars.push_back(star);
    }
    SkyObject found;
    ASSERT_TRUE(findSkyObject(names, "propus", found));
    EXPECT_EQ(found.index, 1u);
}

// Designations as people paste them: the constellation in the genitive, a
// Greek letter spelt out, numbers with leading zeros, and a double star by
// the name of its system, which finds the brightest component.
TEST(SkyNames, DesignationsAsPasted) {
    const SkyNames& names = bundled();
    const struct {
        const char* query;
        const char* designation;  // of the star found
    } cases[] = {
        {"HIP 027989", "alf Ori"},         {"HIP 0677", "alf And"},        {"hip00677", "alf And"},
        {"Alpha Orionis", "alf Ori"},      {"alf Orionis", "alf Ori"},     {"Alpha Andromedae", "alf And"},
        {"alf Cen", "alf1Cen"},            {"Alpha Centauri", "alf1Cen"},  {"alpha cen", "alf1Cen"},
        {"alf2 Cen", "alf2Cen"},           {"Alpha1 Centauri", "alf1Cen"}, {"alpha2 centauri", "alf2Cen"},
        {"alf Cap", "alf2Cap"},            // alf2 is the brighter
        {"xi Sgr", "xi2 Sgr"},             {"bet Cyg", "bet1Cyg"},         {"Beta Cygni", "bet1Cyg"},
        {"omi Cen", "omi1Cen"},            // of equals, the first
        {"z Car", "z Car"},                // a star of that designation, not z2 Car
        {"Zeta Ursae Majoris", "zet UMa"}, {"alf Canum Venaticorum", "alf2CVn"},
        {"Alpha Trianguli Australis", "alf TrA"}, {"alf Trianguli", "alf Tri"},
    };
    for (const auto& c : cases) {
        SkyObject found;
        ASSERT_TRUE(findSkyObject(names, c.query, found)) << c.query;
        ASSERT_EQ(found.kind, SkyObjectKind::star) << c.query;
        EXPECT_EQ(names.stars[found.index].designation, c.designation) << c.query;
    }
    SkyObject rigil, system;
    ASSERT_TRUE(findSkyObject(names, "Rigil Kentaurus", rigil));
    ASSERT_TRUE(findSkyObject(names, "alf Cen", system));
    EXPECT_EQ(rigil.index, system.index);

    // Still nothing: a genitive or a letter alone, a number with no
    // constellation, a component that is not in the catalogue.
    for (const char* unknown : {"Centauri", "Tauri", "alf", "H", "HIP 0", "HIP 000", "alf3 Cen", "alf Centaurus"}) {
        SkyObject none;
        EXPECT_FALSE(findSkyObject(names, unknown, none)) << unknown;
    }
}

// The genitives name the 88 constellations of the data file, each once.
TEST(SkyNames, GenitivesOfEveryConstellation) {
    std::set<std::string> bundledAbbreviations, abbreviations, genitives;
    for (const Constellation& c : bundled().constellations) bundledAbbreviations.insert(c.abbreviation);
    for (const ConstellationGenitive& c : constellationGenitives) {
        abbreviations.insert(c.abbreviation);
        genitives.insert(nameKey(c.genitive));
    }
    EXPECT_EQ(abbreviations, bundledAbbreviations);
    EXPECT_EQ(genitives.size(), 88u);

    const struct {
        const char* key;
        const char* abbreviated;
    } cases[] = {
        {"alfcentauri", "alfcen"},  {"alfleonisminoris", "alflmi"}, {"alfleonis", "alfleo"},
        {"61cygni", "61cyg"},       {"alftrianguliaustralis", "alftra"}, {"centauri", ""},
        {"alfcen", ""},             {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(genitiveAbbreviated(c.key), c.abbreviated) << c.key;
    // Every genitive, of one word or two, after a letter.
    for (const ConstellationGenitive& c : constellationGenitives)
        EXPECT_EQ(genitiveAbbreviated("alf" + nameKey(c.genitive)), "alf" + nameKey(c.abbreviation)) << c.genitive;

    for (const auto& [key, stripped] : {std::pair{"hip027989", "hip27989"}, std::pair{"hip0", "hip0"},
                                        std::pair{"hip000", "hip0"}, std::pair{"007a0070", "7a70"},
                                        std::pair{"alf1cen", "alf1cen"}, std::pair{"h100", "h100"}}) {
        EXPECT_EQ(withoutLeadingZeros(key), stripped) << key;
    }
    for (const auto& [designation, query, component] :
         {std::tuple{"alf1cen", "alfcen", true}, std::tuple{"xi2sgr", "xisgr", true}, std::tuple{"bet12tuc", "bettuc", true},
          std::tuple{"alfcen", "alfcen", false}, std::tuple{"alf123cen", "alfcen", false},
          std::tuple{"h12345", "h", false}, std::tuple{"44uma", "uma", false}, std::tuple{"alf1cen", "alfcru", false},
          std::tuple{"alf1cen", "bet1cen", false}}) {
        EXPECT_EQ(isComponentOf(designation, query), component) << designation << " " << query;
    }
}

TEST(ClosestNames, EditDistance) {
    const struct {
        const char* a;
        const char* b;
        std::size_t distance;
    } cases[] = {
        {"", "", 0},          {"abc", "abc", 0},           {"", "abc", 3},          {"betelguese", "betelgeuse", 1},
        {"orin", "orion", 1}, {"jupitor", "jupiter", 1},   {"centre", "center", 1}, {"abc", "cab", 2},
        {"kitten", "sitting", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
        EXPECT_EQ(editDistance(c.b, c.a), c.distance) << c.b << " " << c.a;
    }
}

TEST(ClosestNames, Suggestions) {
    const SkyNames& names = bundled();
    const struct {
        const char* query;
        const char* suggested;
    } cases[] = {
        {"Betelguese", "Betelgeuse"},
        {"Jupitor", "Jupiter"},
        {"Orin", "Orion"},
        {"Ursa Majr", "Ursa Major"},
        {"Andromedae", "Andromeda"},
        {"Rigil Kent", "Rigil Kentaurus"},  // the start of a name
        {"xyzzy plugh", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joinedAlternatives(suggestSkyNames(names, c.query)), c.suggested) << c.query;
    }
    // A query far longer than any name gets no suggestion (and no long search).
    EXPECT_TRUE(suggestSkyNames(names, std::string(100000, 'B')).empty());
    EXPECT_EQ(joinedAlternatives(closestNames(std::string(64, 'a'), {std::string(63, 'a')})), std::string(63, 'a'));
    EXPECT_TRUE(closestNames(std::string(65, 'a'), {std::string(64, 'a')}).empty());
    EXPECT_EQ(joinedAlternatives({"a"}), "a");
    EXPECT_EQ(joinedAlternatives({"a", "b"}), "a or b");
    EXPECT_EQ(joinedAlternatives({"a", "b", "c"}), "a, b or c");
    EXPECT_EQ(joinedAlternatives(closestNames("--nosund", {"--no-sound", "--no-frame", "--no-beep", "--frame"})),
              "--no-sound");
    EXPECT_EQ(joinedAlternatives(closestNames("--beeps", {"--no-sound", "--no-frame", "--no-beep", "--beep"})),
              "--beep");

    const std::vector<std::string> all = allSkyNames(names);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
    for (const char* name : {"Sun", "Moon", "Orion", "Ori", "Betelgeuse", "alf Ori"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
    }
}
