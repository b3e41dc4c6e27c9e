// The star catalogue: the fields of a star line, the colour class, and the
// loader's line rules, messages, tone and capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/colourClass.h"
#include "catalogue/loadCatalogue.h"
#include "driver/loadStars.h"
#include "catalogue/starLine.h"
#include "ephemeris/decimal.h"
#include "tests/MemoryCatalogue.h"
#include "tests/colourBands.h"
#include "tests/ScriptedConsole.h"

using namespace std::string_literals;

namespace {
struct Loaded {
    std::unique_ptr<BodyTable> bodies = std::make_unique<BodyTable>();
    ScriptedConsole console;
};

std::unique_ptr<Loaded> load(MemoryCatalogue& file) {
    auto loaded = std::make_unique<Loaded>();
    loadStars(*loaded->bodies, "NOCTA.DAT", file, loaded->console);
    return loaded;
}

std::unique_ptr<Loaded> load(const std::string& content, std::size_t chunk = 4096) {
    MemoryCatalogue file(content);
    file.chunk = chunk;
    return load(file);
}

int starCount(const Loaded& loaded) { return loaded.bodies->lastSlot - firstStarSlot + 1; }

std::string transcriptFor(const std::string& middle) {
    return "\n\nLoading Star Data into Memory.\n" + middle + "\n";
}

// Sirius, Betelgeuse and Rigel as the bundled catalogue writes them.
const char* const threeStars[] = {
    "alf CMa06451-1643 -1.4  0.00",
    "alf Ori05552+0724  0.5  1.85",
    "bet Ori05145-0812  0.1 -0.03",
};

std::string joined(const char* const (&lines)[3], const std::string& lineEnd) {
    std::string text;
    for (const char* line : lines) text += line + lineEnd;
    return text;
}

void expectSameStars(const BodyTable& a, const BodyTable& b) {
    ASSERT_EQ(a.lastSlot, b.lastSlot);
    for (int slot = firstStarSlot; slot <= a.lastSlot; ++slot) {
        EXPECT_EQ(a.ra[slot], b.ra[slot]) << slot;
        EXPECT_EQ(a.dec[slot], b.dec[slot]) << slot;
        EXPECT_EQ(a.magnitude[slot], b.magnitude[slot]) << slot;
        EXPECT_EQ(a.colour[slot], b.colour[slot]) << slot;
    }
}
}  // namespace

// Columns:            1234567890123456789012345678
struct LineCase {
    std::string_view line;
    double raHours, decDegrees, magnitude, colourIndex;
    int colour;
};
const LineCase lineCases[] = {
    {"alf CMa06451-1643 -1.4  0.00", 6 + 45.1 / 60, -(16 + 43.0 / 60), -1.4, 0.0, 2},
    {"", 0, 0, 0, 0, 2},
    {"xxxxxxx05123", 5.205, 0, 0, 0, 2},
    {"xxxxxxx00000-0530", 0, -5.5, 0, 0, 2},
    {"xxxxxxx00000+0530", 0, 5.5, 0, 0, 2},
    {"xxxxxxx00000x0530", 0, 5.5, 0, 0, 2},      // any other sign character is north
    {"xxxxxxx5 000+0000", 0, 0, 0, 0, 2},       // a trailing blank spoils the field
    {"xxxxxxx0600x-0000", 6, 0, 0, 0, 2},       // so does any other character
    {"xxxxxxx 6 12+ 5 6", 6.02, 5.1, 0, 0, 2},  // leading blanks are skipped
    {"xxxxxxx00000+0000  1.4", 0, 0, 1.4, 0, 2},
    {"xxxxxxx00000+0000 10.5", 0, 0, 0.5, 0, 2},  // column 19 is not a minus: 0.5
    {"xxxxxxx00000+0000 -1E1", 0, 0, -10, 0, 2},
    {"xxxxxxx00000+0000 -1", 0, 0, -1, 0, 2},  // the line ends inside the field
    {"xxxxxxx00000-", 0, -0.0, 0, 0, 2},
    {"xxxxxxx00000+0000  0.0 -0.25", 0, 0, 0, -0.25, 1},
    {"xxxxxxx00000+0000  0.0 x1.55", 0, 0, 0, 1.55, 6},  // column 24 ignored
    {"xxxxxxx00000+0000  0.0 11.55", 0, 0, 0, 1.55, 6},
    {"xxxxxxx00000+0000  0.0  1.5", 0, 0, 0, 1.5, 6},
    {"alf CMa06451-1643 -1.4  0.00zz", 6 + 45.1 / 60, -(16 + 43.0 / 60), -1.4, 0.0, 2},
    {"xxxxxxx99999-9999 -9.9 -9.99", 99 + 999 / 600.0, -(99 + 99 / 60.0), -9.9, -9.99, 6},  // no range checks
};

TEST(CatalogueLine, FieldsAndColourClass) {
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(std::string(c.line));
        const StarLine star = parseStarLine(c.line);
        EXPECT_DOUBLE_EQ(star.raHours, c.raHours);
        EXPECT_DOUBLE_EQ(star.decDegrees, c.decDegrees);
        EXPECT_DOUBLE_EQ(star.magnitude, c.magnitude);
        EXPECT_DOUBLE_EQ(star.colourIndex, c.colourIndex);
        EXPECT_EQ(colourClass(star.colourIndex), c.colour);
        EXPECT_FALSE(isCommentLine(c.line));
    }
}

TEST(CatalogueLine, NulBytesAndCommentMark) {
    std::string withNul = "alf CMa06451-1643 -1.4  0.00";
    for (std::size_t column : {9, 14, 22}) withNul[column - 1] = '\0';
    const StarLine star = parseStarLine(withNul);
    EXPECT_DOUBLE_EQ(star.raHours, 45.1 / 60);  // the hours field is spoilt
    EXPECT_DOUBLE_EQ(star.decDegrees, -43.0 / 60);
    EXPECT_EQ(star.magnitude, 0.0);
    EXPECT_TRUE(isCommentLine("*"));
    EXPECT_TRUE(isCommentLine("*xxxxxx06451-1643 -1.4  0.00"));
    EXPECT_FALSE(isCommentLine(" *"));
}

// Every boundary of the colour table, typed into columns 24 to 28 as a
// catalogue would hold them.
TEST(CatalogueLine, ColourBoundariesAsTyped) {
    const struct {
        const char* typed;
        int colour;
    } cases[] = {
        {"-2.10", 6}, {"-2.09", 1}, {"-0.20", 1}, {"-0.19", 2}, {"-0.00", 2}, {" 0.00", 2}, {" 0.30", 2},
        {" 0.31", 3}, {" 0.60", 3}, {" 0.61", 4}, {" 1.09", 4}, {" 1.10", 5}, {" 1.49", 5}, {" 1.50", 6},
        {" 9.99", 6}, {"-9.99", 6}, {" 0.3 ", 2},  // a trailing blank reads as 0
    };
    for (const auto& c : cases) {
        const std::string line = "xxxxxxx00000+0000  0.0 "s + c.typed;
        EXPECT_EQ(colourClass(parseStarLine(line).colourIndex), c.colour) << c.typed;
    }
}

namespace {
// Ten times x truncated toward zero, worked out in integers from the exact
// binary value of x (|x| below 1e6).
long long exactTenfoldTruncated(double x) {
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    const long long mantissa = static_cast<long long>(std::ldexp(fraction, 53));  // x = mantissa * 2^(exponent-53)
    const int shift = 53 - exponent;
    const __int128 tenfold = static_cast<__int128>(mantissa) * 10;
    const __int128 magnitude = (tenfold < 0 ? -tenfold : tenfold) >> shift;
    return static_cast<long long>(tenfold < 0 ? -magnitude : magnitude);
}

}  // namespace

// The class follows the exact product, not the rounded one: at every typed
// value of three decimals from -3 to 3 it agrees with integer arithmetic.
TEST(ColourClass, FollowsTheExactTenfoldValue) {
    int roundedProductDisagrees = 0;
    for (int thousandths = -3000; thousandths <= 3000; ++thousandths) {
        char typed[16];
        std::snprintf(typed, sizeof typed, "%.3f", thousandths / 1000.0);
        double value = 0;
        ASSERT_TRUE(parseDecimal(typed, value));
        ASSERT_EQ(colourClass(value), colourClassOfTenfold(exactTenfoldTruncated(value))) << typed;
        if (colourClassOfTenfold(static_cast<long long>(std::trunc(10.0 * value))) != colourClass(value)) ++roundedProductDisagrees;
    }
    EXPECT_GT(roundedProductDisagrees, 0) << "the sweep should include values where the rounded product misleads";
    EXPECT_EQ(colourClass(0.3), 2);
    EXPECT_EQ(colourClass(-0.2), 1);
}

TEST(ColourClass, ValuesFarOutsideTheTable) {
    for (double value : {1e308, -1e308, 1e20, -1e20, HUGE_VAL, -HUGE_VAL, std::nan(""), 1e-320, -1e-320})
        EXPECT_EQ(colourClass(value), std::isfinite(value) && std::fabs(value) < 1 ? 2 : 6) << value;
}

TEST(LoadCatalogue, StoresStarsReportsCountAndSoundsOneTone) {
    MemoryCatalogue file("* three bright stars\r\n" + joined(threeStars, "\r\n"));
    const auto loaded = load(file);
    EXPECT_EQ(loaded->console.transcript, transcriptFor("Data for 3 stars loaded.\n"));
    using Tone = ScriptedConsole::ToneEvent;
    const std::vector<Tone> tone = {{Tone::on, 660}, {Tone::pause, 200}, {Tone::off, 0}, {Tone::pause, 200}};
    EXPECT_EQ(loaded->console.toneEvents, tone);
    EXPECT_EQ(file.closeCalls, 1);

    const BodyTable& b = *loaded->bodies;
    EXPECT_EQ(b.lastSlot, 12);
    EXPECT_DOUBLE_EQ(b.ra[10], (6 + 45.1 / 60) * 0.261845);
    EXPECT_DOUBLE_EQ(b.dec[10], -(16 + 43.0 / 60) * 0.0174532925199433);
    EXPECT_DOUBLE_EQ(b.magnitude[10], -1.4);
    EXPECT_EQ(b.colour[10], 2);
    EXPECT_EQ(b.colour[11], 6);  // Betelgeuse
    EXPECT_DOUBLE_EQ(b.dec[11], (7 + 24.0 / 60) * 0.0174532925199433);
    EXPECT_EQ(b.colour[12], 2);  // Rigel
    EXPECT_DOUBLE_EQ(b.magnitude[12], 0.1);
}

// A bare LF ends a line as CR LF and a bare CR do, so a catalogue saved on any
// system loads the same, however its bytes arrive.
TEST(LoadCatalogue, LineEndsCrLfLfAndCrReadTheSame) {
    const auto reference = load(joined(threeStars, "\r\n"));
    ASSERT_EQ(starCount(*reference), 3);
    for (const std::string& end : {"\n"s, "\r"s, "\r\n"s}) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{29}, std::size_t{4096}}) {
            SCOPED_TRACE(testing::PrintToString(end) + " in chunks of " + std::to_string(chunk));
            const auto other = load(joined(threeStars, end), chunk);
            expectSameStars(*reference->bodies, *other->bodies);
            EXPECT_EQ(other->console.transcript, reference->console.transcript);
        }
    }
    // Mixed in one file, and the last line without any line end.
    std::string mixed = std::string(threeStars[0]) + "\n" + threeStars[1] + "\r" + threeStars[2];
    expectSameStars(*reference->bodies, *load(mixed)->bodies);
}

TEST(LoadCatalogue, LineStructureAndEndOfData) {
    const struct {
        std::string data;
        int stars;
    } cases[] = {
        {"", 0},
        {"* only\r\n*comments\r\n*", 0},
        {"\r\n", 1},  // an empty line is a star line
        {"\n", 1},
        {"\r", 1},
        {"\r\n\r\n", 2},
        {"\r\r\n", 2},
        {"\n\n", 2},
        {"\n\r", 2},
        {"*c\r\n\r\n", 1},
        {"abc", 1},
        {"\x1a" "abc\r\n", 0},
        {"abc\x1a", 1},
        {"abc\r\n\x1a\r\n", 1},
        {"abc\r\ndef\x1aghi\r\njkl\r\n", 2},
        {"abc\r\x1a\n", 1},
        {"\0\0\0"s, 1},
    };
    // However the reads divide the bytes: a CR LF, or a line, split between two reads.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4096}}) {
        for (const auto& c : cases) {
            const auto loaded = load(c.data, chunk);
            EXPECT_EQ(starCount(*loaded), c.stars) << testing::PrintToString(c.data) << " in reads of " << chunk;
            EXPECT_EQ(loaded->console.transcript,
                      transcriptFor("Data for " + std::to_string(c.stars) + " stars loaded.\n"));
        }
    }
    // The empty line's entry: position 0, 0, magnitude 0, colour class 2.
    const auto empty = load("\r\n");
    EXPECT_EQ(empty->bodies->ra[10], 0.0);
    EXPECT_EQ(empty->bodies->dec[10], 0.0);
    EXPECT_EQ(empty->bodies->magnitude[10], 0.0);
    EXPECT_EQ(empty->bodies->colour[10], 2);
}

// Only the first 30 characters count, however long the line, and the next line
// is read as usual.
TEST(LoadCatalogue, LongLinesReadTheirFirstThirtyColumns) {
    const std::string longLine = std::string(threeStars[0]) + "zz" + std::string(1 << 20, '9');
    const auto loaded = load(longLine + "\r\n" + threeStars[1] + "\r\n*" + std::string(100000, '-') + "\r\n");
    const auto reference = load(joined(threeStars, "\r\n").substr(0, 58));
    ASSERT_EQ(starCount(*reference), 2);
    expectSameStars(*reference->bodies, *loaded->bodies);
}

TEST(LoadCatalogue, CapacityOfTheTable) {
    const auto starLines = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            char line[64];
            // Star i at i tenths of a minute, magnitude encoding its order.
            std::snprintf(line, sizeof line, "xxxxxxx%02d%03d+0000 %4.1f\r\n*\r\n", i / 600, i % 600, (i % 100) / 10.0);
            text += line;
        }
        return text;
    };
    const auto full = load(starLines(1991));
    EXPECT_EQ(full->bodies->lastSlot, 2000);
    EXPECT_EQ(full->console.transcript, transcriptFor("Data for 1991 stars loaded.\n"));
    EXPECT_DOUBLE_EQ(full->bodies->ra[2000], (1990 / 600 + (1990 % 600) / 600.0) * units::hoursToRadians);

    const auto over = load(starLines(1995));
    EXPECT_EQ(over->bodies->lastSlot, 2000);
    expectSameStars(*full->bodies, *over->bodies);
    EXPECT_EQ(over->console.transcript,
              transcriptFor("Data for 1991 stars loaded.\n"
                            "(4 more star lines were not loaded: the table holds 1991 stars.)\n"));
    EXPECT_EQ(over->console.toneEvents.size(), 4u);

    const auto oneOver = load(starLines(1992));
    EXPECT_EQ(oneOver->console.transcript,
              transcriptFor("Data for 1991 stars loaded.\n"
                            "(1 more star line was not loaded: the table holds 1991 stars.)\n"));
}

TEST(LoadCatalogue, FileThatCannotBeOpenedOrRead) {
    MemoryCatalogue missing(joined(threeStars, "\r\n"));
    missing.opens = false;
    const auto none = load(missing);
    EXPECT_EQ(none->console.transcript,
              transcriptFor("Cannot open NOCTA.DAT: No such file or directory\nData for 0 stars loaded.\n"));
    EXPECT_EQ(none->bodies->lastSlot, 9);
    EXPECT_EQ(none->console.toneEvents.size(), 4u) << "the tone still marks the end of loading";
    EXPECT_EQ(missing.closeCalls, 0);

    // A read error keeps the complete lines before it and drops the one it cut.
    MemoryCatalogue failing(joined(threeStars, "\r\n"));
    failing.failAt = 30 + 30 + 10;
    failing.chunk = 7;
    const auto partial = load(failing);
    EXPECT_EQ(partial->console.transcript,
              transcriptFor("Cannot read NOCTA.DAT: Input/output error\nData for 2 stars loaded.\n"));
    EXPECT_EQ(partial->bodies->lastSlot, 11);
    EXPECT_EQ(failing.closeCalls, 1);

    MemoryCatalogue failsAtOnce("");
    failsAtOnce.failAt = 0;
    EXPECT_EQ(load(failsAtOnce)->console.transcript,
              transcriptFor("Cannot read NOCTA.DAT: Input/output error\nData for 0 stars loaded.\n"));
}

// The loader itself writes nothing and sounds nothing: it returns what it
// found, which the chart's start tells (driver/loadStars.h).
TEST(LoadCatalogue, ReturnsWhatItFound) {
    struct Case {
        const char* what;
        int starLines;
        bool opens;
        std::size_t failAt;
        int stars;
        long long leftOut;
        CatalogueProblem problem;
        const char* reason;
    };
    constexpr std::size_t never = std::string_view::npos;
    const Case cases[] = {
        {"three stars", 3, true, never, 3, 0, CatalogueProblem::none, ""},
        {"more than the table holds", 1994, true, never, 1991, 3, CatalogueProblem::none, ""},
        {"a file that does not open", 3, false, never, 0, 0, CatalogueProblem::cannotOpen, "No such file or directory"},
        {"a read failing in the third line", 3, true, 70, 2, 0, CatalogueProblem::cannotRead, "Input/output error"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.starLines; ++i) text += std::string(threeStars[i % 3]) + "\r\n";
        MemoryCatalogue file(text);
        file.opens = c.opens;
        file.failAt = c.failAt;
        auto bodies = std::make_unique<BodyTable>();
        const CatalogueLoad found = loadCatalogue(*bodies, "NOCTA.DAT", file);
        EXPECT_EQ(found.starsLoaded, c.stars) << c.what;
        EXPECT_EQ(bodies->lastSlot, firstStarSlot - 1 + c.stars) << c.what;
        EXPECT_EQ(found.starLinesLeftOut, c.leftOut) << c.what;
        EXPECT_EQ(found.problem, c.problem) << c.what;
        EXPECT_EQ(found.fileName, c.problem == CatalogueProblem::none ? "" : "NOCTA.DAT") << c.what;
        EXPECT_EQ(found.reason, c.reason) << c.what;
    }
}

// Bytes of every value, in any order, load without harm: the table stays
// within its bounds and every stored colour is a colour class.
TEST(LoadCatalogue, BinaryGarbage) {
    std::string garbage(1 << 20, '\0');
    std::uint32_t state = 12345;
    for (char& c : garbage) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    garbage.erase(std::remove(garbage.begin(), garbage.end(), '\x1a'), garbage.end());
    const auto loaded = load(garbage, 1000);
    const BodyTable& b = *loaded->bodies;
    // The same stars whatever the size of the reads.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{65536}})
        expectSameStars(*load(garbage, chunk)->bodies, b);
    EXPECT_EQ(b.lastSlot, 2000);
    for (int slot = firstStarSlot; slot <= b.lastSlot; ++slot) {
        EXPECT_GE(b.colour[slot], 1);
        EXPECT_LE(b.colour[slot], 6);
        EXPECT_TRUE(std::isfinite(b.ra[slot]) && std::isfinite(b.dec[slot]) && std::isfinite(b.magnitude[slot]));
    }
    EXPECT_NE(loaded->console.transcript.find("more star lines were not loaded"), std::string::npos);
}

// The fields of a line read as the number grammar reads their columns,
// whatever the characters: the direct reading of plain fields gives exactly
// the general reading's values, signs of zero included.
TEST(CatalogueLine, EveryFieldReadsAsTheNumberGrammarReadsIt) {
    const auto field = [](std::string_view line, std::size_t first, std::size_t last) {
        if (first > line.size()) return 0.0;
        double value = 0.0;
        const std::string_view text = line.substr(first - 1, std::min(last, line.size()) - first + 1);
        return parseDecimal(text, value) ? value : 0.0;
    };
    const auto signedField = [&](std::string_view line, std::size_t first, std::size_t last) {
        return first <= line.size() && line[first - 1] == '-' ? field(line, first, last) : field(line, first + 1, last);
    };
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Mostly digits and blanks, as in a catalogue, with the characters that
    // make a field unplain in between.
    static constexpr char alphabet[] = "0123456789012345678901234567890123456789      ...--+eEx";
    unsigned state = 1991;
    for (int i = 0; i < 50000; ++i) {
        char text[readColumns];
        state = state * 1103515245u + 12345u;
        const std::size_t length = (state >> 16) % (readColumns + 1);
        for (std::size_t c = 0; c < length; ++c) {
            state = state * 1103515245u + 12345u;
            text[c] = alphabet[(state >> 16) % (sizeof alphabet - 1)];
        }
        const std::string_view line(text, length);
        const StarLine star = parseStarLine(line);
        const double decDegrees = field(line, 14, 15) + field(line, 16, 17) / 60.0;
        EXPECT_TRUE(same(star.raHours, field(line, 8, 9) + field(line, 10, 12) / 600.0)) << line;
        EXPECT_TRUE(same(star.decDegrees, length >= 13 && line[12] == '-' ? -decDegrees : decDegrees)) << line;
        EXPECT_TRUE(same(star.magnitude, signedField(line, 19, 22))) << line;
        EXPECT_TRUE(same(star.colourIndex, signedField(line, 24, 28))) << line;
    }
}
