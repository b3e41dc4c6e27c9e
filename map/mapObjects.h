#pragma once
// What a map shows, as one list built once per map: each object's kind, its
// place in the sky, its pixel or why it is not on the map, its symbol, its
// names and its facts. The labels, the list, the pointer and the vector chart
// read it rather than the body table, so that a new kind of object (places on
// the horizon, deep-sky objects, fainter stars, events) is a new kind here and
// its objects, and the readers stay as they are.

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/bodyFacts.h"
#include "almanac/constellationLookup.h"
#include "display/bodyGlyphs.h"
#include "driver/ChartState.h"
#include "model/EphemerisModel.h"
#include "map/moonAge.h"
#include "map/placeOnMap.h"
#include "map/skyLines.h"
#include "names/skyNames.h"
#include "names/starNames.h"

// How the list for a reader shows the objects of a kind.
enum class ListLayout : uint8_t {
    everyPlace,      // every one, drawn or not: its position, and its pixel or why it is not on the map
    brightestFirst,  // the named ones drawn: magnitude, position and pixel, under a heading
    inTimeOrder,     // events, earliest first: the time and the name, under a heading
    notListed,       // none: they are on the map for its labels only
};

// What the readers need to know of a kind besides its objects.
struct MapObjectKind {
    const char* key;        // the tab-separated list's kind column
    const char* noun;       // what the pointer calls one that has no name
    const char* column;     // the text list's heading of the name column
    ListLayout layout;
    const char* heading;    // brightestFirst, inTimeOrder: the line above the table
    const char* noneShown;  // brightestFirst, inTimeOrder: the line instead when none is listed
    bool listsUnnamed = false;  // brightestFirst: those without a name are listed too, by designation
    bool typeAndSize = false;   // the list gives each one's type and size
    bool labelledAtAnyMagnitude = false;  // each one drawn with a name is labelled, whatever the limit
    bool avoidedByLabels = true;          // labels keep off their symbols where they can
    bool drawnUnderTheStars = false;      // drawn before the plotting pass, under the table's stars
    // Its name is written centred on its point whether or not labels are
    // asked for, as the horizon's cardinal points are.
    bool namedAtItsPoint = false;
};

inline constexpr MapObjectKind bodyObjects{"body", "body", "Body", ListLayout::everyPlace, "", ""};
inline constexpr MapObjectKind starObjects{"star", "star", "Star", ListLayout::brightestFirst,
                                           "Named stars on the map, brightest first:", "No named stars on the map."};
// Seen from a place: the night's events, and the horizon's cardinal points.
inline constexpr MapObjectKind eventObjects{"event", "event", "Event", ListLayout::inTimeOrder,
                                            "The night's events:", "No sunset, sunrise, twilight or Moon rise or set."};
inline constexpr MapObjectKind horizonMarkObjects{.key = "horizon", .noun = "cardinal point", .column = "Point",
                                                  .layout = ListLayout::notListed, .heading = "", .noneShown = "",
                                                  .namedAtItsPoint = true};

// How a symbol is drawn where the screen's own pixels are not used.
enum class SymbolShape : uint8_t {
    dot,      // a disc, larger for a brighter magnitude
    pattern,  // the pixels of MapObjects::patterns[pattern]
    outline,  // the object's outline at its apparent size, MapObject::outline
    none,     // nothing: a place that is only named (a label, centred on it)
};

struct MapSymbol {
    SymbolShape shape = SymbolShape::dot;
    uint8_t colour = 0;   // colour number 0..15, which its label takes too
    int8_t reach = 0;     // screen pixels it extends from its centre
    int8_t pattern = -1;  // for a pattern
};

struct MapObject {
    const MapObjectKind* kind = nullptr;
    int16_t slot = -1;              // in the body table; -1 for none
    double raHours = 0;             // [0, 24)
    double decDegrees = 0;
    MapPoint point;                 // its pixel, or why it is not on the map
    MapSymbol symbol;
    std::string_view name;          // "Mars", "Betelgeuse"; empty for none
    std::string_view designation;   // "alf Ori"; empty for none
    double magnitude = std::numeric_limits<double>::quiet_NaN();    // not a number when it has none
    double colourIndex = std::numeric_limits<double>::quiet_NaN();  // B-V; not a number when unknown
    bool showsPhase = false;        // the map's Moon age and phase go with it
    std::string_view label;         // what its label says when that is not its name; empty: its name
    const char* type = nullptr;     // for a kind with typeAndSize: "galaxy"; null when unknown
    double sizeArcmin = std::numeric_limits<double>::quiet_NaN();  // its largest extent; not a number when unknown
    std::span<const std::vector<ScreenPoint>> outline;  // an outline's pieces on the screen, in screen pixels
    bool dotted = false;            // an outline drawn dotted
    // Readers take a kind's objects lowest rank first, ties in drawing order:
    // the bodies in their reading order, stars brightest first.
    double rank = 0;
    // Seen from a place: its apparent altitude and its azimuth (from north
    // through east) in degrees, not numbers without a place; its rising,
    // transit and setting, or an event's time, in MapObjects::times.
    double altitudeDegrees = std::numeric_limits<double>::quiet_NaN();
    double azimuthDegrees = std::numeric_limits<double>::quiet_NaN();
    int16_t times = -1;
};

// When an object rises, transits and sets on the local date (an event: when
// it happens, in rise), as the list writes them: ISO 8601 local time and the
// clock alone; empty for none.
struct ObjectTimes {
    std::string rise, transit, set;
    std::string riseClock, transitClock, setClock;
    const char* note = "";  // "circumpolar", "never rises" or ""
};

// "Betelgeuse (alf Ori)", "Betelgeuse", "alf Ori", or the kind's noun ("star")
// when it has no name.
std::string objectTitle(const MapObject& object);

// Every slot of the body table and 256 objects of other kinds have room set
// aside; the list holds up to 65536 of other kinds (the faint stars of a
// whole sky), its room growing once to what a map needs.
constexpr int mapObjectRoom = slotCount + 256;
constexpr int mapObjectCapacity = slotCount + 65536;
constexpr int mapKindCapacity = 8;
constexpr int mapPatternCapacity = 32;

// A filled area under everything else (the Milky Way's levels): rings of
// screen points (x in pixels, y in screen rows), each closed, filled even-odd,
// in a colour.
struct MapArea {
    uint8_t colour = 0;
    std::span<const std::vector<ScreenPoint>> rings;
};

// The list of one map. Room for mapObjectRoom objects is set aside the first
// time it is emptied, so that filling it for each map after allocates
// nothing; only the objects a map has are written to (a whole list of them
// would touch 300 KB).
struct MapObjects {
    std::vector<MapObject> objects;  // in drawing order: bodies and stars by slot, others after
    std::vector<int32_t> reading;    // indices into objects, kind by kind in kinds' order, by rank
    std::vector<MapArea> areas;      // under the lines, in drawing order
    std::vector<uint8_t> kindOf;     // each object's kind's place in kinds, while sorting
    const MapObjectKind* kinds[mapKindCapacity] = {};  // in the order readers show them
    int kindCount = 0;
    BodySymbol patterns[mapPatternCapacity];
    int patternCount = 0;
    MoonState moon;                  // the map's Moon
    const char* positionsNote = "";  // the model's note on whose positions the map shows
    bool seenFromPlace = false;      // its objects have altitudes and times: the list shows them
    std::vector<ObjectTimes> times;  // of the objects seen from a place
    std::string nightHeading;        // the events' heading when seen from a place: which night
    // The facts of the bodies, slot by slot, once found for the map.
    bool bodyFactsKnown = false;
    BodyFacts bodyFacts[bodySlotTotal];

    std::span<const MapObject> inDrawingOrder() const { return objects; }
    std::span<const int32_t> inReadingOrder() const { return reading; }
    std::span<const MapObjectKind* const> kindsInOrder() const { return {kinds, static_cast<std::size_t>(kindCount)}; }
};

// The facts of a body object of the list; null for another kind, or when
// they are not known.
const BodyFacts* factsOf(const MapObjects& objects, const MapObject& object);

// Objects of kinds beyond the body table (fainter stars, deep-sky objects, the
// places of names), added to a map's list when it is made.
class MapObjectSource {
public:
    virtual ~MapObjectSource() = default;
    // Adds the objects and areas of the map that state was drawn with, after
    // those already there; what they point to stays until the next map.
    virtual void addObjects(MapObjects& objects, const ChartState& state) const = 0;
};

// Empties the list, setting its room aside the first time.
void clearMapObjects(MapObjects& objects);
// Adds a kind after those already there; false when there is no room.
bool addMapKind(MapObjects& objects, const MapObjectKind& kind);
// Adds a pattern for symbols to name; its index, or -1 when there is no room.
int addMapPattern(MapObjects& objects, const BodySymbol& pattern);
// Adds an object, and its kind when it is new; false when there is no room.
bool addMapObject(MapObjects& objects, const MapObject& object);
// Puts inReadingOrder in order after objects were added.
void sortForReading(MapObjects& objects);

// The list of the map that state was drawn with: every body, drawn or not,
// then every star drawn, with the names of those that have some; the Moon's
// age is left unknown.
void buildMapObjects(MapObjects& objects, const ChartState& state, std::span<const NamedStar> names);
// The map's facts that the list and the pointer add: the Moon's age by the
// model that computed the bodies (a search over the month before), the
// model's note on its positions, and the facts of each body, with the
// constellation it stands in when boundaries are given.
void findMapFacts(MapObjects& objects, const ChartState& state, EphemerisModel& model,
                  const ConstellationBoundaries* boundaries = nullptr);
// What a map's list adds when the map is seen from a place: the altitudes,
// the times of rising and setting, the night's events.
class MapFactsSource {
public:
    virtual ~MapFactsSource() = default;
    // Adds them to the objects of the map that state was drawn with.
    virtual void addFacts(MapObjects& objects, const ChartState& state) = 0;
};

// The horizon's cardinal points N, E, S and W as objects of the map of state
// when its geometry hides what lies below the horizon: each named at the
// point a few pixels above the horizon on its azimuth, when that is on the map.
void addHorizonMarks(MapObjects& objects, const ChartState& state);

// buildMapObjects, then findMapFacts.
void listMapObjects(MapObjects& objects, const ChartState& state, std::span<const NamedStar> names,
                    EphemerisModel& model, const ConstellationBoundaries* boundaries = nullptr);
