// The sky beyond the catalogue: each of its data files (the faint stars, the
// deep-sky objects, the Milky Way, the boundaries, the label points) read from
// memory in reads of a chosen size, every value kept checked against its range
// and every name against being safe to show; then the faint stars, the
// deep-sky objects and the Milky Way drawn on a map of a chosen field, which
// must leave the screen's pixels in the colours of their layers.
//
// Input: byte 0 chooses the file (its value modulo 5, in the order above) and,
// with its top bit, a read that fails half-way; byte 1 the read size (1 to
// 256 bytes); bytes 2 to 4 the field's centre and width (right ascension and
// declination as fractions of their ranges, the width from a table running
// from a thousandth of a degree to past a whole turn); the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/constellationLookup.h"
#include "display/lineColours.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "map/deepSkyLayer.h"
#include "map/faintStarLayer.h"
#include "map/milkyWayLayer.h"
#include "names/boundaries.h"
#include "names/dataLines.h"
#include "names/deepSky.h"
#include "names/faintStars.h"
#include "names/milkyWay.h"
#include "tests/MemoryCatalogue.h"

namespace {
constexpr std::size_t headerBytes = 5;
constexpr int fileKinds = 5;
constexpr uint8_t failingRead = 0x80;
constexpr double widths[] = {0.001, 0.1, 1.0, 5.0, 30.0, 90.0, 180.0, 360.0, 720.0, 1e6};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "skyFilesFuzz: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

bool printable(const std::string& text) { return printableName(text) == text; }

// The screen holds only the sky, the frame and the layers' colours.
void checkScreen(const Screen& screen, bool stars, bool deepSky, bool milkyWay) {
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const uint8_t c = screen.colourAt(x, y);
            const bool ok = c == 0 || (stars && c >= 1 && c <= 6) || (deepSky && c == deepSkyColour) ||
                            (milkyWay && isMilkyWayColour(c));
            if (!ok) fail("a pixel in a colour no layer draws");
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < headerBytes) return 0;
    const int kind = (data[0] & ~failingRead) % fileKinds;
    MemoryCatalogue file;
    file.chunk = std::size_t{data[1]} + 1;
    file.bytes = std::string_view(reinterpret_cast<const char*>(data) + headerBytes, size - headerBytes);
    const bool failing = (data[0] & failingRead) != 0;
    if (failing) file.failAt = file.bytes.size() / 2;

    static auto state = std::make_unique<ChartState>();
    static auto display = std::make_unique<Display>();
    *state = ChartState{};
    state->field = {data[2] / 255.0 * 24.0, data[3] / 255.0 * 180.0 - 90.0, widths[data[4] % std::size(widths)]};
    state->geometry = mapGeometryFor(state->field);
    enterGraphics(*display);
    setMapColours(*display);

    std::string reason;
    switch (kind) {
    case 0: {
        long count = 0;
        const bool read = forEachFaintStar(file, faintStarFileName, faintestStarMagnitude, [&](const FaintStar& s) {
            ++count;
            check(s.raUnits >= 0 && s.raUnits < faintRaUnitsLimit, "faint star's right ascension");
            check(s.decUnits >= 0 && s.decUnits <= faintDecUnitsLimit, "faint star's declination");
            check(s.magnitudeHundredths <= 800, "faint star beyond the limit");
        }, reason);
        (void)read;
        check(count <= faintStarCapacity, "more stars than the capacity");
        FaintStarLayer layer(file, faintestStarMagnitude, true);
        file.failAt = std::string_view::npos;
        layer.draw(*state, model1980(), *display);
        for (const FaintStarOnMap& s : layer.shown()) {
            check(s.at.placement == Placement::onMap, "a faint star kept off the map");
            check(printable(s.name) && printable(s.designation), "a faint star's name not safe to show");
        }
        checkScreen(display->screen, true, false, false);
        break;
    }
    case 1: {
        std::vector<DeepSkyObject> objects;
        readDeepSky(file, deepSkyFileName, objects, reason);
        check(objects.size() <= deepSkyCapacity, "more objects than the capacity");
        for (const DeepSkyObject& o : objects) {
            check(o.raHours >= 0 && o.raHours < 24 && std::fabs(o.decDegrees) <= 90, "an object's place");
            check(std::isnan(o.majorArcmin) || (o.majorArcmin > 0 && o.minorArcmin > 0 && o.minorArcmin <= o.majorArcmin),
                  "an object's size");
            check(printable(o.designation) && printable(o.otherDesignation) && printable(o.name) && printable(o.alias),
                  "an object's names not safe to show");
        }
        const std::vector<DeepSkyOnMap> shown = drawDeepSky(*state, model1980(), objects, {true, 10.0, true}, *display);
        for (const DeepSkyOnMap& s : shown) {
            check(s.at.placement == Placement::onMap, "an object drawn off the map");
            check(printable(s.label), "a label not safe to show");
        }
        checkScreen(display->screen, false, true, false);
        break;
    }
    case 2: {
        long points = 0;
        forEachMilkyWayLine(file, milkyWayFileName, [&](const MilkyWayLine& line) {
            check(line.level >= 0 && line.level <= milkyWayLevels, "a level out of range");
            for (std::size_t i = 0; i < milkyWayPointCount(line); ++i) {
                const MilkyWayPoint p = milkyWayPoint(line, i);
                check(p.raUnits >= 0 && p.raUnits < milkyWayRaUnitsLimit && p.decUnits >= 0 &&
                          p.decUnits <= milkyWayDecUnitsLimit,
                      "a point out of range");
                ++points;
            }
        }, reason);
        // Rings of points anywhere on the sky, their edges of any length.
        MilkyWayLayer layer(file, true);
        file.failAt = std::string_view::npos;
        layer.draw(*state, model1980(), *display);
        checkScreen(display->screen, false, false, true);
        break;
    }
    case 3: {
        std::vector<FigureLine> boundaries;
        readBoundaries(file, boundaryFileName, boundaries, reason);
        std::size_t points = 0;
        for (const FigureLine& line : boundaries) {
            check(line.points.size() >= 2, "a boundary of one point");
            points += line.points.size();
        }
        check(points <= boundaryPointCapacity, "more boundary points than the capacity");
        // The same file as the constellations' boundaries, looked up at places
        // all over the sky (the poles, the ends of the pieces): one of its
        // names, or none.
        file.failAt = std::string_view::npos;
        ConstellationBoundaries regions;
        if (readConstellationBoundaries(file, boundaryFileName, regions, reason)) {
            std::vector<FigurePoint> places = {{0.0, 90.0}, {12.0, -90.0}, {23.999999, 0.0}, {6.0, 45.0}};
            for (const FigureLine& line : boundaries)
                for (std::size_t i = 0; i < line.points.size() && places.size() < 64; i += 7) places.push_back(line.points[i]);
            for (const FigurePoint& p : places) {
                const std::string_view name = constellationAt(regions, p.raHours, p.decDegrees);
                check(name.size() == 3, "a place in no constellation");
            }
        }
        break;
    }
    default: {
        std::vector<LabelPoint> labels;
        readLabelPoints(file, labelPointFileName, labels, reason);
        for (const LabelPoint& p : labels) {
            check(p.rank >= 1 && p.rank <= 3, "a rank out of range");
            check(p.raHours >= 0 && p.raHours < 24 && std::fabs(p.decDegrees) <= 90, "a label point's place");
            check(printable(p.name) && printable(p.abbreviation), "a label's name not safe to show");
        }
        break;
    }
    }
    check(file.openCalls == file.closeCalls, "a file left open");
    check(!file.readWhileClosed, "a read from a closed file");
    return 0;
}
