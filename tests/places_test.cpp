// Places on the Earth: names without their accents, the gazetteer's lookup
// (namesakes, regions and countries, other names, unknown names), and
// latitudes and longitudes as people write them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "names/closestNames.h"
#include "names/coordinates.h"
#include "names/foldedKey.h"
#include "names/places.h"
#include "tests/MemoryCatalogue.h"

namespace {
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The bundled gazetteer's bytes, read once.
const std::string& bundledBytes() {
    static const std::string bytes = readWhole(std::string(NOCTA_SOURCE_DIR) + "/" + placesFileName);
    return bytes;
}

PlaceAnswer findBundled(const std::string& query, std::size_t chunk = 4096) {
    MemoryCatalogue file;
    file.bytes = bundledBytes();
    file.chunk = chunk;
    return findPlace(file, placesFileName, query);
}

std::vector<std::string> labels(const std::vector<Place>& places) {
    std::vector<std::string> out;
    for (const Place& p : places) out.push_back(placeLabel(p));
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A small gazetteer of the file's kinds of line, in their order, with lines
// that are not well formed among them.
const char* const fixture =
    "* a gazetteer for the tests\r\n"
    "A\tLutetia\tparis\tFR\t11\r\n"
    "A\tNew York\tnewyorkcity\tUS\tNY\r\n"
    "A\tNowhere\tnoplace\tUS\tMA\r\n"  // a place that is not there
    "A\tNYC\tnewyorkcity\tUS\tNY\r\n"
    "A\tParis\tnewton\tUS\tMA\r\n"  // another's own name: not taken
    "C\tAT\tAustria\t\xC3\x96sterreich\r\n"
    "C\tCN\tChina\r\n"
    "C\tFR\tFrance\r\n"
    "C\tUS\tUnited States\tUnited States of America\tUSA\r\n"
    "N\tM\xC3\xB6" "dling\tmoedling\tAT\t03\r\n"
    "P\t\tLast\tFR\t11\t45\t1\t100\t20000\tEurope/Paris\tPPL\r\n"
    "P\t\tMianzhu, Deyang, Sichuan\tCN\t32\t31.3\t104.2\t600\t100000\tAsia/Shanghai\tPPL\r\n"
    "P\tMoedling\tM\xC3\xB6" "dling\tAT\t03\t48.0855\t16.28331\t246\t20555\tEurope/Vienna\tPPLA3\r\n"
    "P\t\tNewton\tUS\tMA\t42.33704\t-71.20922\t18\t88923\tAmerica/New_York\tPPL\r\n"
    "P\t\tNew York City\tUS\tNY\t40.71427\t-74.00597\t10\t8804190\tAmerica/New_York\tPPL\r\n"
    // Not places: a latitude beyond the pole, a zone outside the database,
    // too few fields, a population that is no whole number, too many fields.
    "P\t\tNorth\tUS\tAK\t91\t0\t0\t50000\tAmerica/Anchorage\tPPL\r\n"
    "P\t\tNorth\tUS\tAK\t64\t0\t0\t50000\t../../etc/passwd\tPPL\r\n"
    "P\t\tNorth\tUS\tAK\t64\t0\r\n"
    "P\t\tNorth\tUS\tAK\t64\t0\t0\t5.5\tAmerica/Anchorage\tPPL\r\n"
    "P\t\tNorth\tUS\tAK\t64\t0\t0\t50000\tAmerica/Anchorage\tPPL\t\r\n"
    "P\t\tParis\tFR\t11\t48.85341\t2.3488\t42\t2138551\tEurope/Paris\tPPLC\r\n"
    "P\t\tPortland\tUS\tOR\t45.52345\t-122.67621\t12\t652503\tAmerica/Los_Angeles\tPPLA2\r\n"
    "P\t\tPortland\tUS\tME\t43.65737\t-70.2589\t19\t66881\tAmerica/New_York\tPPLA2\r\n"
    "P\t\tPortland\tUS\tOR\t45.5\t-122.6\t12\t1000\tAmerica/Los_Angeles\tPPLX\r\n"
    "R\tFR\t11\t\xC3\x8Ele-de-France\r\n"
    "R\tUS\tME\tMaine\r\n"
    "R\tUS\tOR\tOregon";  // no line end

PlaceAnswer findInFixture(const std::string& query, std::size_t chunk = 4096) {
    MemoryCatalogue file(fixture);
    file.chunk = chunk;
    return findPlace(file, placesFileName, query);
}
}  // namespace

TEST(FoldedKey, AccentsCaseAndPunctuationDoNotMatter) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"S\xC3\xA3o Paulo", "saopaulo"},                          // São Paulo
        {"Z\xC3\xBCrich", "zurich"},                               // Zürich
        {"Z\xC3\x9CRICH", "zurich"},                               // ZÜRICH
        {"Zu\xCC\x88rich", "zurich"},                              // decomposed: u and a combining diaeresis
        {"Stra\xC3\x9F" "e", "strasse"},                           // Straße
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "lodz"},                  // Łódź
        {"\xC4\x90\xC3\xA0 N\xE1\xBA\xB5ng", "danang"},            // Đà Nẵng
        {"Saint John\xE2\x80\x99s", "saintjohns"},                 // the typographic apostrophe
        {"Sant Juli\xC3\xA0 de L\xC3\xB2ria", "santjuliadeloria"},
        {"Alf Ori", "alfori"},                                     // plain ASCII: as nameKey
        // Other scripts as they are.
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
        {"a\xFF" "b\xC3", "a\xFF" "b\xC3"},                          // bytes that are not UTF-8 kept
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foldedKey(c.name), c.key) << c.name;
        EXPECT_TRUE(hasFoldedKey(c.name, c.key)) << c.name;
    }
    for (const char* other : {"zuric", "zurichs", "zorich", ""})
        EXPECT_FALSE(hasFoldedKey("Z\xC3\xBCrich", other)) << other;
}

TEST(Places, FindsTheBundledPlacesByNameRegionAndCountry) {
    const struct {
        const char* query;
        const char* label;
        const char* zone;
        double latitude, longitude;
    } cases[] = {
        {"Berlin", "Berlin, Germany", "Europe/Berlin", 52.52437, 13.41053},
        {"Paris", "Paris, \xC3\x8Ele-de-France, France", "Europe/Paris", 48.85341, 2.3488},
        {"Paris, FR", "Paris, \xC3\x8Ele-de-France, France", "Europe/Paris", 48.85341, 2.3488},
        {"paris , texas", "Paris, Texas, United States", "America/Chicago", 33.66094, -95.55551},
        {"Portland", "Portland, Oregon, United States", "America/Los_Angeles", 45.52345, -122.67621},
        {"Portland, Oregon", "Portland, Oregon, United States", "America/Los_Angeles", 45.52345, -122.67621},
        {"Portland, OR", "Portland, Oregon, United States", "America/Los_Angeles", 45.52345, -122.67621},
        {"Portland, Maine", "Portland, Maine, United States", "America/New_York", 43.65737, -70.2589},
        {"portland, me, usa", "Portland, Maine, United States", "America/New_York", 43.65737, -70.2589},
        {"USA, Portland, Maine", "", "", 0, 0},  // the name comes first
        {"Sao Paulo", "S\xC3\xA3o Paulo, Brazil", "America/Sao_Paulo", -23.5475, -46.63611},
        {"S\xC3\x83O PAULO", "S\xC3\xA3o Paulo, Brazil", "America/Sao_Paulo", -23.5475, -46.63611},
        // A region of the name's key is left out of the label.
        {"zurich", "Z\xC3\xBCrich, Switzerland", "Europe/Zurich", 47.36667, 8.55},
        {"Zuerich", "Z\xC3\xBCrich, Switzerland", "Europe/Zurich", 47.36667, 8.55},  // its name in ASCII
        {"Koeln", "K\xC3\xB6ln, North Rhine-Westphalia, Germany", "Europe/Berlin", 50.93333, 6.95},
        // Another name of a big place, when no place has it as its own.
        {"New York", "New York City, New York, United States", "America/New_York", 40.71427, -74.00597},
        {"Cologne", "K\xC3\xB6ln, North Rhine-Westphalia, Germany", "Europe/Berlin", 50.93333, 6.95},
        {"Kiev", "Kyiv, Kyiv City, Ukraine", "Europe/Kyiv", 50.45466, 30.5238},
        // Regions named as they were when the places were listed.
        {"Ho Chi Minh City", "Ho Chi Minh City, Ho Chi Minh, Vietnam", "Asia/Ho_Chi_Minh", 10.82302, 106.62965},
        {"Kathmandu", "Kathmandu, Bagmati Province, Nepal", "Asia/Kathmandu", 27.70169, 85.3206},
        {"Kolkata", "Kolkata, West Bengal, India", "Asia/Kolkata", 22.56263, 88.36304},
    };
    for (const auto& c : cases) {
        const PlaceAnswer a = findBundled(c.query);
        if (c.label[0] == '\0') {
            EXPECT_EQ(a.outcome, PlaceOutcome::unknown) << c.query;
            continue;
        }
        ASSERT_EQ(a.outcome, PlaceOutcome::found) << c.query;
        EXPECT_EQ(placeLabel(a.place), c.label) << c.query;
        EXPECT_EQ(a.place.zone, c.zone) << c.query;
        EXPECT_DOUBLE_EQ(a.place.latitudeDegrees, c.latitude) << c.query;
        EXPECT_DOUBLE_EQ(a.place.longitudeDegrees, c.longitude) << c.query;
    }
}

TEST(Places, TheBundledPlacesCarryTheirDetails) {
    const PlaceAnswer berlin = findBundled("Berlin");
    ASSERT_EQ(berlin.outcome, PlaceOutcome::found);
    EXPECT_EQ(berlin.place.name, "Berlin");
    EXPECT_EQ(berlin.place.countryCode, "DE");
    EXPECT_EQ(berlin.place.country, "Germany");
    EXPECT_EQ(berlin.place.regionCode, "16");
    EXPECT_EQ(berlin.place.elevationMetres, 74);
    EXPECT_EQ(berlin.place.population, 3426354);
    EXPECT_TRUE(berlin.place.capital);
    // Capitals smaller than the cities are there too.
    for (const char* capital : {"Vatican City", "Ngerulmud", "Adamstown"}) {
        const PlaceAnswer a = findBundled(capital);
        ASSERT_EQ(a.outcome, PlaceOutcome::found) << capital;
        EXPECT_TRUE(a.place.capital) << capital;
        EXPECT_LT(a.place.population, 15000) << capital;
    }
    EXPECT_FALSE(findBundled("Portland").place.capital);
}

TEST(Places, AnAmbiguousNameTakesTheMostPopulousAndNamesTheOthers) {
    const PlaceAnswer portland = findBundled("Portland");
    ASSERT_EQ(portland.outcome, PlaceOutcome::found);
    const std::vector<std::string> others = labels(portland.namesakes);
    EXPECT_TRUE(contains(others, "Portland, Maine, United States")) << namesakesText(portland.namesakes);
    EXPECT_FALSE(contains(others, "Portland, Oregon, United States"));
    for (std::size_t i = 1; i < portland.namesakes.size(); ++i)
        EXPECT_GE(portland.namesakes[i - 1].population, portland.namesakes[i].population);
    // A region or country that leaves one place names no other.
    EXPECT_TRUE(findBundled("Paris, France").namesakes.empty());
    EXPECT_TRUE(findBundled("Portland, Oregon").namesakes.empty());

    // In the fixture: a second Portland in Oregon has the same label and is not
    // named again; the note counts what it leaves out.
    const PlaceAnswer fixed = findInFixture("Portland");
    ASSERT_EQ(fixed.outcome, PlaceOutcome::found);
    EXPECT_EQ(fixed.place.population, 652503);
    EXPECT_EQ(labels(fixed.namesakes), std::vector<std::string>{"Portland, Maine, United States"});
    Place a, b, c;
    a.name = b.name = c.name = "X";
    a.country = "A";
    b.country = "B";
    c.country = "C";
    EXPECT_EQ(namesakesText({a, b, c}, 3), "X, A; X, B; X, C");
    EXPECT_EQ(namesakesText({a, b, c}, 1), "X, A and 2 more");
    EXPECT_EQ(namesakesText({}), "");
}

TEST(Places, UnknownNamesGetSuggestions) {
    const struct {
        const char* query;
        std::vector<std::string> suggested;  // each among the suggestions
    } cases[] = {
        {"Pariss", {"Paris"}},
        {"Portlnd", {"Portland"}},
        {"Zurrich", {"Z\xC3\xBCrich"}},
        // The name is known, the region or country is not its: its namesakes.
        {"Paris, Germany", {"Paris, \xC3\x8Ele-de-France, France", "Paris, Texas, United States"}},
        {"Portland, Texas, FR", {"Portland, Oregon, United States"}},
    };
    for (const auto& c : cases) {
        const PlaceAnswer a = findBundled(c.query);
        EXPECT_EQ(a.outcome, PlaceOutcome::unknown) << c.query;
        EXPECT_LE(a.suggestions.size(), 3u) << c.query;
        for (const std::string& s : c.suggested) EXPECT_TRUE(contains(a.suggestions, s)) << c.query << ": " << s;
    }
    // Nothing near, nothing to look for, or too much to look at.
    for (const std::string& query : {std::string("Qxqxqxqxqxqxqxqx"), std::string(""), std::string(" , FR"),
                                     std::string(", Paris"), std::string(300, 'a'), std::string("a,b,c,d,e")}) {
        const PlaceAnswer a = findBundled(query);
        EXPECT_EQ(a.outcome, PlaceOutcome::unknown) << query;
        EXPECT_TRUE(a.suggestions.empty()) << query;
    }
}

TEST(Places, ReadsEveryShapeOfTheFileAndOnlyWellFormedLines) {
    // Read a byte at a time, in odd pieces and whole, the answer is the same.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        const PlaceAnswer a = findInFixture("Portland, Oregon", chunk);
        ASSERT_EQ(a.outcome, PlaceOutcome::found) << chunk;
        EXPECT_EQ(a.place.population, 652503) << chunk;
        EXPECT_EQ(findInFixture("Last", chunk).outcome, PlaceOutcome::found) << chunk;
    }
    const PlaceAnswer portland = findBundled("Portland, Maine", 1);
    ASSERT_EQ(portland.outcome, PlaceOutcome::found);
    EXPECT_EQ(placeLabel(portland.place), "Portland, Maine, United States");

    // A name with commas in it, other names, and a name whose key is not its
    // ASCII name's.
    EXPECT_EQ(findInFixture("Mianzhu, Deyang, Sichuan").place.name, "Mianzhu, Deyang, Sichuan");
    EXPECT_EQ(findInFixture("Lutetia").place.name, "Paris");
    EXPECT_EQ(findInFixture("nyc, usa").place.name, "New York City");
    EXPECT_EQ(findInFixture("Modling").place.name, "M\xC3\xB6" "dling");
    EXPECT_EQ(findInFixture("Moedling").place.name, "M\xC3\xB6" "dling");
    EXPECT_EQ(findInFixture("Moedling").place.country, "Austria");
    // A place's own name before another's other name; another name that
    // leads nowhere finds nothing.
    const PlaceAnswer paris = findInFixture("Paris");
    EXPECT_EQ(paris.place.countryCode, "FR");
    EXPECT_TRUE(paris.namesakes.empty());
    EXPECT_EQ(findInFixture("Nowhere").outcome, PlaceOutcome::unknown);
    // No line that is not well formed is a place.
    EXPECT_EQ(findInFixture("North").outcome, PlaceOutcome::unknown);

    // Lines out of order may hide places, but are read safely.
    std::vector<std::string> lines;
    std::istringstream in(fixture);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string reversed;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) reversed += *line + "\n";
    MemoryCatalogue shuffled(reversed);
    for (const char* query : {"Paris", "Portland, OR", "Lutetia", "Pariss", "North"})
        findPlace(shuffled, placesFileName, query);
}

TEST(Places, AFileThatCannotBeReadSaysWhy) {
    MemoryCatalogue missing(fixture);
    missing.opens = false;
    const PlaceAnswer a = findPlace(missing, placesFileName, "Paris");
    EXPECT_EQ(a.outcome, PlaceOutcome::unreadable);
    EXPECT_EQ(a.reason, "PLACES.DAT: No such file or directory");

    MemoryCatalogue failing(fixture);
    failing.failAt = 100;
    failing.chunk = 7;
    const PlaceAnswer b = findPlace(failing, placesFileName, "Paris");
    EXPECT_EQ(b.outcome, PlaceOutcome::unreadable);
    EXPECT_EQ(b.reason, "PLACES.DAT: Input/output error");
    EXPECT_EQ(failing.openCalls, failing.closeCalls);
    EXPECT_FALSE(failing.readWhileClosed);

    // A file far larger than any gazetteer is not read whole.
    MemoryCatalogue huge(std::string(65 * 1024 * 1024, '*'));
    const PlaceAnswer c = findPlace(huge, placesFileName, "Paris");
    EXPECT_EQ(c.outcome, PlaceOutcome::unreadable);
    EXPECT_EQ(c.reason, "PLACES.DAT: too large for a gazetteer");
    EXPECT_EQ(huge.openCalls, huge.closeCalls);
}

// A file that can be read at offsets is read only where the search looks,
// with the same answers, and one that fails there, or turns out shorter than
// it said, is unreadable with the reason.
TEST(Places, AFileReadAtOffsetsGivesTheSameAnswers) {
    for (const char* query : {"Berlin", "Portland", "Portland, ME", "paris, fr", "Cologne", "Moedling", "New York",
                              "Sao Paulo, Brazil", "Berln", "Zzzzqx", "Springfield, Texas"}) {
        MemoryCatalogue whole, blocks;
        whole.bytes = blocks.bytes = bundledBytes();
        blocks.atOffsets = true;
        blocks.chunk = 1000;  // reads that come back short
        const PlaceAnswer expected = findPlace(whole, placesFileName, query);
        const PlaceAnswer found = findPlace(blocks, placesFileName, query);
        EXPECT_EQ(found.outcome, expected.outcome) << query;
        EXPECT_EQ(placeLabel(found.place), placeLabel(expected.place)) << query;
        EXPECT_EQ(labels(found.namesakes), labels(expected.namesakes)) << query;
        EXPECT_EQ(found.suggestions, expected.suggestions) << query;
        EXPECT_EQ(blocks.openCalls, blocks.closeCalls) << query;
        EXPECT_FALSE(blocks.readWhileClosed) << query;
        // A name found reads a small part of the file; an unknown one, for its suggestions, all of it.
        if (expected.outcome == PlaceOutcome::found) {
            EXPECT_LT(blocks.offsetReads, 400) << query;
        }
    }
    for (const char* query : {"Portland, Oregon", "Last", "Lutetia", "North", "Paris"}) {
        MemoryCatalogue whole(fixture), blocks(fixture);
        blocks.atOffsets = true;
        EXPECT_EQ(placeLabel(findPlace(blocks, placesFileName, query).place),
                  placeLabel(findPlace(whole, placesFileName, query).place))
            << query;
    }

    MemoryCatalogue failing;
    failing.bytes = bundledBytes();
    failing.atOffsets = true;
    failing.failAt = bundledBytes().size() / 2;
    const PlaceAnswer a = findPlace(failing, placesFileName, "Berlin");  // the first look is at the middle
    EXPECT_EQ(a.outcome, PlaceOutcome::unreadable);
    EXPECT_EQ(a.reason, "PLACES.DAT: Input/output error");
    EXPECT_EQ(failing.openCalls, failing.closeCalls);

    // The file's first third, kept alive while it is read.
    MemoryCatalogue cut(bundledBytes().substr(0, bundledBytes().size() / 3));
    cut.atOffsets = true;
    cut.sizeAtOpen = bundledBytes().size();
    const PlaceAnswer b = findPlace(cut, placesFileName, "Berlin");
    EXPECT_EQ(b.outcome, PlaceOutcome::unreadable);
    EXPECT_EQ(b.reason, "PLACES.DAT: cut short while it was read");
}

// The bundled gazetteer is in the order the lookup halves it by: the tool that
// made it and the program agree on every key.
TEST(Places, TheBundledLinesAreInOrder) {
    EXPECT_EQ(firstLineOutOfOrder(bundledBytes()), "");
    EXPECT_EQ(firstLineOutOfOrder(fixture), "");
    EXPECT_EQ(firstLineOutOfOrder("P\t\tParis\r\nP\t\tBerlin\r\n"), "P\t\tBerlin");
    EXPECT_EQ(firstLineOutOfOrder("R\tUS\tOR\tOregon\nC\tFR\tFrance\n"), "C\tFR\tFrance");
}

// A place whose name has another key than its name in ASCII ("Mödling",
// "Moedling") has a line for its name under that key: the tool and the
// program fold every name alike.
TEST(Places, EveryOwnNameLeadsToItsPlace) {
    const auto fields = [](const std::string& line) {
        std::vector<std::string> f;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
        return f;
    };
    std::set<std::string> ownNames;  // key, place key, country and region
    std::vector<std::vector<std::string>> places;
    std::istringstream lines(bundledBytes());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = fields(line);
        if (line.rfind("N\t", 0) == 0 && f.size() == 5)
            ownNames.insert(foldedKey(f[1]) + "|" + f[2] + "|" + f[3] + "|" + f[4]);
        if (line.rfind("P\t", 0) == 0 && f.size() == 11) places.push_back(f);
    }
    std::vector<std::string> lost;
    for (const std::vector<std::string>& f : places) {
        const std::string key = foldedKey(f[2]);
        const std::string placeKey = nameKey(f[1].empty() ? f[2] : f[1]);
        if (key != placeKey && ownNames.count(key + "|" + placeKey + "|" + f[3] + "|" + f[4]) == 0)
            lost.push_back(f[2]);
    }
    EXPECT_GT(places.size(), 26000u);
    EXPECT_TRUE(lost.empty()) << lost.size() << " names, the first " << lost.front();
}

// Every zone the gazetteer names is one the system's zone database has.
TEST(Places, EveryZoneIsInTheSystemsDatabase) {
    const std::filesystem::path database = "/usr/share/zoneinfo";
    if (!std::filesystem::is_directory(database)) GTEST_SKIP() << "no zone database at " << database;
    std::istringstream lines(bundledBytes());
    std::vector<std::string> missing;
    int places = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("P\t", 0) != 0) continue;
        ++places;
        std::istringstream fields(line);
        std::string zone;
        for (int i = 0; i <= 9; ++i) std::getline(fields, zone, '\t');
        if (!std::filesystem::is_regular_file(database / zone) && !contains(missing, zone)) missing.push_back(zone);
    }
    EXPECT_GT(places, 26000);
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST(Coordinates, ReadsTheFormsPeopleWrite) {
    const struct {
        const char* text;
        double latitude, longitude;
    } cases[] = {
        {"52.52,13.405", 52.52, 13.405},
        {"52.52N,13.405E", 52.52, 13.405},
        {"52\xC2\xB0" "31'N,13\xC2\xB0" "24'E", 52 + 31 / 60.0, 13.4},            // 52°31'N,13°24'E
        {"52\xC2\xB0" "31'12\"N 13\xC2\xB0" "24'36\"E", 52 + 31 / 60.0 + 12 / 3600.0, 13 + 24 / 60.0 + 36 / 3600.0},
        {"52\xC2\xB0 31\xE2\x80\xB2 12\xE2\x80\xB3 N, 13\xC2\xB0 24\xE2\x80\xB2 E", 52 + 31 / 60.0 + 12 / 3600.0, 13.4},
        {"52\xC2\xBA" "31.5'N,13\xC2\xBA" "24'E", 52 + 31.5 / 60.0, 13.4},      // º and decimal minutes
        {"52\xC2\xB0" "31'12''N,13\xC2\xB0" "24'E", 52 + 31 / 60.0 + 12 / 3600.0, 13.4},  // '' for seconds
        {"52\xC2\xB0N,13\xC2\xB0W", 52, -13},
        {"33.87S, 151.21E", -33.87, 151.21},
        {"-33.87,151.21", -33.87, 151.21},
        {"\xE2\x88\x92" "33.87,+151.21", -33.87, 151.21},  // the typeset minus
        {"40.7128 n 74.0060 w", 40.7128, -74.006},
        {"N52.5 E13.4", 52.5, 13.4},
        {"13.4E,52.5N", 52.5, 13.4},  // the letters say which is which
        {"13.4E 52.5", 52.5, 13.4},
        {"  52.52 ,  13.405  ", 52.52, 13.405},
        {"52 13", 52, 13},
        {"90,180", 90, 180},
        {"-90,-180", -90, -180},
        {"0S,0W", 0, 0},
    };
    for (const auto& c : cases) {
        GroundPoint point;
        std::string error;
        ASSERT_EQ(readCoordinates(c.text, "--place", point, error), CoordinatesText::read) << c.text << ": " << error;
        EXPECT_DOUBLE_EQ(point.latitudeDegrees, c.latitude) << c.text;
        EXPECT_DOUBLE_EQ(point.longitudeDegrees, c.longitude) << c.text;
        EXPECT_FALSE(std::signbit(point.latitudeDegrees) && point.latitudeDegrees == 0) << c.text;
    }
}

TEST(Coordinates, SaysWhatIsWrongAndNamesTheOption) {
    const std::string cannot =
        "\" as a latitude and longitude (try 52.52,13.405 or 52\xC2\xB0" "31'N,13\xC2\xB0" "24'E)";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"91,0", "--place: latitude 91 is out of range (-90 to 90)"},
        {"-90.5,0", "--place: latitude -90.5 is out of range (-90 to 90)"},
        {"91S,0", "--place: latitude 91S is out of range (-90 to 90)"},
        {"0,181", "--place: longitude 181 is out of range (-180 to 180)"},
        {"180.5W,0", "--place: longitude 180.5W is out of range (-180 to 180)"},
        {"1" + std::string(400, '0') + ",0",
         "--place: latitude 1" + std::string(400, '0') + " is out of range (-90 to 90)"},
        {"52.5N,13.4N", "--place: \"52.5N,13.4N\" gives two latitudes"},
        {"13E,52W", "--place: \"13E,52W\" gives two longitudes"},
        {"52.5.3,13", "--place: cannot read \"52.5.3,13" + cannot},
        {"52", "--place: cannot read \"52" + cannot},
        {"52,", "--place: cannot read \"52," + cannot},
        {"52,13,7", "--place: cannot read \"52,13,7" + cannot},
        {"52.52 13.405 7", "--place: cannot read \"52.52 13.405 7" + cannot},
        {"-52.5S,13", "--place: cannot read \"-52.5S,13" + cannot},        // a sign and a letter
        {"N52.5S,13", "--place: cannot read \"N52.5S,13" + cannot},        // two letters
        {"52\xC2\xB0" "61'N,13E", "--place: cannot read \"52\xC2\xB0" "61'N,13E" + cannot},  // 61 minutes
        {"52\xC2\xB0" "30'60\"N,13E", "--place: cannot read \"52\xC2\xB0" "30'60\"N,13E" + cannot},
        // A fraction of a degree, and minutes; seconds without minutes.
        {"52.5\xC2\xB0" "30'N,13E", "--place: cannot read \"52.5\xC2\xB0" "30'N,13E" + cannot},
        {"52\xC2\xB0" "30\"N,13E", "--place: cannot read \"52\xC2\xB0" "30\"N,13E" + cannot},
        {"52.5N13.4E", "--place: cannot read \"52.5N13.4E" + cannot},  // nothing between them
        {"1e5", "--place: cannot read \"1e5" + cannot},
        {".5,13", "--place: cannot read \".5,13" + cannot},
    };
    for (const auto& c : cases) {
        GroundPoint point{1.0, 2.0};
        std::string error;
        EXPECT_EQ(readCoordinates(c.text, "--place", point, error), CoordinatesText::invalid) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(point.latitudeDegrees, 1.0) << c.text;
        EXPECT_EQ(point.longitudeDegrees, 2.0) << c.text;
    }
    GroundPoint point;
    std::string error;
    EXPECT_EQ(readCoordinates("95,0", "--observer", point, error), CoordinatesText::invalid);
    EXPECT_EQ(error.rfind("--observer: ", 0), 0u) << error;
}

TEST(Coordinates, NamesAreNotCoordinates) {
    for (const char* text : {"Berlin", "25 de Mayo", "6th of October City", "Paris, FR", "NEWS", "", " , ", "52.5x,13",
                             "52,13\n", "52\xE2\x80\xB2\x9B,13"}) {
        GroundPoint point;
        std::string error = "untouched";
        EXPECT_EQ(readCoordinates(text, "--place", point, error), CoordinatesText::notCoordinates) << text;
        EXPECT_EQ(error, "untouched") << text;
    }
}
