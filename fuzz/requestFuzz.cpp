// What a chart request reads from outside: the values of the command line, and
// the names files. Every reader on the input, each result in its range; the
// input as a catalogue, a constellations file and a figures file, then looked
// up in them; the figures drawn on a field of the input's first bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "display/Screen.h"
#include "map/skyLines.h"
#include "ephemeris/units.h"
#include "names/closestNames.h"
#include "names/figures.h"
#include "names/skyNames.h"
#include "request/readValues.h"
#include "tests/MemoryCatalogue.h"

namespace {
// A --center value that long is already far beyond any name.
constexpr std::size_t queryBytes = 80;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "requestFuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

void checkValue(const ReadValue& read, double low, double high, bool highIncluded, const char* what) {
    if (!read.ok) {
        check(!read.reason.empty(), what);
        return;
    }
    check(std::isfinite(read.value) && read.value >= low, what);
    check(highIncluded ? read.value <= high : read.value < high, what);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    checkValue(readRightAscension(text), 0.0, 24.0, false, "right ascension out of range");
    checkValue(readDeclination(text), -90.0, 90.0, true, "declination out of range");
    checkValue(readWidth(text), 0.0, 360.0, true, "width out of range");
    const ReadValue width = readWidth(text);
    check(!width.ok || width.value > 0.0, "width of 0");
    checkValue(readTimeOfDay(text), 0.0, 1.0, false, "time of day out of range");
    const ReadDate date = readCalendarDate(text);
    if (date.ok && !date.today) {
        check(date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
                  date.day <= 31,
              "impossible date");
    }
    check(date.ok || !date.reason.empty(), "date rejected without a reason");
    check(!date.ok || !date.timed || (date.dayFraction >= 0.0 && date.dayFraction < 1.0),
          "a Julian Day's time outside its day");

    MemoryCatalogue file;
    file.bytes = text;
    file.chunk = size % 7 + 1;
    SkyNames names;
    std::string reason;
    check(readStarNames(file, "NOCTA.DAT", names.stars, reason), "memory catalogue unreadable");
    check(readConstellations(file, "CONSTELLATIONS.DAT", names.constellations, reason), "memory file unreadable");
    int16_t slot = 10;
    for (const NamedStar& star : names.stars) check(star.slot == slot++, "star slots out of order");
    for (const Constellation& c : names.constellations) {
        check(c.raHours >= 0 && c.raHours < 24 && c.widthDegrees > 0 && c.widthDegrees <= 360, "constellation range");
    }

    // The figures of the same bytes, and their lines on a field of the first
    // bytes: every point of every stroke on the screen.
    std::vector<FigureLine> figures;
    check(readFigures(file, figureFileName, figures, reason), "memory figures unreadable");
    std::vector<SkyPolyline> lines;
    for (const FigureLine& figure : figures) {
        check(figure.points.size() >= 2, "figure of one point");
        SkyPolyline line;
        for (const FigurePoint& p : figure.points) {
            check(p.raHours >= 0 && p.raHours < 24 && p.decDegrees >= -90 && p.decDegrees <= 90, "figure range");
            line.push_back({p.raHours * units::hoursToRadians, p.decDegrees * units::degreesToRadians});
        }
        if (lines.size() < 16) lines.push_back(std::move(line));
    }
    double numbers[3] = {5.5, 0.0, 90.0};
    if (size >= sizeof numbers) std::memcpy(numbers, data, sizeof numbers);
    const FieldSpec field{numbers[0], numbers[1], numbers[2]};
    SkyLineRequest request;
    request.figures = true;
    request.grid = size % 2 == 0;
    request.figureLines = lines;
    request.obliquity = 0.409;
    for (const MapStroke& stroke : mapStrokes(mapGeometryFor(field), field, request)) {
        check(stroke.points.size() >= 2, "stroke of one point");
        for (const ScreenPoint& p : stroke.points)
            check(p.x >= 0 && p.x <= screenWidth && p.y >= 0 && p.y <= screenHeight, "stroke off the screen");
    }

    const std::string_view query = text.substr(0, queryBytes);
    SkyObject found;
    if (findSkyObject(names, query, found)) {
        check(!found.name.empty(), "found without a name");
        if (found.kind == SkyObjectKind::star) check(found.index < names.stars.size(), "star index");
        if (found.kind == SkyObjectKind::constellation) check(found.index < names.constellations.size(), "index");
        if (found.kind == SkyObjectKind::body) check(bodyName(found.bodySlot) != nullptr, "body slot");
    } else {
        check(suggestSkyNames(names, query).size() <= 3, "too many suggestions");
    }
    return 0;
}
