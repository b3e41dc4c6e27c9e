// The one list of what a map shows: an object of a kind the readers have never
// seen, added to it once, reaches the list, the labels, the vector chart and the
// pointer; a run lists each map once for all of them, and not at all when
// nothing reads it; the list and the title write the map's line alike.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "display/colourValue.h"
#include "driver/projection.h"
#include "map/mapAdditions.h"
#include "map/mapLabels.h"
#include "map/mapList.h"
#include "map/mapObjects.h"
#include "map/mapPointer.h"
#include "map/mapSvg.h"
#include "tests/MemoryCatalogue.h"
#include "tests/ScriptedConsole.h"
#include "tests/mapFixture.h"
#include "tests/svgCircles.h"
#include "tests/textRows.h"

namespace {
// Two kinds no reader knows of: one laid out as the stars are, one as the bodies.
constexpr MapObjectKind deepSkyObjects{"deep-sky", "object", "Object", ListLayout::brightestFirst,
                                       "Deep-sky objects on the map, brightest first:",
                                       "No deep-sky objects on the map."};
constexpr MapObjectKind horizonMarks{"horizon", "mark", "Mark", ListLayout::everyPlace, "", ""};

int countOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// An object at a place in the sky, where the map's projection puts it.
MapObject placedObject(const ChartState& state, const MapObjectKind& kind, double raHours, double decDegrees) {
    MapObject object;
    object.kind = &kind;
    object.raHours = raHours;
    object.decDegrees = decDegrees;
    const Projected p = project(state.geometry, raHours * units::hoursToRadians, decDegrees * units::degreesToRadians);
    if (p.placement == Placement::onMap) {
        object.point.place = MapPlace::drawn;
        object.point.x = p.pixelX;
        object.point.y = p.pixelY;
        object.point.exactX = p.x;
        object.point.exactY = p.y;
    }
    return object;
}

bool hasLabel(const MapLabels& plan, const std::string& text) {
    for (const auto& label : plan.labels)
        if (label.text == text) return true;
    return false;
}
}  // namespace

TEST(MapObjects, AKindAddedOnceReachesEveryReader) {
    MapFixture fixture(12, 22, 2026, 5.5, 0, 60);
    const ChartState& state = *fixture.state;
    const auto display = drawnMap(fixture);
    MapObjects plain;
    listMapObjects(plain, state, fixture.names, model1980());
    MapObjects objects = plain;

    MapObject nebula = placedObject(state, deepSkyObjects, 5.588, -5.39);
    nebula.name = "Orion Nebula";
    nebula.designation = "M42";
    nebula.magnitude = 4.0;
    nebula.symbol = {SymbolShape::dot, 5, 1, -1};
    nebula.rank = nebula.magnitude;
    MapObject east = placedObject(state, horizonMarks, 5.2, -12.0);
    east.name = "East";
    BodySymbol cross;
    cross.count = 5;
    cross.pixels[0] = {0, 0};
    cross.pixels[1] = {-1, 0};
    cross.pixels[2] = {1, 0};
    cross.pixels[3] = {0, -1};
    cross.pixels[4] = {0, 1};
    cross.colour = 12;
    east.symbol = {SymbolShape::pattern, 12, 1, static_cast<int8_t>(addMapPattern(objects, cross))};
    MapObject north;
    north.kind = &horizonMarks;
    north.name = "North";
    north.raHours = 5.5;
    north.decDegrees = 80.0;
    north.point.distanceDegrees = 80.0;  // outside the field
    north.rank = 1;
    ASSERT_EQ(nebula.point.place, MapPlace::drawn);
    ASSERT_EQ(east.point.place, MapPlace::drawn);
    ASSERT_TRUE(addMapObject(objects, nebula));
    ASSERT_TRUE(addMapObject(objects, east));
    ASSERT_TRUE(addMapObject(objects, north));
    sortForReading(objects);

    // The text list: a section for each new kind after those of the bodies and
    // the stars, each as its layout has it.
    const std::string before = formatMapList(state, plain, ListFormat::text);
    const std::string text = formatMapList(state, objects, ListFormat::text);
    ASSERT_EQ(text.rfind(before, 0), 0u) << "the bodies and the stars are listed as they were";
    char nebulaPixel[32];
    std::snprintf(nebulaPixel, sizeof nebulaPixel, "%d, %d", nebula.point.x, nebula.point.y);
    char eastPixel[32];
    std::snprintf(eastPixel, sizeof eastPixel, "pixel %d, %d", east.point.x, east.point.y);
    const std::vector<std::string> added = linesOf(text.substr(before.size()));
    const std::vector<std::string> expected = {
        "Deep-sky objects on the map, brightest first:",
        "Object                         Mag  Right asc.    Declination    Pixel",
        "Orion Nebula (M42)             4.0 05h 35m 17s   -05° 23' 24\"   " + std::string(nebulaPixel),
        "Mark     Right asc.    Declination    On the map",
        "East     05h 12m 00s   -12° 00' 00\"   " + std::string(eastPixel),
        "North    05h 30m 00s   +80° 00' 00\"   outside the field, 80° away",
    };
    EXPECT_EQ(added, expected);

    // The table for scripts: a row of each, under the kind's key, as wide as the header.
    const auto rows = linesOf(formatMapList(state, objects, ListFormat::tsv));
    const auto plainRows = linesOf(formatMapList(state, plain, ListFormat::tsv));
    ASSERT_EQ(rows.size(), plainRows.size() + 3);
    const std::size_t columns = fieldsOf(rows[0]).size();
    std::map<std::string, std::vector<std::string>> byName;
    for (const auto& row : rows) {
        const auto fields = fieldsOf(row);
        EXPECT_EQ(fields.size(), columns) << row;
        byName[fields[1]] = fields;
    }
    EXPECT_EQ(byName["Orion Nebula"][0], "deep-sky");
    EXPECT_EQ(byName["Orion Nebula"][2], "M42");
    EXPECT_EQ(byName["Orion Nebula"][7], "4.00");
    EXPECT_EQ(byName["Orion Nebula"][8], "drawn");
    EXPECT_EQ(byName["Orion Nebula"][9], std::to_string(nebula.point.x));
    EXPECT_EQ(byName["East"][0], "horizon");
    EXPECT_EQ(byName["East"][7], "");
    EXPECT_EQ(byName["North"][8], "outside-field");
    EXPECT_EQ(byName["North"][9], "");
    EXPECT_EQ(byName["North"][11], "80.00");

    // The labels: a mark always, an object with a magnitude within the limit
    // only; both are symbols that other labels keep clear of.
    const MapLabels bright = planMapLabels(objects, 3.0);
    const MapLabels faint = planMapLabels(objects, 6.0);
    EXPECT_TRUE(hasLabel(bright, "East"));
    EXPECT_FALSE(hasLabel(bright, "Orion Nebula"));
    EXPECT_TRUE(hasLabel(faint, "Orion Nebula"));
    EXPECT_EQ(faint.symbols.size(), planMapLabels(plain, 6.0).symbols.size() + 2);
    for (const auto& label : faint.labels) {
        if (label.text == "Orion Nebula") {
            EXPECT_EQ(label.colour, 5);
        }
    }

    // The vector chart: the object a circle at its exact place, the mark a
    // path of its pattern's cells.
    const std::string svg = mapSvg(SvgChart{state, display->screen, {}, nullptr, {}, false, 1, &objects});
    const std::string plainSvg = mapSvg(SvgChart{state, display->screen, {}, nullptr, {}, false, 1, &plain});
    EXPECT_EQ(plainSvg, mapSvg(SvgChart{state, display->screen, {}, nullptr, {}, false, 1}));
    const auto circles = svgCircles(svg);
    ASSERT_EQ(circles.size(), svgCircles(plainSvg).size() + 1);
    const Rgb fill = egaColourRgb(display->screen.palette[5]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", fill.red, fill.green, fill.blue);
    EXPECT_NEAR(circles.back().cx, nebula.point.exactX, 0.001);
    EXPECT_NEAR(circles.back().cy, nebula.point.exactY * svgRowHeight, 0.001);
    EXPECT_NEAR(circles.back().r, svgStarRadius(4.0), 0.001);
    EXPECT_EQ(circles.back().fill, hex);
    // A symbol's cells over a backing of the sky.
    EXPECT_EQ(countOf(svgGroup(svg, "bodies"), "<path "), countOf(svgGroup(plainSvg, "bodies"), "<path ") + 2);
    EXPECT_EQ(countOf(svgGroup(svg, "bodies"), "h-1.6z"), countOf(svgGroup(plainSvg, "bodies"), "h-1.6z") + cross.count);

    // The pointer: each by its names and facts; the one off the map nowhere.
    const MapPointerText pointer(state, objects);
    EXPECT_EQ(pointer.textAt(nebula.point.x, nebula.point.y),
              "Orion Nebula (M42), magnitude 4.0, RA 05h 35m 17s, Dec -05° 23' 24\"");
    EXPECT_EQ(pointer.textAt(east.point.x + 1, east.point.y), "East, RA 05h 12m 00s, Dec -12° 00' 00\"");
    EXPECT_EQ(pointer.textAt(0, 0), mapSummary(state));
}

// An object without a name is called by its designation, else by its kind.
TEST(MapObjects, TitleOfAnObject) {
    const struct {
        const char* name;
        const char* designation;
        const char* title;
    } cases[] = {
        {"Betelgeuse", "alf Ori", "Betelgeuse (alf Ori)"},
        {"Betelgeuse", "", "Betelgeuse"},
        {"", "alf Ori", "alf Ori"},
        {"", "", "star"},
    };
    for (const auto& c : cases) {
        MapObject star;
        star.kind = &starObjects;
        star.name = c.name;
        star.designation = c.designation;
        EXPECT_EQ(objectTitle(star), c.title);
    }
    MapObject mark;
    mark.kind = &horizonMarks;
    EXPECT_EQ(objectTitle(mark), "mark");
}

// The list holds no more than its room, and says so.
TEST(MapObjects, FullListRefusesMore) {
    MapObjects objects;
    clearMapObjects(objects);
    MapObject mark;
    mark.kind = &horizonMarks;
    int added = 0;
    while (addMapObject(objects, mark)) ++added;
    EXPECT_EQ(added, mapObjectCapacity);
    sortForReading(objects);
    EXPECT_EQ(objects.inReadingOrder().size(), static_cast<std::size_t>(mapObjectCapacity));
    for (int k = 0; k < mapKindCapacity; ++k) addMapKind(objects, k % 2 == 0 ? deepSkyObjects : starObjects);
    EXPECT_EQ(objects.kindCount, 3);
    mark.kind = nullptr;
    clearMapObjects(objects);
    EXPECT_FALSE(addMapObject(objects, mark));
}

namespace {
// Names for a catalogue in memory: the same lines, with proper names after the
// columns the loader reads.
constexpr char namedOrion[] =
    "bet Ori05145-0812  0.1 -0.03  HIP 24436 Rigel\r\n"
    "gam Ori05251+0621  1.6 -0.22  HIP 25336 Bellatrix\r\n"
    "del Ori05320-0018  2.2 -0.22\r\n"
    "alf Ori05552+0724  0.5  1.85  HIP 27989 Betelgeuse\r\n"
    "alf CMa06451-1643 -1.4  0.00  HIP 32349 Sirius\r\n";

// Saves nothing; counts the vector charts and keeps the last.
class KeptCharts final : public PictureFiles {
public:
    void saveMap(const SavedMap& map) override {
        if (map.svg == nullptr) return;
        ++count;
        last = *map.svg;
    }
    void mapOutOfMemory(bool, bool) override {}
    int count = 0;
    std::string last;
};

// A presenter that follows the pointer: when a finished map is described, what
// it says under every pixel where something is named.
class PointerSurvey final : public Presenter {
public:
    bool describesMaps() const override { return true; }
    void describeMap(const MapDescription* description) override {
        if (description == nullptr) return;
        std::map<std::pair<int, int>, std::string> named;
        char summary[512] = "";
        description->describeAt(-100, -100, 4, 3, summary, sizeof summary);
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                char text[512];
                description->describeAt(x, y, 0, 0, text, sizeof text);
                if (std::string(text) != summary) named[{x, y}] = text;
            }
        if (std::string(summary).find("Keys: N") != std::string::npos) maps.push_back(std::move(named));
    }
    std::vector<std::map<std::pair<int, int>, std::string>> maps;  // one per map shown
};
}  // namespace

// A run with every reader on lists each map once; what the list says is drawn
// is named by the pointer at that pixel, and every label of the vector chart
// is a name in the list.
TEST(MapAdditions, EachMapIsListedOnceForEveryReader) {
    MemoryCatalogue catalogue(namedOrion);
    std::vector<NamedStar> names;
    std::string unread;
    ASSERT_TRUE(readStarNames(catalogue, "NOCTA.DAT", names, unread)) << unread;
    LabelsAndListOptions text;
    text.labels = true;
    text.labelMagnitude = 6.0;
    text.list = true;
    text.listFormat = ListFormat::tsv;
    PictureOptions pictures;
    pictures.svg = true;
    KeptCharts charts;
    MapAdditions additions(text, pictures, {}, names, model1980(), &charts);
    PointerSurvey survey;
    ScriptedConsole console;
    console.keys = {'n', 'q'};
    console.answers = {"", "6", "", "90"};  // the second map: 6 h, 90° wide
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    display->presenter = &survey;
    ChartServices services{console, *display, catalogue, nullptr};
    services.layer = &additions;
    ChartRequest request;
    request.drawAtOnce = true;
    request.date = ChartDate{12.0, 22.0, 2026.0};
    request.centreRaHours = 5.5;
    request.centreDecDegrees = 0.0;
    request.widthDegrees = 60.0;
    EXPECT_EQ(runChart(*state, services, request), 0);
    EXPECT_EQ(additions.mapsListed(), 2);
    EXPECT_EQ(charts.count, 2);
    ASSERT_EQ(survey.maps.size(), 2u);

    int map = -1;
    int drawn = 0;
    std::vector<std::string> listedNames;
    for (const auto& line : linesOf(console.transcript)) {
        const auto fields = fieldsOf(line);
        if (fields.size() < 11) continue;
        if (fields[0] == "kind") {
            ++map;
            continue;
        }
        ASSERT_GE(map, 0);
        if (map == 1) listedNames.push_back(fields[1]);
        if (fields[8] != "drawn") continue;
        ++drawn;
        const auto& named = survey.maps[static_cast<std::size_t>(map)];
        const auto at = named.find({std::stoi(fields[9]), std::stoi(fields[10])});
        ASSERT_NE(at, named.end()) << line;
        EXPECT_EQ(at->second.rfind(fields[1], 0), 0u) << at->second << " for " << line;
    }
    EXPECT_EQ(map, 1);
    EXPECT_GE(drawn, 8);
    // The last map's labels, in its vector chart.
    int labels = 0;
    const std::size_t labelsEnd = charts.last.find("</g>", charts.last.find("<g id=\"labels\""));
    for (std::size_t at = charts.last.find("<text ", charts.last.find("<g id=\"labels\""));
         at != std::string::npos && at < labelsEnd; at = charts.last.find("<text ", at + 1)) {
        const std::size_t start = charts.last.find('>', at) + 1;
        const std::string label = charts.last.substr(start, charts.last.find('<', start) - start);
        EXPECT_NE(std::find(listedNames.begin(), listedNames.end(), label), listedNames.end()) << label;
        ++labels;
    }
    EXPECT_GE(labels, 4);

    // Nothing reads the maps: none is listed.
    MapAdditions none(LabelsAndListOptions{}, PictureOptions{}, {}, names, model1980());
    NullPresenter nowhere;
    display->presenter = &nowhere;
    services.layer = &none;
    console.keys = {'q'};
    EXPECT_EQ(runChart(*state, services, request), 0);
    EXPECT_EQ(none.mapsListed(), 0);
}

// The list's first line is the field's line, written once: also for a
// declination no field has, whose digits are written whole, and for one that
// is not a number. The title writes the same line, but with the decimals that
// give a map back from the command line where the list's do not.
TEST(MapText, TheListAndTheTitleWriteOneLine) {
    const struct {
        double raHours, decDegrees, width;
        const char* titleLine;  // null: the list's
    } fields[] = {{4.9, 10, 70, nullptr},
                  {23.9999999, -89.95, 0.25, "12/22/2026 18:00 UT, centre 23.9999999 h -89.95°, 0.25° wide"},
                  {12, 1e300, 70, nullptr},
                  {12, NAN, 70, nullptr}};
    for (const auto& f : fields) {
        MapFixture fixture(12, 22, 2026, f.raHours, f.decDegrees, f.width, {});
        const std::string list = formatMapList(*fixture.state, fixture.names, ListFormat::text, model1980());
        const std::string first = list.substr(0, list.find('\n'));
        const std::string title = mapSummary(*fixture.state);
        const std::string line = title.substr(0, title.find(". Keys: "));
        EXPECT_EQ(first, "Map of " + mapFieldLine(*fixture.state, ""));
        EXPECT_EQ(line, f.titleLine != nullptr ? f.titleLine : mapFieldLine(*fixture.state, ""));
        const std::string wide = "° wide";
        EXPECT_EQ(line.substr(line.size() - wide.size()), wide) << line;
    }
    // Whole, not cut short after a buffer's worth of digits.
    MapFixture absurd(12, 22, 2026, 12, 1e300, 70, {});
    char whole[400];
    std::snprintf(whole, sizeof whole, "centre 12.00 h %+.1f°, 70° wide", 1e300);
    const std::string line = mapFieldLine(*absurd.state, "");
    ASSERT_GT(line.size(), std::strlen(whole));
    EXPECT_EQ(line.substr(line.size() - std::strlen(whole)), whole);
}
