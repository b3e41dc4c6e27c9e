/*
 * Fills a MapObjects with what one map shows and adds the facts its readers need. listMapObjects
 * runs buildMapObjects, which empties the list, adds the bodies, the drawn stars and any horizon
 * marks and sorts them, and then findMapFacts, which adds the Moon's state and the bodies' facts.
 * Objects go in through addMapObject, which keeps objects and reading equally long and registers
 * new kinds. The reading list holds indices rather than pointers, so it stays valid when the
 * objects vector grows.
 */
#include "map/mapObjects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "driver/projection.h"

namespace {
// How far the symbols reach from their centre pixel on the screen.
constexpr int8_t bodyReach = 2;
constexpr int8_t saturnReach = 3;
constexpr int16_t saturnSlot = 5;
// Star dots reach two pixels across below this magnitude, one below the next.
constexpr double widestDotMagnitude = 0.5;
constexpr double wideDotMagnitude = 4.0;

// Smaller magnitudes are brighter: -1.4 gives 2, 0.5 gives 1 and 4.0 gives 0. A magnitude that is
// not a number fails both comparisons and also gives 0.
int8_t starReach(double magnitude) {
    if (magnitude < widestDotMagnitude) return 2;
    if (magnitude < wideDotMagnitude) return 1;
    return 0;
}

// Finds a kind by address. An unknown one gives kindCount, which is one past the last valid index
// and is what addMapKind tests for.
int kindIndex(const MapObjects& objects, const MapObjectKind* kind) {
    for (int k = 0; k < objects.kindCount; ++k)
        if (objects.kinds[k] == kind) return k;
    return objects.kindCount;
}

// The body of slot with its symbol's pattern, readingPlace-th for a reader.
void addBody(MapObjects& objects, const ChartState& state, int16_t slot, int readingPlace) {
    MapObject body;
    body.kind = &bodyObjects;
    body.slot = slot;
    body.raHours = slotRaHours(state.bodies, slot);
    body.decDegrees = slotDecDegrees(state.bodies, slot);
    body.point = locateSlot(state, slot);
    const BodySymbol symbol = bodySymbol(slot, state.moonAge);
    // When the pattern table is full, addMapPattern gives -1, and the symbol keeps it as having no
    // pattern. Indices stay below mapPatternCapacity, 32, so they fit in int8_t.
    body.symbol = {SymbolShape::pattern, symbol.colour, slot == saturnSlot ? saturnReach : bodyReach,
                   static_cast<int8_t>(addMapPattern(objects, symbol))};
    body.name = bodyName(slot);
    body.showsPhase = slot == moonSlot;
    body.rank = readingPlace;
    addMapObject(objects, body);
}

MapObject starObject(const ChartState& state, int16_t slot, const MapPoint& point) {
    MapObject star;
    star.kind = &starObjects;
    star.slot = slot;
    star.raHours = slotRaHours(state.bodies, slot);
    star.decDegrees = slotDecDegrees(state.bodies, slot);
    star.point = point;
    star.magnitude = state.bodies.magnitude[slot];
    // The low four bits are the colour number 0 to 15: a stored 0x1E gives 14. A dot uses no
    // pattern, hence the -1.
    star.symbol = {SymbolShape::dot, static_cast<uint8_t>(state.bodies.colour[slot] & 0x0F), starReach(star.magnitude),
                   -1};
    // The lowest rank is read first, so using the magnitude puts the brightest star at the head.
    star.rank = star.magnitude;
    return star;
}
}  // namespace

std::string objectTitle(const MapObject& object) {
    if (!object.name.empty() && !object.designation.empty())
        return std::string(object.name) + " (" + std::string(object.designation) + ")";
    if (!object.name.empty()) return std::string(object.name);
    if (!object.designation.empty()) return std::string(object.designation);
    // An object without a name, a designation or a kind gets an empty title.
    return object.kind != nullptr ? object.kind->noun : "";
}

void clearMapObjects(MapObjects& objects) {
    objects.objects.clear();
    objects.reading.clear();
    objects.areas.clear();
    // clear keeps a vector's memory, so these calls allocate the first time and do nothing
    // afterwards. kindOf is not cleared because sortForReading resizes and overwrites it.
    objects.objects.reserve(mapObjectRoom);
    objects.reading.reserve(mapObjectRoom);
    objects.kindOf.reserve(mapObjectRoom);
    objects.kindCount = 0;
    objects.patternCount = 0;
    objects.moon = MoonState{std::numeric_limits<double>::quiet_NaN(), std::nullopt, std::numeric_limits<double>::quiet_NaN()};
    objects.positionsNote = "";
    objects.seenFromPlace = false;
    objects.times.clear();
    objects.nightHeading.clear();
    // Turning the flag off is enough: factsOf then gives null and the old entries in bodyFacts are
    // not read.
    objects.bodyFactsKnown = false;
}

const BodyFacts* factsOf(const MapObjects& objects, const MapObject& object) {
    // The slot is checked before it is used as an index. The pointer returned leads into the list
    // itself, so its contents change when the facts are next found.
    if (!objects.bodyFactsKnown || object.kind != &bodyObjects || object.slot < 0 || object.slot >= bodySlotTotal)
        return nullptr;
    return &objects.bodyFacts[object.slot];
}

bool addMapKind(MapObjects& objects, const MapObjectKind& kind) {
    // Tested before the capacity, so that a kind already present succeeds even when the table is
    // full. The list stores the kind's address, so the descriptor must outlive it.
    if (kindIndex(objects, &kind) < objects.kindCount) return true;
    if (objects.kindCount >= mapKindCapacity) return false;
    objects.kinds[objects.kindCount++] = &kind;
    return true;
}

int addMapPattern(MapObjects& objects, const BodySymbol& pattern) {
    if (objects.patternCount >= mapPatternCapacity) return -1;
    objects.patterns[objects.patternCount] = pattern;
    return objects.patternCount++;
}

bool addMapObject(MapObjects& objects, const MapObject& object) {
    // The kind is registered last, after the other tests, so a refused object leaves no new kind
    // behind.
    if (objects.objects.size() >= mapObjectCapacity || object.kind == nullptr || !addMapKind(objects, *object.kind))
        return false;
    // Must come before the push below, while the size is still the new object's index.
    objects.reading.push_back(static_cast<int32_t>(objects.objects.size()));
    objects.objects.push_back(object);
    return true;
}

void sortForReading(MapObjects& objects) {
    std::vector<uint8_t>& kindOf = objects.kindOf;
    // Each object's kind index is looked up once here, which spares the comparison a search
    // through the kinds each time.
    kindOf.resize(objects.objects.size());
    for (std::size_t i = 0; i < objects.objects.size(); ++i)
        kindOf[i] = static_cast<uint8_t>(kindIndex(objects, objects.objects[i].kind));
    // A rank that is not a number comes after every other of its kind.
    const auto before = [&objects, &kindOf](int32_t a, int32_t b) {
        if (kindOf[a] != kindOf[b]) return kindOf[a] < kindOf[b];
        const double ra = objects.objects[a].rank;
        const double rb = objects.objects[b].rank;
        // When just one rank is not a number, the other goes first. Ranks 1.2, not a number and
        // 0.4 at indices 0, 1 and 2 are read as 2, 0, 1. Comparing such values with < alone would
        // not give std::sort a consistent order.
        if (std::isnan(ra) != std::isnan(rb)) return std::isnan(rb);
        if (!std::isnan(ra) && ra != rb) return ra < rb;
        // std::sort does not keep equal elements in place, so the index decides and ties stay in
        // drawing order.
        return a < b;
    };
    std::sort(objects.reading.begin(), objects.reading.end(), before);
}

void buildMapObjects(MapObjects& objects, const ChartState& state, std::span<const NamedStar> names) {
    clearMapObjects(objects);
    // Registered before any object, which fixes bodies ahead of stars and keeps the star section,
    // with its line for none, when no star is drawn.
    addMapKind(objects, bodyObjects);
    addMapKind(objects, starObjects);
    int readingPlace[bodySlotCount] = {};
    // Inverts the order table: if bodyListOrder[2] is 4, then readingPlace[4] is 2. The bodies are
    // added by slot and read by this rank.
    for (int i = 0; i < bodySlotCount; ++i) readingPlace[bodyListOrder[i]] = i;
    for (int16_t slot = 0; slot < bodySlotCount; ++slot) addBody(objects, state, slot, readingPlace[slot]);

    // Every star drawn; then the names of those that have some, the last
    // given for a slot where several are.
    int16_t objectOfSlot[slotCount];
    // -1 marks a slot without an object, so that names of stars not drawn are passed over below.
    std::fill(std::begin(objectOfSlot), std::end(objectOfSlot), int16_t{-1});
    const int16_t lastSlot = std::min(state.bodies.lastSlot, highestSlot);
    for (int16_t slot = firstStarSlot; slot <= lastSlot; ++slot) {
        // The projection alone says whether it is drawn; the rest only for those that are.
        if (project(state.geometry, state.bodies.ra[slot], state.bodies.dec[slot]).placement != Placement::onMap)
            continue;
        if (addMapObject(objects, starObject(state, slot, locateSlot(state, slot))))
            objectOfSlot[slot] = static_cast<int16_t>(objects.objects.size() - 1);
    }
    for (const NamedStar& star : names) {
        // The range tests come first because they guard the index into objectOfSlot.
        if (star.slot < firstStarSlot || star.slot > lastSlot || objectOfSlot[star.slot] < 0) continue;
        MapObject& object = objects.objects[objectOfSlot[star.slot]];
        // The name and designation are views: the characters they refer to must last as long as
        // the list is read.
        object.name = star.properName;
        object.designation = star.designation;
        object.colourIndex = star.colourIndex;
    }
    if (state.geometry.hidesBelowHorizon) addHorizonMarks(objects, state);
    // Runs last, after the horizon marks, since addMapObject merely appends to the reading list.
    sortForReading(objects);
}

void findMapFacts(MapObjects& objects, const ChartState& state, EphemerisModel& model,
                  const ConstellationBoundaries* boundaries) {
    objects.moon = moonStateOf(state, model);
    objects.positionsNote = model.positionsNote();
    BodiesForFacts bodies;
    objects.bodyFactsKnown = model.bodiesForFacts(state.dayCount, bodies);
    // All slots are written either way, so a model that can't supply the bodies leaves default
    // facts rather than those of an earlier map.
    for (int slot = 0; slot < bodySlotTotal; ++slot)
        objects.bodyFacts[slot] = objects.bodyFactsKnown ? factsOf(slot, bodies, boundaries) : BodyFacts{};
}

void listMapObjects(MapObjects& objects, const ChartState& state, std::span<const NamedStar> names,
                    EphemerisModel& model, const ConstellationBoundaries* boundaries) {
    // The order matters: buildMapObjects clears the Moon's state, the note and the facts flag, and
    // would wipe out what findMapFacts had stored.
    buildMapObjects(objects, state, names);
    findMapFacts(objects, state, model, boundaries);
}
