#include "app/observerFacts.h"

#include <cmath>
#include <optional>
#include <string>

#include "observer/civilTime.h"
#include "observer/localTimeText.h"
#include "observer/nightEvents.h"
#include "observer/riseSet.h"
#include "observer/siderealTime.h"
#include "observer/standing.h"

namespace {
// "2027-01-03T16:05+01:00": where the text list's clock and date stand in it.
constexpr std::size_t isoYear = 0, isoMonth = 5, isoDay = 8, isoClock = 11, clockLength = 5;

// An instant as the list writes it on the zone's clock: ISO 8601 with the
// offset; empty when it cannot be.
std::string isoText(const Zone& zone, double dayCount) {
    const std::optional<long long> ut = wholeSecondsOf(dayCount);
    if (!ut) return "";
    const ZoneTimeFound local = zoneTimeAt(zone, *ut);
    return local.ok ? isoLocalText(*ut, local.time.offsetSeconds) : "";
}

std::string clockOf(const std::string& iso) { return iso.size() > isoClock ? iso.substr(isoClock, clockLength) : ""; }

// The number of the digits at from in text; 0 where one is not a digit.
int digitsAt(const std::string& text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "1/3/2027 16:05", for an event in the text list.
std::string dateAndClockOf(const std::string& iso) {
    if (iso.size() <= isoClock) return "";
    CivilTime c;
    c.year = digitsAt(iso, isoYear, 4);
    c.month = digitsAt(iso, isoMonth, 2);
    c.day = digitsAt(iso, isoDay, 2);
    return mapDateText(c) + " " + clockOf(iso);
}

BodyKind kindOfSlot(int slot) {
    if (slot == sunSlot) return BodyKind::sun;
    if (slot == moonSlot) return BodyKind::moon;
    return BodyKind::starOrPlanet;
}

ObjectTimes timesOf(const Zone& zone, const RiseTransitSet& found) {
    ObjectTimes times;
    if (found.rise) times.rise = isoText(zone, *found.rise);
    if (found.transit) times.transit = isoText(zone, *found.transit);
    if (found.set) times.set = isoText(zone, *found.set);
    times.riseClock = clockOf(times.rise);
    times.transitClock = clockOf(times.transit);
    times.setClock = clockOf(times.set);
    times.note = riseSetNoteName(found.note);
    return times;
}
}  // namespace

void ObserverFacts::addFacts(MapObjects& objects, const ChartState& state) {
    if (!run_.hasPlace) return;
    objects.seenFromPlace = true;
    const ObserverModel& sky = model_.sky();
    const Observer& observer = model_.observer();
    const Zone& zone = run_.zone;
    const std::optional<long long> ut = wholeSecondsOf(state.dayCount);
    const ZoneTimeFound local = ut ? zoneTimeAt(zone, *ut) : ZoneTimeFound{};
    const CivilTime& date = local.time.civil;
    const LocalSpan day = local.ok ? localDate(zone, date.year, date.month, date.day) : LocalSpan{};
    const double lst = localSiderealHoursAt(sky, observer, state.dayCount);

    for (MapObject& object : objects.objects) {
        const bool body = object.kind == &bodyObjects;
        const bool star = object.kind == &starObjects && object.point.place == MapPlace::drawn && !object.name.empty();
        if (!body && !star) continue;
        // Where it stands: the table's place, which for a body is its place seen from here already.
        const Horizontal h =
            sky.horizontal(hourAngleHours(lst, object.raHours), object.decDegrees, observer.latitudeDegrees);
        object.altitudeDegrees = h.altitudeDegrees + sky.refraction(h.altitudeDegrees, {});
        object.azimuthDegrees = h.azimuthDegrees;
        if (!day.ok) continue;
        const double from = dayCountOfSeconds(day.fromSeconds), to = dayCountOfSeconds(day.toSeconds);
        RiseTransitSet found;
        if (body) {
            const int slot = object.slot;
            auto path = [this, slot](double t) { return model_.geocentricAt(slot, t); };
            found = riseTransitSet(sky, observer, path, kindOfSlot(slot), from, to);
        } else {
            const SkyPosition fixed{object.raHours, object.decDegrees, 0.0};
            auto path = [&fixed](double) { return fixed; };
            found = riseTransitSet(sky, observer, path, BodyKind::starOrPlanet, from, to);
        }
        object.times = static_cast<int16_t>(objects.times.size());
        objects.times.push_back(timesOf(zone, found));
    }

    // The night of the local date, from its noon to the next.
    if (!local.ok) return;
    const LocalSpan night = localNight(zone, date.year, date.month, date.day);
    if (!night.ok) return;
    objects.nightHeading = "The night of " + mapDateText(date) + " at " + run_.placeName + ", noon to noon:";
    auto sun = [this](double t) { return model_.geocentricAt(sunSlot, t); };
    auto moon = [this](double t) { return model_.geocentricAt(moonSlot, t); };
    const NightEvents events = nightEvents(sky, observer, sun, moon, dayCountOfSeconds(night.fromSeconds),
                                           dayCountOfSeconds(night.toSeconds));
    addMapKind(objects, eventObjects);
    for (int i = 0; i < events.count; ++i) {
        const NightEvent& e = events.events[static_cast<std::size_t>(i)];
        MapObject event;
        event.kind = &eventObjects;
        event.name = nightEventName(e.kind);
        event.point.distanceDegrees = std::nan("");
        event.symbol.shape = SymbolShape::none;
        event.rank = e.dayCount;
        ObjectTimes times;
        times.rise = isoText(zone, e.dayCount);
        times.riseClock = dateAndClockOf(times.rise);
        event.times = static_cast<int16_t>(objects.times.size());
        if (!addMapObject(objects, event)) break;
        objects.times.push_back(std::move(times));
    }
    sortForReading(objects);
}
