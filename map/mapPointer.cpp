#include "map/mapPointer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "driver/viewTime.h"
#include "map/mapText.h"
#include "driver/valueTexts.h"

namespace {
// A screen pixel's height over its width, for distances to the pointer.
constexpr double pixelAspect = 48.0 / 35.0;

// The text copied into size bytes, cut before a character that does not fit.
void copyText(const std::string& from, char* text, std::size_t size) {
    if (size == 0) return;
    std::size_t length = std::min(from.size(), size - 1);
    while (length > 0 && length < from.size() && (static_cast<unsigned char>(from[length]) & 0xC0) == 0x80) --length;
    std::memcpy(text, from.data(), length);
    text[length] = '\0';
}

std::unique_ptr<MapObjects> listedHere(const ChartState& state, std::span<const NamedStar> names,
                                       EphemerisModel& model) {
    auto objects = std::make_unique<MapObjects>();
    listMapObjects(*objects, state, names, model);
    return objects;
}

// "full, 13.7 days old", as much of it as is known.
std::string moonWords(const MoonState& moon) {
    std::string words = moon.phase ? moonPhaseName(*moon.phase) : "";
    if (std::isfinite(moon.ageDays)) words += (words.empty() ? "" : ", ") + decimalText(moon.ageDays, 1) + " days old";
    return words;
}

// The instant with the decimals that give it back, where the command line can;
// a place's clock as the map's line gives it.
std::string exactInstantText(const ChartState& state) {
    if (!state.localInstant.empty()) return state.localInstant;
    std::string date;
    const std::string time = exactTimeOfDayText(state.dayFraction);
    if (!calendarDateText(state.date, date) || time.empty()) return mapInstantText(state);
    return date + " " + time + " UT";
}

// The map's line with its values in as many decimals as it takes to draw the
// same map again from the command line (the list rounds them); a centre
// beyond --ra's hours as the list shows it.
std::string exactFieldLine(const ChartState& state, const std::string& positionsNote) {
    const FieldSpec& field = state.field;
    const std::string width = (std::isfinite(field.widthDegrees) ? exactDecimalText(field.widthDegrees, 0) : "-") +
                              "° wide" + (positionsNote.empty() ? "" : ", " + positionsNote);
    // A view from the ground by what --center=zenith, or --azimuth and
    // --altitude, take: its centre follows the instant.
    if (state.ground.look == GroundLook::zenith) return exactInstantText(state) + ", zenith, " + width;
    if (state.ground.look == GroundLook::facing) {
        return exactInstantText(state) + ", azimuth " + exactDecimalText(state.ground.azimuthDegrees, 0) +
               "°, altitude " + exactDecimalText(state.ground.altitudeDegrees, 0) + "°, " + width;
    }
    const bool raOfOption = field.centreRaHours >= 0.0 && field.centreRaHours < 24.0;
    const std::string dec = exactDecimalText(field.centreDecDegrees, 1);
    return exactInstantText(state) + ", centre " +
           (raOfOption ? exactDecimalText(field.centreRaHours, 2) : fieldCentreHoursText(field.centreRaHours)) +
           " h " + (std::isfinite(field.centreDecDegrees) ? (dec[0] == '-' ? dec : "+" + dec) + "°" : "-") + ", " +
           (std::isfinite(field.widthDegrees) ? exactDecimalText(field.widthDegrees, 0) : "-") + "° wide" +
           (positionsNote.empty() ? "" : ", " + positionsNote);
}

// Whether the map follows the clock (--live), as the map's line says it.
std::string liveWords(const MapMoves& moves) {
    if (moves.liveSeconds <= 0) return "";
    if (!moves.followsClock) return ". Live: stopped, T follows the clock again";
    return ". Live: every " + std::to_string(moves.liveSeconds) + " s";
}
}  // namespace

std::string mapSummary(const ChartState& state, const std::string& positionsNote) {
    const int step = state.moves.timeStep >= 0 && state.moves.timeStep < timeStepCount ? state.moves.timeStep : 0;
    return exactFieldLine(state, positionsNote) + liveWords(state.moves) +
           ". Keys: N next map, Q quit, arrows move, + - zoom, [ ] ±" + timeSteps[step].name +
           ", { } step, T now, S save, L F G layers";
}

std::string mapSummaryWhileDrawn(const ChartState& state, const std::string& positionsNote) {
    return exactFieldLine(state, positionsNote) + ". Keys: X stops drawing";
}

void MapBeingDrawnText::describeAt(int, int, int, int, char* text, std::size_t size) const { copyText(text_, text, size); }

MapPointerText::MapPointerText(const ChartState& state, const MapObjects& objects)
    : objects_(objects), summary_(mapSummary(state, objects.positionsNote)), moonWords_(moonWords(objects.moon)) {}

MapPointerText::MapPointerText(const ChartState& state, std::span<const NamedStar> names, EphemerisModel& model)
    : MapPointerText(state, listedHere(state, names, model)) {}

MapPointerText::MapPointerText(const ChartState& state, std::unique_ptr<MapObjects> own)
    : own_(std::move(own)),
      objects_(*own_),
      summary_(mapSummary(state, objects_.positionsNote)),
      moonWords_(moonWords(objects_.moon)) {}

std::string MapPointerText::describe(const MapObject& object) const {
    std::string text = objectTitle(object);
    if (object.showsPhase && !moonWords_.empty()) text += ", " + moonWords_;
    if (!std::isnan(object.magnitude)) text += ", magnitude " + decimalText(object.magnitude, 1);
    if (!std::isnan(object.colourIndex)) text += ", colour index " + decimalText(object.colourIndex, 2);
    if (object.type != nullptr) text += std::string(", ") + object.type;
    if (!std::isnan(object.sizeArcmin)) text += ", " + decimalText(object.sizeArcmin, 1) + "'";
    return text + ", RA " + formatRa(object.raHours) + ", Dec " + formatDec(object.decDegrees);
}

std::string MapPointerText::textAt(int x, int y, int reachAcross, int reachDown) const {
    const MapObject* nearest = nullptr;
    double nearestDistance = 0.0;
    for (const int32_t index : objects_.inReadingOrder()) {
        const MapObject& object = objects_.objects[index];
        if (object.point.place != MapPlace::drawn || object.symbol.shape == SymbolShape::none) continue;
        const int dx = object.point.x - x;
        const int dy = object.point.y - y;
        if (std::abs(dx) > reachAcross || std::abs(dy) > reachDown) continue;
        const double distance = dx * dx + (pixelAspect * dy) * (pixelAspect * dy);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &object;
            nearestDistance = distance;
        }
    }
    return nearest != nullptr ? describe(*nearest) : summary_;
}

void MapPointerText::describeAt(int x, int y, int reachAcross, int reachDown, char* text, std::size_t size) const {
    copyText(textAt(x, y, reachAcross, reachDown), text, size);
}
