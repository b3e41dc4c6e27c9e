/*
 * Turns a MapObjects list into aligned text for a reader or tab-separated rows for a script, and
 * sends the finished string to a console. formatMapList picks textList or tsvList; both go through
 * the kinds in order and let forEachListed hand them the objects that listed accepts. The text
 * form gives each layout its own section function, which appends to one shared output string,
 * while the tab-separated form builds all its rows in one loop. The rows come out in the order of
 * objects.reading, so sortForReading must have run after the last object was added.
 */
#include "map/mapList.h"

#include <algorithm>
#include <cmath>

#include "ephemeris/units.h"

namespace {
// The text list's columns, in characters.
constexpr std::size_t placeNameColumns = 9;
// A minimum: brightestSection widens the column when a title needs more than 28 characters.
constexpr std::size_t narrowestStarColumns = 29;
// These two widths match the literal headings: "Right asc." is 10 characters plus 4 spaces,
// "Declination" 11 plus 4. Change a width and its heading together.
constexpr std::size_t raColumns = 14;
constexpr std::size_t decColumns = 15;
constexpr std::size_t magnitudeColumns = 6;
// Seen from a place: the place column and the pixel column padded so that
// the altitude, the azimuth and the times line up after them.
constexpr std::size_t whereColumns = 34;
constexpr std::size_t sizeColumns = 8;
// Laid out to match skyText: two right-aligned columns of 7, then three times, each after two
// spaces, the first two padded to 5. The formats there and this string have to change together.
constexpr const char* skyHeading = "   Alt.    Az.  Rises  Trans  Sets";
constexpr double arcsecondsPerMinute = 60.0;
// Distances below this many au are written with three decimals, others two.
constexpr double widestThreeDecimalAu = 10.0;

const char* placeWords(MapPlace place) {
    switch (place) {
    case MapPlace::drawn: return "on the map";
    case MapPlace::outsideField: return "outside the field";
    case MapPlace::otherHalf: return "too far round the sky";
    case MapPlace::belowHorizon: return "below the horizon";
    }
    // Reached only by a value outside the four cases; the columns then get an empty text.
    return "";
}

// The same four cases as placeWords, as fixed keys without spaces for the tab-separated list.
// Scripts may compare them, so rewording one changes the output format.
const char* placeKey(MapPlace place) {
    switch (place) {
    case MapPlace::drawn: return "drawn";
    case MapPlace::outsideField: return "outside-field";
    case MapPlace::otherHalf: return "too-far-round";
    case MapPlace::belowHorizon: return "below-horizon";
    }
    return "";
}

// Text for the "On the map" column.
std::string whereText(const MapPoint& point) {
    if (point.place == MapPlace::drawn) return printed("pixel %d, %d", point.x, point.y);
    std::string words = placeWords(point.place);
    // The distance is added when it is a finite number, as in "outside the field, 12° away". The
    // degree sign takes two bytes in UTF-8, which is why widths go through shownColumns.
    if (std::isfinite(point.distanceDegrees)) words += printed(", %.0f° away", point.distanceDegrees);
    return words;
}

// Columns count characters, not bytes: UTF-8 continuation bytes take none.
std::size_t shownColumns(const std::string& text) {
    std::size_t shown = 0;
    // The top two bits of a continuation byte are 10, so masking with 0xC0 gives 0x80. "°" is C2
    // B0: C2 gives C0 and counts, B0 gives 80 and does not, so the sign is one column.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++shown;
    return shown;
}

// Text that fills or exceeds the width is not cut: it gets one space, so that it can't run into
// the next column. At width 9, "Mercury" gets two spaces; a name of 9 characters makes 10 columns
// and shifts the rest of its row by one.
std::string padded(const std::string& text, std::size_t width) {
    const std::size_t shown = shownColumns(text);
    return shown >= width ? text + " " : text + std::string(width - shown, ' ');
}

std::string moonText(const MoonState& moon) {
    std::string text = "The Moon is " + decimalText(moon.ageDays, 1) + " days old";
    if (moon.phase) text += printed(": %s", moonPhaseName(*moon.phase));
    // The lit share is a fraction, so 0.43 becomes 43 percent. It is left out when there is no
    // phase, even if the fraction itself is known.
    if (moon.phase && std::isfinite(moon.illuminated)) text += ", " + decimalText(moon.illuminated * 100.0, 0) + "% lit";
    return text + ".";
}

// Whether the list shows the object: every one of its kind, or only the named
// ones drawn.
bool listed(const MapObject& object) {
    // Reads the kind without a null check; addMapObject refuses objects that have none.
    switch (object.kind->layout) {
    case ListLayout::everyPlace:
    case ListLayout::inTimeOrder: return true;
    case ListLayout::brightestFirst: break;
    case ListLayout::notListed: return false;
    }
    // For brightestFirst alone. An object with just a designation counts as unnamed here and is
    // listed only if its kind sets listsUnnamed.
    return object.point.place == MapPlace::drawn && (!object.name.empty() || object.kind->listsUnnamed);
}

// A kind's type and size columns: "galaxy", "190'".
constexpr std::size_t typeColumns = 20;
std::string sizeText(double arcmin) { return std::isnan(arcmin) ? "-" : decimalText(arcmin, 1) + "'"; }

// Calls show with each object of the kind the list shows, in reading order.
template <typename Show>
void forEachListed(const MapObjects& objects, const MapObjectKind* kind, Show show) {
    // Goes through the whole reading list once per call and picks out one kind, so the order
    // within a kind is the one sortForReading gave it.
    for (const int32_t index : objects.inReadingOrder()) {
        const MapObject& object = objects.objects[index];
        // Kinds are compared by address, not by content: a copy of a kind's descriptor would match
        // none of the objects that point to the original.
        if (object.kind == kind && listed(object)) show(object);
    }
}

// The altitude, the azimuth and the times of an object seen from a place,
// for the text list.
std::string skyText(const MapObject& object, const MapObjects& objects) {
    std::string text = printed("%7s%7s", decimalText(object.altitudeDegrees, 1).c_str(),
                               decimalText(object.azimuthDegrees, 1).c_str());
    // An object without a valid index into the times, such as the default -1, ends its row after
    // the azimuth.
    if (object.times < 0 || static_cast<std::size_t>(object.times) >= objects.times.size()) return text;
    const ObjectTimes& times = objects.times[static_cast<std::size_t>(object.times)];
    // A note such as "circumpolar" takes the place of all three times.
    if (times.note[0] != '\0') return text + "  " + times.note;
    // A missing time becomes "-", so the times after it keep their columns.
    const auto clock = [](const std::string& c) { return c.empty() ? std::string("-") : c; };
    return text + printed("  %-5s  %-5s  %s", clock(times.riseClock).c_str(), clock(times.transitClock).c_str(),
                          clock(times.setClock).c_str());
}

std::string position(const MapObject& object) {
    return padded(formatRa(object.raHours), raColumns) + padded(formatDec(object.decDegrees), decColumns);
}

void placesSection(std::string& out, const MapObjects& objects, const MapObjectKind* kind) {
    const bool sky = objects.seenFromPlace;
    // The pixel text is padded only when the sky columns follow. The longest wording, "too far
    // round the sky, 123° away", is 32 characters and fits the 34 columns.
    out += padded(kind->column, placeNameColumns) + "Right asc.    Declination    " +
           (sky ? padded("On the map", whereColumns) + skyHeading : "On the map") + "\n";
    bool phase = false;
    forEachListed(objects, kind, [&](const MapObject& object) {
        out += padded(objectTitle(object), placeNameColumns) + position(object) +
               (sky ? padded(whereText(object.point), whereColumns) + skyText(object, objects)
                    : whereText(object.point)) +
               "\n";
        // Remembers whether a listed object carries the phase, so that the Moon's sentence is
        // written once, below the table, rather than inside it.
        phase = phase || object.showsPhase;
    });
    if (phase) out += moonText(objects.moon) + "\n";
}

// Goes over the objects twice: first to find whether there are any and how wide the names are,
// then to write the rows. The heading needs the width before the first row exists.
void brightestSection(std::string& out, const MapObjects& objects, const MapObjectKind* kind) {
    // As wide as the longest name on the map needs, so that the columns stay
    // in line.
    std::size_t nameColumns = narrowestStarColumns;
    bool any = false;
    forEachListed(objects, kind, [&](const MapObject& object) {
        any = true;
        // The extra column keeps a space after the longest title: one of 33 characters makes the
        // column 34 wide, one of 20 leaves it at 29.
        nameColumns = std::max(nameColumns, shownColumns(objectTitle(object)) + 1);
    });
    // With nothing to list, the kind's own line replaces both heading and table. noneShown and
    // heading are made into std::string, so a kind must give them as text, never null.
    if (!any) {
        out += std::string(kind->noneShown) + "\n";
        return;
    }
    out += std::string(kind->heading) + "\n";
    const bool facts = kind->typeAndSize;
    const bool sky = objects.seenFromPlace;
    // The pixel column as wide as its widest entry, when more follows it.
    constexpr std::size_t pixelColumns = 10;
    // A column is padded only if another one follows it. The same conditions on facts and sky are
    // repeated in the rows below, and the two must stay in step.
    out += padded(kind->column, nameColumns) + "  Mag  Right asc.    Declination    " +
           (facts || sky ? padded("Pixel", pixelColumns) : std::string("Pixel")) +
           (facts ? padded("Type", typeColumns) + (sky ? padded("Size", sizeColumns) : std::string("Size")) : "") +
           (sky ? skyHeading : "") + "\n";
    forEachListed(objects, kind, [&](const MapObject& object) {
        const std::string pixel = printed("%d, %d", object.point.x, object.point.y);
        out += padded(objectTitle(object), nameColumns) +
               padded(printed("%5s", decimalText(object.magnitude, 1).c_str()), magnitudeColumns) + position(object) +
               (facts || sky ? padded(pixel, pixelColumns) : pixel) +
               (facts ? padded(object.type != nullptr ? object.type : "-", typeColumns) +
                            (sky ? padded(sizeText(object.sizeArcmin), sizeColumns) : sizeText(object.sizeArcmin))
                      : "") +
               (sky ? skyText(object, objects) : "") + "\n";
    });
}

// Events, earliest first: when, on the place's clock, and what.
void timeSection(std::string& out, const MapObjects& objects, const MapObjectKind* kind) {
    // The rows are collected first, because an empty result is what selects the noneShown line at
    // the end.
    std::string rows;
    forEachListed(objects, kind, [&](const MapObject& object) {
        const bool timed = object.times >= 0 && static_cast<std::size_t>(object.times) < objects.times.size();
        // An event keeps its time in the rise fields of its ObjectTimes; one without a valid index
        // shows "-".
        rows += "  " + padded(timed ? objects.times[static_cast<std::size_t>(object.times)].riseClock : "-", 17) +
                std::string(object.name) + "\n";
    });
    // A heading that names the night takes precedence over the kind's general one.
    out += (objects.nightHeading.empty() ? std::string(kind->heading) : objects.nightHeading) + "\n";
    out += rows.empty() ? std::string("  ") + kind->noneShown + "\n" : rows;
}

// "-26.8", "" for none.
std::string numberOrNothing(double value, int decimals) {
    // Infinities are left out as well as values that are not numbers.
    return std::isfinite(value) ? decimalText(value, decimals) : std::string();
}

// An apparent diameter: seconds of arc below a minute, else minutes.
std::string diameterText(double arcseconds) {
    if (!std::isfinite(arcseconds)) return "";
    // 45.2 seconds stay in seconds; 1890 seconds are written as 31.5'. Exactly 60 already counts
    // as minutes.
    if (arcseconds < arcsecondsPerMinute) return decimalText(arcseconds, 1) + "\"";
    return decimalText(arcseconds / arcsecondsPerMinute, 1) + "'";
}

// au for the planets and the Sun, km for the Moon.
std::string distanceText(const MapObject& object, double au) {
    if (!std::isfinite(au)) return "";
    // In au the Moon's distance would be about 0.003 and lose nearly all its detail at three
    // decimals, so it is converted to whole kilometres.
    if (object.slot == moonSlot) return decimalText(au * units::kilometresPerAu, 0) + " km";
    return decimalText(au, au < widestThreeDecimalAu ? 3 : 2) + " au";
}

// Unlike padded, this adds no space when the text fills the width, so such a text touches the
// column before it.
std::string rightAligned(const std::string& text, std::size_t width) {
    const std::size_t shown = shownColumns(text);
    return shown >= width ? text : std::string(width - shown, ' ') + text;
}

// One line of the facts table, its columns right-aligned but for the distance.
std::string factsLine(const std::string& name, const std::string& magnitude, const std::string& lit,
                      const std::string& diameter, const std::string& distance, const std::string& elongation,
                      const std::string& constellation) {
    // Heading and rows both pass through here, which keeps them aligned: the constellation starts
    // after 57 columns (9 + 6 + 5 + 10 + 2 + 13 + 10 + 2). Empty cells at the end would leave
    // trailing spaces, so these are stripped before the line end.
    std::string line = padded(name, placeNameColumns) + rightAligned(magnitude, 6) + rightAligned(lit, 5) +
                       rightAligned(diameter, 10) + "  " + padded(distance, 13) + rightAligned(elongation, 10) + "  " +
                       constellation;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

// The facts of each body: magnitude, lit fraction, diameter, distance,
// elongation east or west of the Sun, and constellation.
void factsSection(std::string& out, const MapObjects& objects, const MapObjectKind* kind) {
    bool any = false;
    // A first pass looks for at least one object with facts, so that a heading is not written
    // above an empty table.
    forEachListed(objects, kind, [&](const MapObject& object) { any = any || factsOf(objects, object) != nullptr; });
    if (!any) return;
    out += factsLine(kind->column, "Mag", "Lit", "Diameter", "Distance", "Elongation", "Constellation");
    forEachListed(objects, kind, [&](const MapObject& object) {
        const BodyFacts* facts = factsOf(objects, object);
        // Leaves the lambda only: this object is skipped and the pass goes on with the next.
        if (facts == nullptr) return;
        const std::string lit =
            std::isfinite(facts->illuminated) ? decimalText(facts->illuminated * 100.0, 0) + "%" : "";
        std::string elongation;
        if (std::isfinite(facts->elongationDegrees))
            elongation = decimalText(facts->elongationDegrees, 1) + "° " + (facts->eastOfSun ? "E" : "W");
        // The constellation is passed on as a plain character pointer, so its text has to end with
        // a null character.
        out += factsLine(objectTitle(object), numberOrNothing(facts->magnitude, 1), lit,
                         diameterText(facts->diameterArcsec), distanceText(object, facts->distanceAu), elongation,
                         facts->constellation.data());
    });
}

std::string textList(const ChartState& state, const MapObjects& objects) {
    std::string out = "Map of " + mapFieldLine(state, objects.positionsNote) + "\n";
    for (const MapObjectKind* kind : objects.kindsInOrder()) {
        // A new ListLayout needs a case here and in listed, which decides separately which objects
        // the section gets to see.
        switch (kind->layout) {
        case ListLayout::everyPlace:
            placesSection(out, objects, kind);
            // factsOf gives null for kinds other than bodyObjects, so another kind with this
            // layout gets no facts table.
            factsSection(out, objects, kind);
            break;
        case ListLayout::brightestFirst: brightestSection(out, objects, kind); break;
        case ListLayout::inTimeOrder: timeSection(out, objects, kind); break;
        case ListLayout::notListed: break;
        }
    }
    return out;
}

// Tabs and line ends inside a field would break the table; they become spaces.
std::string field(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

// The columns a place adds: altitude, azimuth, rise, transit, set, the note
// and an event's time.
std::string tsvSkyFields(const MapObject& object, const MapObjects& objects) {
    const bool timed = object.times >= 0 && static_cast<std::size_t>(object.times) < objects.times.size();
    // Empty times for an object that has none; the reference below binds to it or to the stored
    // entry without copying the strings.
    const ObjectTimes none;
    const ObjectTimes& times = timed ? objects.times[static_cast<std::size_t>(object.times)] : none;
    const auto number = [](double value) { return std::isnan(value) ? std::string() : decimalText(value, 2); };
    // Seven tabs, as many as the other return writes, put the event's time in the last column. It
    // is the full local time from rise, not the clock text of the text list.
    if (object.kind->layout == ListLayout::inTimeOrder) return "\t\t\t\t\t\t\t" + field(times.rise);
    return "\t" + number(object.altitudeDegrees) + "\t" + number(object.azimuthDegrees) + "\t" + field(times.rise) +
           "\t" + field(times.transit) + "\t" + field(times.set) + "\t" + times.note + "\t";
}

// An event's row: its kind, its name and its time, the other columns empty.
std::string tsvEvent(const MapObject& object, const MapObjects& objects, bool typeAndSize) {
    // The tabs stand for the columns after the name: 20 fixed columns less kind and name make 18,
    // and type and size add 2. A new column in tsvList's heading changes these numbers too.
    return std::string(object.kind->key) + "\t" + field(object.name) + std::string(typeAndSize ? 20 : 18, '\t') +
           tsvSkyFields(object, objects) + "\n";
}

std::string tsvList(const MapObjects& objects) {
    // A type and a size for every row, when a kind on the map has them.
    bool typeAndSize = false;
    // Settled over all kinds before the heading is written, since rows of kinds without a type
    // must still have the same number of columns.
    for (const MapObjectKind* kind : objects.kindsInOrder()) typeAndSize = typeAndSize || kind->typeAndSize;
    std::string out =
        "kind\tname\tdesignation\tra\tdec\tra_hours\tdec_degrees\tmagnitude\tplace\tx\ty\tdistance_degrees"
        "\tmoon_age_days\tmoon_phase\tmoon_illuminated"
        "\tilluminated_percent\tdiameter_arcsec\tdistance_au\telongation_degrees\tconstellation";
    out += typeAndSize ? "\ttype\tsize_arcmin" : "";
    out += objects.seenFromPlace ? "\taltitude_degrees\tazimuth_degrees\trise\ttransit\tset\trise_set_note\ttime\n"
                                 : "\n";
    const MoonState& moon = objects.moon;
    for (const MapObjectKind* kind : objects.kindsInOrder()) {
        forEachListed(objects, kind, [&](const MapObject& object) {
            if (kind->layout == ListLayout::inTimeOrder) {
                out += tsvEvent(object, objects, typeAndSize);
                return;
            }
            const MapPoint& point = object.point;
            const BodyFacts* facts = factsOf(objects, object);
            // A body's magnitude is one of its facts; a star's, the catalogue's.
            const double magnitude = facts != nullptr ? facts->magnitude : object.magnitude;
            out += std::string(kind->key) + "\t" + field(object.name) + "\t" + field(object.designation) + "\t" +
                   formatRa(object.raHours) + "\t" + formatDec(object.decDegrees) + "\t" +
                   decimalText(object.raHours, 6) + "\t" + decimalText(object.decDegrees, 5) + "\t" +
                   (std::isnan(magnitude) ? "" : decimalText(magnitude, 2)) + "\t" +
                   placeKey(point.place) + "\t";
            // One tab either way: it separates x from y, or leaves both empty when the object is
            // not drawn.
            out += point.place == MapPlace::drawn ? printed("%d\t%d", point.x, point.y) : "\t";
            out += "\t" + decimalText(point.distanceDegrees, 2);
            // Both branches write three tabs, so the columns after the Moon's stay in place for
            // objects without a phase.
            if (object.showsPhase)
                out += "\t" + decimalText(moon.ageDays, 2) + "\t" + (moon.phase ? moonPhaseName(*moon.phase) : "") +
                       "\t" + decimalText(moon.illuminated, 3);
            else
                out += "\t\t\t";
            // Here the lit share is a percentage with one decimal, whereas moon_illuminated above
            // is the fraction: 0.5 appears as 50.0 and as 0.500. Both branches write five tabs.
            if (facts != nullptr)
                out += "\t" + numberOrNothing(facts->illuminated * 100.0, 1) + "\t" +
                       numberOrNothing(facts->diameterArcsec, 2) + "\t" + numberOrNothing(facts->distanceAu, 6) +
                       "\t" + numberOrNothing(facts->elongationDegrees, 2) + "\t" + facts->constellation.data();
            else
                out += "\t\t\t\t\t";
            if (typeAndSize)
                out += std::string("\t") + (object.type != nullptr ? object.type : "") + "\t" +
                       (std::isnan(object.sizeArcmin) ? "" : decimalText(object.sizeArcmin, 1));
            if (objects.seenFromPlace) out += tsvSkyFields(object, objects);
            out += "\n";
        });
    }
    return out;
}
}  // namespace

// Any format other than tsv gives the text list. The state matters to the text alone, for its
// first line.
std::string formatMapList(const ChartState& state, const MapObjects& objects, ListFormat format) {
    return format == ListFormat::tsv ? tsvList(objects) : textList(state, objects);
}

// Builds a temporary list for this one call, without constellation boundaries. A caller that
// already has a MapObjects should use the overload above and avoid finding everything again.
std::string formatMapList(const ChartState& state, std::span<const NamedStar> names, ListFormat format,
                          EphemerisModel& model) {
    MapObjects objects;
    listMapObjects(objects, state, names, model);
    return formatMapList(state, objects, format);
}

void writeMapList(const std::string& list, Console& console) {
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = list.find('\n', start);
        // Without a further line end, end is npos and substr stops at the end of the list, so an
        // unfinished last line is written too.
        console.writeText(std::string_view(list).substr(start, end - start));
        console.endLine();
        // Needed because npos + 1 wraps to 0 and would start the list over. A list that ends in a
        // line end leaves through the loop condition instead, without an extra blank line.
        if (end == std::string::npos) break;
        start = end + 1;
    }
}
