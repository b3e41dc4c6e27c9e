#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "display/bodyGlyphs.h"
#include "almanac/constellationLookup.h"
#include "map/mapList.h"
#include "map/mapPointer.h"
#include "mapFixture.h"
#include "platform/files/diskCatalogue.h"
#include "precise/PreciseModel.h"
#include "request/readValues.h"
#include "tests/mapKeys.h"
#include "tests/textRows.h"

namespace {
struct MapCase {
    double month, day, year;
    double raHours, decDegrees, width;
};
// Fields round the sky on several dates, narrow and wide, at the pole and with
// bodies on the far side of the sky.
constexpr MapCase mapCases[] = {
    {12, 22, 2026, 4.9, 10, 70},  {3, 5, 1988, 6, 0, 90},    {6, 1, 2000, 12, -30, 40},
    {9, 15, 2024, 0, 0, 360},     {1, 10, 1995, 0, 90, 20},  {7, 4, 1976, 18, -23, 120},
    {12, 22, 2026, 17.9, -23, 30},
};

}  // namespace

// Every slot the pass draws is listed as drawn and nothing else is; each body's
// symbol drawn at the listed pixel gives back exactly the pass's map.
TEST(MapList, PixelsAgreeWithThePass) {
    for (const auto& c : mapCases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year << " at " << c.raHours << " h "
                                        << c.decDegrees << "°, " << c.width << "° wide");
        MapFixture withStars(c.month, c.day, c.year, c.raHours, c.decDegrees, c.width);
        auto trace = std::make_unique<PassTrace>();
        const auto map = drawnMap(withStars, trace.get());
        for (int i = 0; i < trace->count; ++i) {
            const PassVisit& visit = trace->visit[i];
            const MapPoint point = locateSlot(*withStars.state, visit.slot);
            EXPECT_EQ(point.place == MapPlace::drawn, visit.outcome == PassVisit::Outcome::drawn) << visit.slot;
            if (point.place == MapPlace::drawn && visit.slot >= firstStarSlot) {
                EXPECT_NE(map->screen.colourAt(point.x, point.y), 0) << visit.slot;
            }
        }

        MapFixture bodiesOnly(c.month, c.day, c.year, c.raHours, c.decDegrees, c.width, {});
        const auto passMap = drawnMap(bodiesOnly, trace.get());
        auto redrawn = std::make_unique<Display>();
        enterGraphics(*redrawn);
        setMapColours(*redrawn);
        for (int i = 0; i < trace->count; ++i) {
            const int16_t slot = trace->visit[i].slot;
            const MapPoint point = locateSlot(*bodiesOnly.state, slot);
            if (point.place != MapPlace::drawn) continue;
            if (slot == moonSlot) drawMoonGlyph(*redrawn, point.x, point.y, bodiesOnly.state->moonAge);
            else drawBodyGlyph(*redrawn, point.x, point.y, slot);
        }
        EXPECT_EQ(0, std::memcmp(passMap->screen.packed, redrawn->screen.packed, sizeof passMap->screen.packed));
    }
}

// Hand-worked: about the centre 0 h, 0°, a star 15° away is outside a 10° field,
// one 180° away is round the sky; on a 360° map one 105° away is drawn.
TEST(MapList, WhyASlotIsNotOnTheMap) {
    const std::vector<FixtureStar> stars = {
        {"       01000+0000  1.0  0.00", "East"},
        {"       12000+0000  1.0  0.00", "Opposite"},
        {"       07000+0000  1.0  0.00", "Far"},
    };
    MapFixture narrow(3, 5, 1988, 0, 0, 10, stars);
    const MapPoint east = locateSlot(*narrow.state, firstStarSlot);
    EXPECT_EQ(east.place, MapPlace::outsideField);
    EXPECT_NEAR(east.distanceDegrees, 15.0, 0.01);
    const MapPoint opposite = locateSlot(*narrow.state, firstStarSlot + 1);
    EXPECT_EQ(opposite.place, MapPlace::otherHalf);
    EXPECT_NEAR(opposite.distanceDegrees, 180.0, 0.01);
    const std::string list = formatMapList(*narrow.state, narrow.names, ListFormat::text, model1980());
    EXPECT_EQ(list.find("East"), std::string::npos) << "only stars on the map are listed";

    MapFixture whole(3, 5, 1988, 0, 0, 360, stars);
    const MapPoint far = locateSlot(*whole.state, firstStarSlot + 2);
    EXPECT_EQ(far.place, MapPlace::drawn);
    // 7 h is 1.832915 of the table's radians (105.018°) round: 67840 / 360 x
    // tan(52.509°) = 245.67 pixels west of 320.
    EXPECT_EQ(far.x, 74);
    EXPECT_GT(far.distanceDegrees, 90.0);
    EXPECT_EQ(far.y, 175);
}

TEST(MapList, RightAscensionAndDeclinationText) {
    EXPECT_EQ(formatRa(5.5872), "05h 35m 14s");
    EXPECT_EQ(formatRa(0.0), "00h 00m 00s");
    EXPECT_EQ(formatRa(23.99999), "00h 00m 00s");
    EXPECT_EQ(formatRa(-5.39), "18h 36m 36s");
    EXPECT_EQ(formatRa(30.5), "06h 30m 00s");
    EXPECT_EQ(formatDec(-5.39), "-05° 23' 24\"");
    EXPECT_EQ(formatDec(-0.0001), "+00° 00' 00\"");
    EXPECT_EQ(formatDec(89.99999), "+90° 00' 00\"");
    EXPECT_EQ(formatDec(7.4069), "+07° 24' 25\"");
    for (const double bad : {double{NAN}, double{INFINITY}, -double{INFINITY}, 1e300}) {
        EXPECT_EQ(formatRa(bad), "-");
        EXPECT_EQ(formatDec(bad), "-");
    }
}

// One date for each of the Moon's eight symbols: the map shows the symbol of
// moonAge at the listed pixel, the list names the phase of the octant of the
// elongation, and the age in days fits the elongation the symbol was chosen by.
TEST(MapList, MoonInEachPhase) {
    std::set<int> seen;
    for (int day = 1; day <= 31 && seen.size() < moonPhaseCount; ++day) {
        MapFixture probe(1, day, 2026, 0, 0, 90, {});
        const auto phase = moonPhaseOf(probe.state->moonAge);
        ASSERT_TRUE(phase.has_value());
        if (!seen.insert(static_cast<int>(*phase)).second) continue;
        SCOPED_TRACE(testing::Message() << "1/" << day << "/2026, age " << probe.state->moonAge);

        // Centred on the Moon, the map shows it at the listed pixel with the
        // symbol of the listed phase.
        const double moonRa = slotRaHours(probe.state->bodies, moonSlot);
        const double moonDec = slotDecDegrees(probe.state->bodies, moonSlot);
        MapFixture fixture(1, day, 2026, moonRa, moonDec, 30, {});
        const auto map = drawnMap(fixture);
        const MapPoint point = locateSlot(*fixture.state, moonSlot);
        ASSERT_EQ(point.place, MapPlace::drawn);
        EXPECT_NEAR(point.x, 320, 1);
        EXPECT_NEAR(point.y, 175, 1);
        auto alone = std::make_unique<Display>();
        enterGraphics(*alone);
        setMapColours(*alone);
        drawMoonGlyph(*alone, point.x, point.y, fixture.state->moonAge);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                EXPECT_EQ(map->screen.colourAt(point.x + dx, point.y + dy), alone->screen.colourAt(point.x + dx, point.y + dy));

        // The elongation behind the symbol, in tens of degrees, truncated.
        EXPECT_NEAR(moonElongation(fixture.state->bodies, fixture.state->dayCount) / 10, fixture.state->moonAge + 0.5, 0.52);
        const MoonState moon = moonStateOf(*fixture.state, model1980());
        EXPECT_GE(moon.ageDays, 0.0);
        EXPECT_LT(moon.ageDays, 30.0);

        const std::string list = formatMapList(*fixture.state, fixture.names, ListFormat::text, model1980());
        std::string moonLine;
        std::string ageLine;
        for (const auto& line : linesOf(list)) {
            // The first: the facts' table has a Moon line too.
            if (line.rfind("Moon ", 0) == 0 && moonLine.empty()) moonLine = line;
            if (line.rfind("The Moon is ", 0) == 0) ageLine = line;
        }
        const auto named = moonPhaseNamed(moonElongation(fixture.state->bodies, fixture.state->dayCount));
        ASSERT_TRUE(named.has_value());
        EXPECT_EQ(ageLine.substr(ageLine.find(": "), ageLine.find(", ") - ageLine.find(": ")),
                  std::string(": ") + moonPhaseName(*named))
            << ageLine;
        EXPECT_EQ(ageLine.substr(ageLine.find(", ")),
                  ", " + std::to_string(std::lround(moon.illuminated * 100)) + "% lit.")
            << ageLine;
        EXPECT_NE(moonLine.find("pixel " + std::to_string(point.x) + ", " + std::to_string(point.y)), std::string::npos)
            << moonLine;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(moonPhaseCount));
}

// Against the sky: new Moon on 17 February 2026 at 12:01 UT (an annular
// eclipse of the Sun), full Moon on 3 March 2026 at 11:33 UT (a total eclipse
// of the Moon); the maps are for 18:00 UT.
TEST(MapList, MoonAgeAgainstKnownPhases) {
    struct Case {
        double month, day;
        double ageDays;
        MoonPhase phase;
    };
    const Case cases[] = {
        {2, 20, 3.25, MoonPhase::waxingCrescent},
        {3, 3, 14.25, MoonPhase::full},
        {2, 25, 8.25, MoonPhase::firstQuarter},
    };
    PreciseModel precise;
    for (const auto& c : cases) {
        MapFixture fixture(c.month, c.day, 2026, 0, 0, 90, {});
        const MoonState moon = moonStateOf(*fixture.state, model1980());
        EXPECT_NEAR(moon.ageDays, c.ageDays, 0.3) << c.month << "/" << c.day;
        ASSERT_TRUE(moon.phase.has_value());
        EXPECT_EQ(*moon.phase, c.phase) << c.month << "/" << c.day;

        // The precise model puts the new Moon within minutes.
        precise.catalogueLoaded(fixture.state->bodies);
        computeBodies(*fixture.state, precise);
        EXPECT_NEAR(moonStateOf(*fixture.state, precise).ageDays, c.ageDays, 0.01) << c.month << "/" << c.day;
    }
}

// The phase names by the octants of the elongation, each centred on its
// phase, at and beside every boundary, in any turn.
TEST(MapList, MoonPhaseNamesAtTheOctantBoundaries) {
    const struct {
        double elongation;
        std::optional<MoonPhase> phase;
    } cases[] = {
        {0, MoonPhase::newMoon},           {22.4999, MoonPhase::newMoon},         {22.5, MoonPhase::waxingCrescent},
        {67.4999, MoonPhase::waxingCrescent}, {67.5, MoonPhase::firstQuarter},     {90, MoonPhase::firstQuarter},
        {112.4999, MoonPhase::firstQuarter}, {112.5, MoonPhase::waxingGibbous},   {157.4999, MoonPhase::waxingGibbous},
        {157.5, MoonPhase::full},          {180, MoonPhase::full},                {202.4999, MoonPhase::full},
        {202.5, MoonPhase::waningGibbous}, {247.4999, MoonPhase::waningGibbous},  {247.5, MoonPhase::lastQuarter},
        {270, MoonPhase::lastQuarter},     {292.4999, MoonPhase::lastQuarter},    {292.5, MoonPhase::waningCrescent},
        {337.4999, MoonPhase::waningCrescent}, {337.5, MoonPhase::newMoon},       {359.9999, MoonPhase::newMoon},
        {360, MoonPhase::newMoon},         {-0.0001, MoonPhase::newMoon},         {-22.5, MoonPhase::newMoon},
        {-22.5001, MoonPhase::waningCrescent}, {720 + 45, MoonPhase::waxingCrescent}, {-1e-300, MoonPhase::newMoon},
        {1e300, MoonPhase::newMoon /* a whole number of turns */},
        {NAN, std::nullopt},               {INFINITY, std::nullopt},              {-INFINITY, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(moonPhaseNamed(c.elongation), c.phase) << c.elongation;
    // A Moon 2.6 days old (about 32 degrees) is no longer new; full covers 45 degrees, 3.7 days.
    EXPECT_EQ(moonPhaseNamed(2.6 * 360 / 29.530589), MoonPhase::waxingCrescent);

    // Lit: none at new, half at the quarters (less the little the Sun's
    // direction differs seen from the Moon), all at full.
    EXPECT_NEAR(illuminatedFraction(0), 0.0, 1e-12);
    EXPECT_NEAR(illuminatedFraction(90), 0.5013, 1e-4);
    EXPECT_NEAR(illuminatedFraction(180), 1.0, 1e-12);
    EXPECT_NEAR(illuminatedFraction(60), 0.2510, 1e-4);
}

// The fraction lit against PyEphem 4.1.4 (ephem.Moon(date).moon_phase, at
// 18:00 UT): within 0.002 by the 1980 model, 0.001 by the precise one.
TEST(MapList, MoonLitAgainstTheReference) {
    const struct {
        double month, day, year;
        double lit;
        MoonPhase phase;
    } cases[] = {
        {1, 5, 2026, 0.9267, MoonPhase::waningGibbous}, {2, 17, 2026, 0.0008, MoonPhase::newMoon},
        {2, 20, 2026, 0.1224, MoonPhase::waxingCrescent}, {2, 25, 2026, 0.6414, MoonPhase::firstQuarter},
        {3, 3, 2026, 0.9991, MoonPhase::full},          {3, 11, 2026, 0.4687, MoonPhase::lastQuarter},
        {3, 5, 1988, 0.9608, MoonPhase::waningGibbous}, {1, 1, 2000, 0.2107, MoonPhase::waningCrescent},
    };
    PreciseModel precise;
    for (const auto& c : cases) {
        MapFixture fixture(c.month, c.day, c.year, 0, 0, 90, {});
        const MoonState moon = moonStateOf(*fixture.state, model1980());
        EXPECT_NEAR(moon.illuminated, c.lit, 0.002) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(moon.phase, c.phase) << c.month << "/" << c.day << "/" << c.year;
        precise.catalogueLoaded(fixture.state->bodies);
        computeBodies(*fixture.state, precise);
        EXPECT_NEAR(moonStateOf(*fixture.state, precise).illuminated, c.lit, 0.001)
            << c.month << "/" << c.day << "/" << c.year;
    }
}

// The table for scripts: a header, one row per body in the reader's order, then
// the named stars on the map; every row as wide as the header, and its numbers
// those of the map.
TEST(MapList, TabSeparatedValues) {
    MapFixture fixture(12, 22, 2026, 4.9, 10, 70);
    const auto lines = linesOf(formatMapList(*fixture.state, fixture.names, ListFormat::tsv, model1980()));
    ASSERT_GE(lines.size(), 11u);
    const auto header = fieldsOf(lines[0]);
    EXPECT_EQ(header[0], "kind");
    const auto column = [&header](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return i;
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };
    const std::vector<std::string> bodies = {"Sun",    "Moon",   "Mercury", "Venus",   "Mars",
                                             "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};
    const auto stars = namedStarsOnMap(*fixture.state, fixture.names);
    ASSERT_EQ(lines.size(), 1 + bodies.size() + stars.size());
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const auto fields = fieldsOf(lines[row]);
        ASSERT_EQ(fields.size(), header.size()) << lines[row];
        const bool isBody = row <= bodies.size();
        EXPECT_EQ(fields[column("kind")], isBody ? "body" : "star");
        const int16_t slot = isBody ? bodyListOrder[row - 1] : stars[row - 1 - bodies.size()].star->slot;
        if (isBody) {
            EXPECT_EQ(fields[column("name")], bodies[row - 1]);
        }
        EXPECT_NEAR(std::strtod(fields[column("ra_hours")].c_str(), nullptr),
                    slotRaHours(fixture.state->bodies, slot), 1e-6);
        EXPECT_NEAR(std::strtod(fields[column("dec_degrees")].c_str(), nullptr),
                    slotDecDegrees(fixture.state->bodies, slot), 1e-5);
        const MapPoint point = locateSlot(*fixture.state, slot);
        if (point.place == MapPlace::drawn) {
            EXPECT_EQ(fields[column("place")], "drawn");
            EXPECT_EQ(fields[column("x")], std::to_string(point.x));
            EXPECT_EQ(fields[column("y")], std::to_string(point.y));
        } else {
            EXPECT_TRUE(fields[column("x")].empty());
        }
        EXPECT_EQ(fields[column("moon_phase")].empty(), slot != moonSlot);
        EXPECT_EQ(fields[column("moon_illuminated")].empty(), slot != moonSlot);
    }
    // Brightest first (alf Aur lies above the field).
    std::vector<std::string> order;
    for (const auto& entry : stars) order.push_back(entry.star->properName);
    const std::vector<std::string> expected = {"Sirius",  "Rigel",   "Betelgeuse", "Aldebaran", "Bellatrix",
                                               "Alnilam", "Alnitak", "Saiph",      "Mintaka",   "Alcyone"};
    EXPECT_EQ(order, expected);
}

// The instant in the list's first line (and the title) is the time of day as
// given: a time late in the day never reads as the midnight that begins it,
// and seconds given are shown.
TEST(MapList, InstantOfTheMap) {
    struct Case {
        const char* time;  // as typed after --time; nullptr: the dialogue's 18h
        const char* text;
    };
    constexpr Case cases[] = {
        {nullptr, "12/22/2026 18:00 UT"},     {"00:00", "12/22/2026 00:00 UT"},
        {"21:30", "12/22/2026 21:30 UT"},     {"23:59", "12/22/2026 23:59 UT"},
        {"23:59:30", "12/22/2026 23:59:30 UT"}, {"23:59:59", "12/22/2026 23:59:59 UT"},
        {"12:34:56", "12/22/2026 12:34:56 UT"}, {"07:05:00", "12/22/2026 07:05 UT"},
    };
    for (const auto& c : cases) {
        MapFixture fixture(12, 22, 2026, 4.9, 10, 70);
        if (c.time != nullptr) {
            const ReadValue read = readTimeOfDay(c.time);
            ASSERT_TRUE(read.ok) << c.time << ": " << read.reason;
            fixture.state->dayFraction = read.value;
        }
        EXPECT_EQ(mapInstantText(*fixture.state), c.text) << (c.time ? c.time : "18h");
    }
}

// The text for a reader, on the map of the README.
TEST(MapList, TextForAReader) {
    MapFixture fixture(12, 22, 2026, 4.9, 10, 70);
    const auto lines = linesOf(formatMapList(*fixture.state, fixture.names, ListFormat::text, model1980()));
    ASSERT_GE(lines.size(), 28u);
    EXPECT_EQ(lines[0], "Map of 12/22/2026 18:00 UT, centre 4.90 h +10.0°, 70° wide");
    EXPECT_EQ(lines[2].rfind("Sun      ", 0), 0u);
    EXPECT_NE(lines[2].find("too far round the sky"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].rfind("Moon     04h 39m 56s   +27° 04' 42\"   pixel 347, 75", 0), 0u) << lines[3];
    EXPECT_EQ(lines[12], "The Moon is 13.7 days old: full, 97% lit.");
    // The bodies' facts, a heading and a line each, before the stars.
    EXPECT_EQ(lines[13], "Body        Mag  Lit  Diameter  Distance     Elongation  Constellation");
    EXPECT_EQ(lines[14], "Sun       -26.8          32.5'  0.984 au");
    EXPECT_EQ(lines[15].rfind("Moon      -12.", 0), 0u) << lines[15];
    EXPECT_EQ(lines[24], "Named stars on the map, brightest first:");
    EXPECT_EQ(lines[26].rfind("Sirius (alf CMa)", 0), 0u) << lines[26];
    EXPECT_EQ(lines[27].rfind("Rigel (bet Ori)", 0), 0u) << lines[27];
    for (const auto& line : lines) {
        std::size_t columns = 0;
        for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        EXPECT_LE(columns, 80u) << line;
    }
}

// The star column is as wide as the longest name on the map needs (and no wider
// than before when every name fits): every row's magnitude under "Mag", also
// with a name of UTF-8 characters.
TEST(MapList, StarColumnFitsTheLongestName) {
    const struct {
        const char* properName;
        std::size_t magColumn;  // where "Mag" starts
    } cases[] = {
        {"Rigel", 31},
        {"Bidelman's Helium Variable Star", 44},  // 41 characters with " (bet Ori)", a blank, then "  Mag"
        {"\xc3\x89toile tr\xc3\xa8s longue du Chasseur", 43},  // 40 characters in 42 bytes
    };
    for (const auto& c : cases) {
        std::vector<FixtureStar> stars = orionStars;
        stars[0].properName = c.properName;
        MapFixture fixture(12, 22, 2026, 5.5, 0, 60, stars);
        const auto lines = linesOf(formatMapList(*fixture.state, fixture.names, ListFormat::text, model1980()));
        std::size_t header = 0;
        while (header < lines.size() && lines[header].rfind("Star ", 0) != 0) ++header;
        ASSERT_LT(header, lines.size());
        EXPECT_EQ(lines[header].find("Mag"), c.magColumn) << c.properName;
        ASSERT_GT(lines.size(), header + 5);
        for (std::size_t i = header + 1; i < lines.size(); ++i) {
            // The magnitude's point under the "a" of "Mag" and a blank after
            // its last digit, counted in characters.
            std::string shown;  // one byte a character: enough to find columns
            for (const char ch : lines[i])
                if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) shown += ch;
            ASSERT_GT(shown.size(), c.magColumn + 3) << lines[i];
            EXPECT_EQ(shown[c.magColumn + 1], '.') << lines[i];
            EXPECT_EQ(shown[c.magColumn + 3], ' ') << lines[i];
        }
    }
}

// The field on a map's line: the centre stays a right ascension (24 h is 0 h)
// and the width keeps the digits it was given.
TEST(MapList, FieldOnTheMapsLine) {
    const struct {
        double hours;
        const char* text;
    } centres[] = {{0, "0.00"},        {4.9, "4.90"},       {23.99, "23.99"},   {23.994, "23.99"},
                   {23.996, "0.00"},   {23.9999999, "0.00"}, {24, "0.00"},      {25.5, "1.50"},
                   {-0.5, "23.50"},    {-0.001, "0.00"},     {NAN, "-"},        {INFINITY, "-"}};
    for (const auto& c : centres) EXPECT_EQ(fieldCentreHoursText(c.hours), c.text) << c.hours;
    const struct {
        double degrees;
        const char* text;
    } widths[] = {{90, "90"}, {12.5, "12.5"}, {0.5, "0.5"}, {0.25, "0.25"}, {360, "360"},
                  {1e-14, "1e-14"}, {NAN, "-"}};
    for (const auto& c : widths) EXPECT_EQ(fieldWidthText(c.degrees), c.text) << c.degrees;

    // The list's first line and the title's, which the window and the terminal's last row show.
    MapFixture fixture(12, 22, 2026, 23.9999999, 10, 12.5);
    const auto lines = linesOf(formatMapList(*fixture.state, fixture.names, ListFormat::text, model1980()));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Map of 12/22/2026 18:00 UT, centre 0.00 h +10.0°, 12.5° wide");
    // The title gives the values back: the list's rounding would draw 0 h.
    EXPECT_EQ(mapSummary(*fixture.state),
              std::string("12/22/2026 18:00 UT, centre 23.9999999 h +10.0°, 12.5° wide. ") + keysOfAMap);
}

// The facts of each body at the end of the tab-separated list, as the map's
// objects hold them, and in the text list's table after the Moon's age; none
// for the stars, whose magnitude stays the catalogue's.
TEST(MapList, FactsOfEachBody) {
    ConstellationBoundaries boundaries;
    std::string reason;
    ASSERT_TRUE(readConstellationBoundaries(*makeDataFile({NOCTA_SOURCE_DIR}), boundaryFileName, boundaries, reason))
        << reason;
    MapFixture fixture(12, 22, 2026, 4.9, 10, 70);
    PreciseModel precise;
    computeBodies(*fixture.state, precise);
    MapObjects objects;
    listMapObjects(objects, *fixture.state, fixture.names, precise, &boundaries);
    ASSERT_TRUE(objects.bodyFactsKnown);

    const auto lines = linesOf(formatMapList(*fixture.state, objects, ListFormat::tsv));
    const auto header = fieldsOf(lines[0]);
    const std::vector<std::string> added = {"illuminated_percent", "diameter_arcsec", "distance_au",
                                            "elongation_degrees", "constellation"};
    ASSERT_EQ(header.size(), 15 + added.size());
    EXPECT_EQ(std::vector<std::string>(header.end() - 5, header.end()), added);
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const auto fields = fieldsOf(lines[row]);
        ASSERT_EQ(fields.size(), header.size()) << lines[row];
        const std::string& name = fields[1];
        if (fields[0] == "star") {
            for (std::size_t c = 15; c < fields.size(); ++c) EXPECT_TRUE(fields[c].empty()) << lines[row];
            EXPECT_FALSE(fields[7].empty()) << lines[row];
            continue;
        }
        const int16_t slot = bodyListOrder[row - 1];
        const BodyFacts& facts = objects.bodyFacts[slot];
        EXPECT_EQ(fields[7], decimalText(facts.magnitude, 2)) << name;
        EXPECT_EQ(fields[17], decimalText(facts.distanceAu, 6)) << name;
        EXPECT_EQ(fields[19], facts.constellation.data()) << name;
        EXPECT_EQ(fields[19].size(), 3u) << name;
        EXPECT_EQ(fields[15].empty(), slot == sunSlot) << name;
        EXPECT_EQ(fields[18].empty(), slot == sunSlot) << name;
    }
    // The Moon on 22 December 2026: in Taurus, nearly full, 2.4 thousandths of an au away.
    const BodyFacts& moon = objects.bodyFacts[moonSlot];
    EXPECT_STREQ(moon.constellation.data(), "Tau");
    EXPECT_NEAR(moon.illuminated, 0.97, 0.01);
    EXPECT_NEAR(moon.distanceAu * 149597870.7, 359223, 50);

    const auto text = linesOf(formatMapList(*fixture.state, objects, ListFormat::text));
    std::size_t heading = 0;
    while (heading < text.size() && text[heading].rfind("Body        Mag", 0) != 0) ++heading;
    ASSERT_LT(heading + 10, text.size());
    EXPECT_EQ(text[heading - 1].rfind("The Moon is ", 0), 0u);
    EXPECT_EQ(text[heading + 1], "Sun       -26.8          32.5'  0.984 au                 Sgr");
    EXPECT_EQ(text[heading + 2].rfind("Moon      -12.4  97%     33.3'  359223 km      160.7° E  Tau", 0), 0u)
        << text[heading + 2];
}
