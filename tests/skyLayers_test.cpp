// The sky beyond the catalogue on the map: fainter stars and deep-sky objects
// land where a catalogue star of the same place lands, with both models and
// at more than one date; each deep-sky type has its symbol, and a large object
// its apparent size; what is off the field is not drawn; the Milky Way fills
// the same places of the sky whatever the map; each option's map differs
// from the default one only by its own layer; the saved charts draw each
// layer; a constellation's name falls back on its centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "display/lineColours.h"
#include "driver/projection.h"
#include "ephemeris/units.h"
#include "map/atlasStyle.h"
#include "map/deepSkyLayer.h"
#include "map/extraSky.h"
#include "map/faintStarLayer.h"
#include "map/mapLabels.h"
#include "map/mapPointer.h"
#include "map/milkyWayLayer.h"
#include "names/faintStars.h"
#include "precise/PreciseModel.h"
#include "tests/MemoryCatalogue.h"
#include "tests/mapFixture.h"
#include "tests/readPng.h"

namespace {
std::string sourceFile(const char* name) {
    std::ifstream in(std::string(NOCTA_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<DeepSkyObject> shippedDeepSky() {
    std::vector<DeepSkyObject> objects;
    MemoryCatalogue file(sourceFile("DEEPSKY.DAT"));
    std::string reason;
    readDeepSky(file, deepSkyFileName, objects, reason);
    return objects;
}

// A map of the field with no catalogue stars, its bodies by the model.
struct SkyMap {
    MapFixture fixture;
    std::unique_ptr<Display> display = std::make_unique<Display>();

    SkyMap(double month, double day, double year, double ra, double dec, double width, EphemerisModel& model)
        : fixture(month, day, year, ra, dec, width, {}) {
        model.catalogueLoaded(fixture.state->bodies);
        computeBodies(*fixture.state, model);
        enterGraphics(*display);
        setMapColours(*display);
    }
    ChartState& state() { return *fixture.state; }
};

// Where a catalogue star at J2000 right ascension and declination is drawn
// on the map of state, by the model that computed it.
MapPoint catalogueStarAt(ChartState& state, EphemerisModel& model, double raHours, double decDegrees) {
    BodyTable& bodies = state.bodies;
    bodies.ra[firstStarSlot] = raHours * units::hoursToRadians;
    bodies.dec[firstStarSlot] = decDegrees * units::degreesToRadians;
    bodies.lastSlot = firstStarSlot;
    model.catalogueLoaded(bodies);
    computeBodies(state, model);
    return locateSlot(state, firstStarSlot);
}

struct ModelCase {
    const char* name;
    bool precise;
};
constexpr ModelCase models[] = {{"1980", false}, {"precise", true}};
struct DateCase {
    double month, day, year;
};
constexpr DateCase dates[] = {{3, 5, 1988}, {12, 22, 2026}};

int colourCount(const Screen& screen, uint8_t colour) {
    int count = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) count += screen.colourAt(x, y) == colour;
    return count;
}
}  // namespace

TEST(SkyLayers, FaintStarsLandWhereCatalogueStarsOfTheirPlaceDo) {
    MemoryCatalogue file(sourceFile("FAINTSTARS.DAT"));
    for (const ModelCase& m : models) {
        for (const DateCase& d : dates) {
            PreciseModel precise;
            EphemerisModel& model = m.precise ? static_cast<EphemerisModel&>(precise) : model1980();
            SkyMap map(d.month, d.day, d.year, 5.5, 0.0, 20.0, model);
            FaintStarLayer layer(file, 8.0, true);
            ASSERT_TRUE(layer.draw(map.state(), model, *map.display)) << layer.problem();
            ASSERT_GT(layer.shown().size(), 100u);
            // A sample: every fortieth star drawn.
            for (std::size_t i = 0; i < layer.shown().size(); i += 40) {
                const FaintStarOnMap& star = layer.shown()[i];
                FaintStar read;
                std::string reason;
                // Its J2000 place from the file again, by its HIP number.
                bool found = false;
                forEachFaintStar(file, faintStarFileName, 8.0, [&](const FaintStar& s) {
                    if (s.hip == star.hip) {
                        read = s;
                        found = true;
                    }
                }, reason);
                ASSERT_TRUE(found) << star.hip;
                SkyMap reference(d.month, d.day, d.year, 5.5, 0.0, 20.0, model);
                const MapPoint expected = catalogueStarAt(reference.state(), model, faintRaHours(read), faintDecDegrees(read));
                ASSERT_EQ(expected.place, MapPlace::drawn) << star.hip;
                EXPECT_NEAR(star.at.x, expected.exactX, 1e-6) << m.name << ", HIP " << star.hip;
                EXPECT_NEAR(star.at.y, expected.exactY, 1e-6) << m.name << ", HIP " << star.hip;
                EXPECT_EQ(star.designation, "HIP " + std::to_string(star.hip));
            }
        }
    }
}

TEST(SkyLayers, MessierObjectsLandWhereCatalogueStarsOfTheirPlaceDo) {
    const std::vector<DeepSkyObject> objects = shippedDeepSky();
    struct Field {
        const char* messier;
        double ra, dec, width;
    };
    const Field fields[] = {{"M 31", 0.7, 41.0, 10}, {"M 42", 5.6, -5.0, 10}, {"M 13", 16.7, 36.0, 10}, {"M 104", 12.7, -11.0, 10}};
    for (const ModelCase& m : models) {
        for (const DateCase& d : dates) {
            for (const Field& f : fields) {
                PreciseModel precise;
                EphemerisModel& model = m.precise ? static_cast<EphemerisModel&>(precise) : model1980();
                SkyMap map(d.month, d.day, d.year, f.ra, f.dec, f.width, model);
                const std::vector<DeepSkyOnMap> shown = drawDeepSky(map.state(), model, objects, {}, *map.display);
                const DeepSkyOnMap* found = nullptr;
                for (const DeepSkyOnMap& s : shown)
                    if (s.object->designation == f.messier) found = &s;
                ASSERT_NE(found, nullptr) << f.messier;
                SkyMap reference(d.month, d.day, d.year, f.ra, f.dec, f.width, model);
                const MapPoint expected =
                    catalogueStarAt(reference.state(), model, found->object->raHours, found->object->decDegrees);
                EXPECT_NEAR(found->at.x, expected.exactX, 1e-6) << m.name << " " << f.messier;
                EXPECT_NEAR(found->at.y, expected.exactY, 1e-6) << m.name << " " << f.messier;
                EXPECT_EQ(found->at.pixelX, expected.x);
                EXPECT_EQ(found->at.pixelY, expected.y);
            }
        }
    }
}

// Each type's least symbol, as the table gives it, centred on the object's
// pixel: the shape the atlases give it.
TEST(SkyLayers, EachTypeHasItsSymbol) {
    struct Case {
        DeepSkyType type;
        int width, height;   // of the symbol's pixels
        bool centre;         // the centre pixel drawn (a cross)
        bool dotted;         // no two pixels side by side
        bool corners;        // a square's corners
    };
    const Case cases[] = {
        {DeepSkyType::galaxy, 11, 5, false, false, false},          // an ellipse twice as wide as tall
        {DeepSkyType::openCluster, 9, 7, false, true, false},       // a dotted circle
        {DeepSkyType::globularCluster, 9, 7, true, false, false},   // a circle with a cross
        {DeepSkyType::nebula, 7, 5, false, false, true},            // a square
        {DeepSkyType::supernovaRemnant, 7, 5, false, false, true},
        {DeepSkyType::planetaryNebula, 11, 9, false, false, false},  // a circle with four ticks
        {DeepSkyType::clusterWithNebula, 9, 7, false, false, true},  // a square with dots inside
        {DeepSkyType::darkNebula, 7, 5, false, true, true},          // a dotted square
        {DeepSkyType::asterism, 9, 7, false, true, false},
    };
    for (const Case& c : cases) {
        SkyMap map(3, 5, 1988, 6.0, 10.0, 30.0, model1980());
        DeepSkyObject object;
        object.designation = "X 1";
        object.type = c.type;
        object.magnitude = 5.0;
        object.majorArcmin = object.minorArcmin = std::nan("");
        object.raHours = 6.0;
        object.decDegrees = 10.0;
        const std::vector<DeepSkyObject> objects{object};
        const std::vector<DeepSkyOnMap> shown =
            drawDeepSky(map.state(), model1980(), objects, {true, 10.0, true}, *map.display);
        ASSERT_EQ(shown.size(), 1u) << deepSkyTypeName(c.type);
        ASSERT_FALSE(shown[0].apparentSize);
        const Screen& screen = map.display->screen;
        std::set<std::pair<int, int>> drawn;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if (screen.colourAt(x, y) == deepSkyColour) drawn.insert({x - shown[0].at.pixelX, y - shown[0].at.pixelY});
        std::set<std::pair<int, int>> symbol;
        for (const SymbolPixel& p : deepSkySymbol(c.type)) symbol.insert({p.dx, p.dy});
        EXPECT_EQ(drawn, symbol) << deepSkyTypeName(c.type);
        int left = 99, right = -99, top = 99, bottom = -99;
        bool neighbours = false;
        for (const auto& [x, y] : drawn) {
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            neighbours = neighbours || drawn.count({x + 1, y}) > 0;
        }
        EXPECT_EQ(right - left + 1, c.width) << deepSkyTypeName(c.type);
        EXPECT_EQ(bottom - top + 1, c.height) << deepSkyTypeName(c.type);
        EXPECT_EQ(drawn.count({0, 0}) > 0, c.centre) << deepSkyTypeName(c.type);
        EXPECT_EQ(!neighbours, c.dotted) << deepSkyTypeName(c.type);
        EXPECT_EQ(drawn.count({left, top}) > 0 && drawn.count({right, bottom}) > 0, c.corners) << deepSkyTypeName(c.type);
    }
}

// An object larger on the map than its symbol is drawn at its apparent size:
// M 31 on a 10-degree map spans its 190' by 60' (its major axis east-west,
// the data giving no orientation); on a map of the whole sky it is a symbol
// again.
// What lies off the field is not drawn at all.
TEST(SkyLayers, LargeObjectsAtTheirSizeAndNothingOffTheField) {
    const std::vector<DeepSkyObject> objects = shippedDeepSky();
    const DeepSkyObject* m31 = nullptr;
    for (const DeepSkyObject& o : objects)
        if (o.designation == "M 31") m31 = &o;
    ASSERT_NE(m31, nullptr);
    const std::vector<DeepSkyObject> one{*m31};
    {
        SkyMap map(3, 5, 1988, m31->raHours, m31->decDegrees, 10.0, model1980());
        const std::vector<DeepSkyOnMap> shown = drawDeepSky(map.state(), model1980(), one, {}, *map.display);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].apparentSize);
        int left = screenWidth, right = 0, top = screenHeight, bottom = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if (map.display->screen.colourAt(x, y) == deepSkyColour)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        // The projection's scale at the centre: 67840 / 10 pixels per tan(half angle).
        const double scale = mapScaleFor(10.0);
        const double across = 2 * scale * std::tan(95.0 / 60 * units::degreesToRadians / 2);
        const double down = 2 * 0.68 * scale * std::tan(30.0 / 60 * units::degreesToRadians / 2);
        EXPECT_NEAR(right - left, across, 2.0);
        EXPECT_NEAR(bottom - top, down, 2.0);
    }
    {
        SkyMap map(3, 5, 1988, m31->raHours, m31->decDegrees, 360.0, model1980());
        const std::vector<DeepSkyOnMap> shown = drawDeepSky(map.state(), model1980(), one, {}, *map.display);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_FALSE(shown[0].apparentSize);
        EXPECT_EQ(colourCount(map.display->screen, deepSkyColour), static_cast<int>(deepSkySymbol(DeepSkyType::galaxy).size()));
    }
    {
        // A 10-degree field 30 degrees away.
        SkyMap map(3, 5, 1988, m31->raHours + 2, m31->decDegrees, 10.0, model1980());
        EXPECT_TRUE(drawDeepSky(map.state(), model1980(), one, {}, *map.display).empty());
        EXPECT_EQ(colourCount(map.display->screen, deepSkyColour), 0);
    }
    // The selection: the default takes every Messier object, a limit only those
    // within it, and none takes the dark nebulae but all.
    DeepSkyObject dark = *m31;
    dark.type = DeepSkyType::darkNebula;
    dark.magnitude = std::nan("");
    DeepSkyObject faint = *m31;
    faint.designation = "NGC 1";
    faint.magnitude = 10.5;
    const DeepSkySelection byDefault{}, toFour{false, 4.0, false}, all{true, 10.0, true};
    EXPECT_TRUE(selected(byDefault, *m31));
    EXPECT_FALSE(selected(byDefault, faint));
    EXPECT_TRUE(selected(toFour, *m31));
    EXPECT_FALSE(selected(toFour, faint));
    EXPECT_FALSE(selected(byDefault, dark));
    EXPECT_TRUE(selected(all, dark));
}

// Places well inside the Milky Way, and the galactic poles, each on maps of
// several fields and widths: the same place is in the same level whatever
// the map, its centre or its side, and on a map of the whole sky.
TEST(SkyLayers, TheMilkyWayFillsTheSamePlacesOnEveryMap) {
    MemoryCatalogue file(sourceFile("MILKYWAY.DAT"));
    struct Place {
        const char* what;
        double ra, dec;
        bool inside;
    };
    const Place places[] = {
        {"the north galactic pole", 12.857, 27.13, false}, {"the south galactic pole", 0.857, -27.13, false},
        {"the Cygnus star cloud", 20.3, 38.0, true},       {"the Scutum star cloud", 18.6, -7.0, true},
        {"the Carina arm", 10.7, -59.5, true},             {"Orion's belt", 5.6, -1.2, false},
    };
    struct Map {
        double dRa, dDec, width;  // the field's centre from the place, and its width
    };
    const Map maps[] = {{0, 0, 2}, {0, 0, 30}, {1, 10, 60}, {-2, -15, 90}, {6, 20, 360}, {12, 0, 360}};
    for (const Place& place : places) {
        std::set<uint8_t> colours;
        for (const Map& m : maps) {
            double ra = std::fmod(place.ra + m.dRa + 24, 24);
            const double dec = std::clamp(place.dec + m.dDec, -89.0, 89.0);
            SkyMap map(3, 5, 1988, ra, dec, m.width, model1980());
            const Projected at = project(map.state().geometry, place.ra * units::hoursToRadians,
                                         place.dec * units::degreesToRadians);
            if (at.placement != Placement::onMap || at.pixelX >= screenWidth || at.pixelY >= screenHeight) continue;
            MilkyWayLayer layer(file, false);
            ASSERT_TRUE(layer.draw(map.state(), model1980(), *map.display)) << layer.problem();
            colours.insert(map.display->screen.colourAt(at.pixelX, at.pixelY));
        }
        ASSERT_FALSE(colours.empty()) << place.what;
        EXPECT_EQ(colours.size(), 1u) << place.what << ": the same on every map";
        EXPECT_EQ(isMilkyWayColour(*colours.begin()), place.inside) << place.what;
    }
}

namespace {
// The exact screen saved by a run of the program with these options.
PngImage savedMap(const std::vector<std::string>& options) {
    ScratchFolder folder;
    std::vector<std::string> arguments{"--display=none", "--no-sound", "--date=2026-12-22", "--save-maps=" + folder.path()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ProgramResult run = runProgram(NOCTA_BINARY, arguments, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    PngImage image;
    std::string error;
    EXPECT_TRUE(readPng(folder.file("map-001.png"), image, error)) << error;
    return image;
}
}  // namespace

// Each option adds its own layer and nothing else: every pixel that differs
// from the default map was sky there and is now in the layer's colours.
TEST(SkyLayers, EachOptionsMapDiffersOnlyByItsLayer) {
    const std::vector<std::string> field{"--ra=19.5", "--dec=30", "--width=60"};
    const PngImage plain = savedMap(field);
    ASSERT_EQ(plain.pixels.size(), static_cast<std::size_t>(screenWidth * screenHeight));
    const Rgb black{0, 0, 0};
    const std::set<uint32_t> starColours = {0x5555FF, 0xAAAAFF, 0xFFFFFF, 0xFFFFAA, 0xFFAA00, 0xFF5555};
    const Rgb frame{0xAA, 0x00, 0x55};
    struct Case {
        const char* option;
        std::set<uint32_t> colours;  // what a changed pixel may now be
        bool overFrame;              // dots go over the frame, as the catalogue's stars do
    };
    const Case cases[] = {
        {"--stars=8", starColours, true},
        {"--deep-sky", {0xFFFFFF}, false},
        {"--milky-way", {packedRgb(egaColourRgb(milkyWayFaintColourValue)), packedRgb(egaColourRgb(milkyWayBrightColourValue))},
         false},
        {"--boundaries", {0xAA0055}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = field;
        options.push_back(c.option);
        const PngImage layered = savedMap(options);
        ASSERT_EQ(layered.pixels.size(), plain.pixels.size()) << c.option;
        long changed = 0, strays = 0;
        for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
            if (layered.pixels[i] == plain.pixels[i]) continue;
            ++changed;
            const bool wasSky = plain.pixels[i] == black || (c.overFrame && plain.pixels[i] == frame);
            if (!wasSky || c.colours.count(packedRgb(layered.pixels[i])) == 0) ++strays;
        }
        EXPECT_GT(changed, 100) << c.option;
        EXPECT_EQ(strays, 0) << c.option;
    }
}

// --center finds a deep-sky object by its designations and names without
// --deep-sky, at three times its size and at least 5 degrees, or the width
// given; a near miss is offered the nearest names.
TEST(SkyLayers, TheCentreByADeepSkyObjectsName) {
    struct Case {
        const char* centre;
        const char* width;   // "" for none
        int exitCode;
        const char* shows;   // in the list's first line, or in the error
    };
    const Case cases[] = {
        {"M31", "", 0, "centre 0.71 h +41.3°, 9.5° wide"},
        {"Andromeda Galaxy", "", 0, "centre 0.71 h +41.3°, 9.5° wide"},
        {"NGC 224", "", 0, "centre 0.71 h +41.3°, 9.5° wide"},
        {"M 42", "", 0, "centre 5.59 h -5.5°, 5° wide"},
        {"NGC 7000", "", 0, "centre 20.98 h +44.3°, 6° wide"},
        {"Pleiades", "", 0, "centre 3.78 h +24.1°, 5.5° wide"},
        {"Pleiades", "20", 0, "centre 3.78 h +24.1°, 20° wide"},
        {"Pleiads", "", 2, "no object called \"Pleiads\"; did you mean Pleiades?"},
        {"M311", "", 2, "did you mean M 31, M 11 or B 311?"},
        {"Andromeda Galaxi", "", 2, "did you mean Andromeda Galaxy?"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--display=none", "--no-sound", "--date=2026-12-22", "--list",
                                           std::string("--center=") + c.centre};
        if (*c.width != '\0') arguments.push_back(std::string("--width=") + c.width);
        const ProgramResult run = runProgram(NOCTA_BINARY, arguments, "");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.centre << ": " << run.err;
        EXPECT_NE((c.exitCode == 0 ? run.out : run.err).find(c.shows), std::string::npos) << c.centre << ": " << run.out << run.err;
    }
}

// The objects reach the map's one list: the named faint stars and every deep-sky
// object drawn are rows of their kinds with their facts; a Messier object is
// labelled by its number and name, whatever the labels' magnitude; the
// pointer names a faint star by its HIP number and magnitude.
TEST(SkyLayers, TheListTheLabelsAndThePointerShowThem) {
    const ProgramResult run = runProgram(NOCTA_BINARY,
                                         {"--display=none", "--no-sound", "--date=2026-12-22", "--center=M 42", "--width=20",
                                          "--deep-sky", "--stars=8", "--list=tsv"},
                                         "");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> header;
    const auto fieldsOf = [](const std::string& line) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        return fields;
    };
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields[0] == "kind") header = fields;
        if (fields[0] == "dso" || fields[0] == "faint-star") rows[fields[2]] = fields;
    }
    // The new columns come last, after every column the list had.
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(header[header.size() - 2], "type");
    EXPECT_EQ(header.back(), "size_arcmin");
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    ASSERT_EQ(rows.count("M 42"), 1u) << run.out;
    EXPECT_EQ(rows["M 42"][column("name")], "Orion Nebula");
    EXPECT_EQ(rows["M 42"][column("magnitude")], "4.00");
    EXPECT_EQ(rows["M 42"][column("place")], "drawn");
    EXPECT_EQ(rows["M 42"][column("type")], "cluster with nebula");
    EXPECT_EQ(rows["M 42"][column("size_arcmin")], "66.0");
    for (const auto& [designation, fields] : rows) EXPECT_EQ(fields.size(), header.size()) << designation;

    // Labels and pointer over the list that a map of M 42 makes.
    SkyMap map(12, 22, 2026, 5.59, -5.4, 20.0, model1980());
    ExtraSkyOptions options;
    options.stars = 8.0;
    options.deepSky = true;
    ExtraSkyData data;
    data.deepSky = shippedDeepSky();
    MemoryCatalogue faint(sourceFile("FAINTSTARS.DAT"));
    ExtraSky sky(options, data, faint, model1980(), true, {});
    sky.mapStarted(map.state(), *map.display);
    MapObjects objects;
    buildMapObjects(objects, map.state(), {});
    sky.addObjects(objects, map.state());
    sortForReading(objects);
    const MapLabels labels = planMapLabels(objects, 1.5);
    bool m42 = false;
    for (const LabelRequest& label : labels.labels) m42 = m42 || label.text == "M 42 Orion Nebula";
    EXPECT_TRUE(m42);
    const MapObject* star = nullptr;
    for (const MapObject& object : objects.inDrawingOrder())
        if (object.kind == &faintStarKind && object.name.empty() && star == nullptr) star = &object;
    ASSERT_NE(star, nullptr);
    const MapPointerText pointer(map.state(), objects);
    const std::string text = pointer.textAt(star->point.x, star->point.y, 0, 0);
    EXPECT_EQ(text.rfind(std::string(star->designation) + ", magnitude ", 0), 0u) << text;
}

namespace {
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The files one run saves into a fresh folder, by name.
std::map<std::string, std::string> savedCharts(const std::vector<std::string>& options,
                                               const std::vector<std::string>& names) {
    ScratchFolder folder;
    std::vector<std::string> arguments{"--display=none", "--no-sound", "--date=2026-08-15", "--time=21:00",
                                       "--center=Cygnus", "--width=60", "--save-maps=" + folder.path()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ProgramResult run = runProgram(NOCTA_BINARY, arguments, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::string> files;
    for (const std::string& name : names) files[name] = fileText(folder.file(name));
    return files;
}
}  // namespace

// The saved charts draw each layer in their own way: the Milky Way as areas
// filled even-odd, the boundaries dashed, the deep-sky objects under the
// stars, the fainter stars as more discs; the chart stays valid SVG, and the
// charts for paper (the PNG of --print, the PDF) draw them too.
TEST(SkyLayers, TheSavedChartsDrawEachLayer) {
    const std::string plain = savedCharts({"--save-svg"}, {"map-001.svg"})["map-001.svg"];
    ASSERT_FALSE(plain.empty());
    struct Case {
        const char* option;
        const char* mark;  // in the chart with the option, not in the plain one
        int least;         // how many more times at least
    };
    const Case cases[] = {
        {"--milky-way", "fill-rule=\"evenodd\"", 5},
        {"--boundaries", "stroke=\"#AA0055\" stroke-width=\"1\" stroke-linejoin=\"round\" stroke-dasharray", 20},
        {"--deep-sky", "<g id=\"under-stars\">", 1},
        {"--stars=8", "<circle ", 1000},
    };
    for (const Case& c : cases) {
        const std::string svg = savedCharts({"--save-svg", c.option}, {"map-001.svg"})["map-001.svg"];
        EXPECT_GE(occurrences(svg, c.mark) - occurrences(plain, c.mark), c.least) << c.option;
    }

    const std::vector<std::string> everything{"--milky-way", "--boundaries", "--deep-sky", "--stars=8",
                                              "--figures",   "--labels"};
    std::vector<std::string> options = everything;
    options.insert(options.end(), {"--save-svg", "--save-pdf"});
    std::map<std::string, std::string> files = savedCharts(options, {"map-001.svg", "map-001.pdf"});
    ScratchFolder folder;
    folder.write("map.svg", files["map-001.svg"]);
    const ProgramResult valid = runProgram(
        "/usr/bin/env",
        {"XML_CATALOG_FILES=" + std::string(NOCTA_TEST_DATA) + "/svg-catalog.xml", "xmllint", "--noout", "--nonet",
         "--valid", folder.file("map.svg")},
        "");
    EXPECT_EQ(valid.exitCode, 0) << valid.err;
    EXPECT_TRUE(valid.err.empty()) << valid.err;
    // The constellations' names once each.
    EXPECT_EQ(occurrences(files["map-001.svg"], ">CYGNUS</text>"), 1);
    folder.write("map.pdf", files["map-001.pdf"]);
    const ProgramResult text = runProgram("/usr/bin/pdftotext", {folder.file("map.pdf"), "-"}, "");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* words : {"CYGNUS", "North America Nebula", "M 39", "Deneb"})
        EXPECT_NE(text.out.find(words), std::string::npos) << words << " in\n" << text.out;

    // The PNG for paper alone keeps the layers too: more of it is not white.
    const auto inked = [](const std::string& png) {
        ScratchFolder at;
        at.write("map.png", png);
        PngImage image;
        std::string error;
        EXPECT_TRUE(readPng(at.file("map.png"), image, error)) << error;
        long count = 0;
        for (const Rgb& pixel : image.pixels) count += pixel.red != 0xFF;
        return count;
    };
    const long paperPlain = inked(savedCharts({"--print"}, {"map-001.png"})["map-001.png"]);
    options = everything;
    options.push_back("--print");
    const long paperSky = inked(savedCharts(options, {"map-001.png"})["map-001.png"]);
    EXPECT_GT(paperSky, 2 * paperPlain);
}

// On the saved charts a fainter star's disc shrinks from the faintest
// catalogue disc's size on to magnitude 8, where it keeps its size.
TEST(SkyLayers, FainterStarsDiscsShrinkOnToMagnitudeEight) {
    const double faintest = atlasStarRadius(faintestDiscMagnitude, 1);
    double previous = faintest;
    for (const double m : {6.6, 7.0, 7.5, 7.9, 8.0}) {
        const double radius = atlasStarRadius(m, 1);
        EXPECT_LT(radius, previous) << m;
        EXPECT_DOUBLE_EQ(atlasStarRadius(m, 2), 2 * radius) << m;
        previous = radius;
    }
    EXPECT_DOUBLE_EQ(atlasStarRadius(8.0, 1), taperedRadiusShare * faintest);
    EXPECT_DOUBLE_EQ(atlasStarRadius(12.0, 1), atlasStarRadius(8.0, 1));
}

// A constellation's name goes at its label point, or at its centre when only
// the centre is on the map; with no centre known, it is left out.
TEST(SkyLayers, AConstellationsNameAtItsCentreWhenItsPointIsOffTheMap) {
    const LabelPoint taurus{"Tau", 1, 3.6, 15.0, "Taurus"};      // off a map of Orion 44 degrees wide
    const LabelPoint orion{"Ori", 1, 5.585, 5.9, "Orion"};       // on it
    const LabelPoint taurusCentre{"Tau", 1, 4.63, 15.4, "Taurus"};
    struct Case {
        bool centres;
        std::vector<std::string> names;
    };
    const Case cases[] = {{true, {"ORION", "TAURUS"}}, {false, {"ORION"}}};
    for (const Case& c : cases) {
        SkyMap map(12, 22, 2026, 5.57, 6.0, 44.0, model1980());
        ExtraSkyOptions options;
        options.constellationNames = true;
        ExtraSkyData data;
        data.labelPoints = {taurus, orion};
        if (c.centres) data.centres = {taurusCentre, std::nullopt};
        MemoryCatalogue none("");
        ExtraSky sky(options, data, none, model1980(), false, {});
        sky.mapStarted(map.state(), *map.display);
        MapObjects objects;
        buildMapObjects(objects, map.state(), {});
        sky.addObjects(objects, map.state());
        std::vector<std::string> names;
        for (const MapObject& object : objects.inDrawingOrder())
            if (object.kind == &constellationNameKind) names.push_back(std::string(object.name));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names) << c.centres;
    }
}
