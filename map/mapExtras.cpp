/*
 * Puts into words what a map shows: its title line, the answer to a pointer and the printed list,
 * and has the labels drawn. MapExtras follows one map through mapStarted, mapDrawn, mapShown and
 * mapLeft, and hands the presenter plain pointers to texts that it owns itself. MapBeingDrawnText
 * carries a fixed line; MapPointerText surveys the map on the first question and then answers from
 * what it stored. Because the presenter holds only a pointer, a text has to be replaced or
 * withdrawn there before it is destroyed.
 */
#include "map/mapExtras.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "driver/viewTime.h"
#include "request/valueTexts.h"

namespace {
// A screen pixel's height over its width, for distances to the pointer.
constexpr double pixelAspect = 48.0 / 35.0;

// snprintf returns the length the whole text would have had, so the length is capped at what fits:
// a text of 250 characters comes back as its first 199. A failed or empty print gives an empty
// string.
std::string printed(const char* format, auto... values) {
    char text[200];
    const int length = std::snprintf(text, sizeof text, format, values...);
    if (length <= 0) return {};
    return std::string(text, std::min(static_cast<std::size_t>(length), sizeof text - 1));
}

std::string decimalText(double value, int decimals) {
    if (!std::isfinite(value)) return "-";
    return printed("%.*f", decimals, value);
}

std::string place(const BodyTable& bodies, int16_t slot) {
    return "RA " + formatRa(slotRaHours(bodies, slot)) + ", Dec " + formatDec(slotDecDegrees(bodies, slot));
}

// The text copied into size bytes, cut before a character that does not fit.
void copyText(const std::string& from, char* text, std::size_t size) {
    // With no room even for the closing zero nothing is written; size - 1 would wrap round to a
    // huge number.
    if (size == 0) return;
    // In UTF-8 a byte of the form 10xxxxxx continues a character. While the first byte left out is
    // such a byte the cut moves back, so "°" (C2 B0) cut between its two bytes loses both.
    std::size_t length = std::min(from.size(), size - 1);
    while (length > 0 && length < from.size() && (static_cast<unsigned char>(from[length]) & 0xC0) == 0x80) --length;
    std::memcpy(text, from.data(), length);
    text[length] = '\0';
}

// The instant with the decimals that give it back, where the command line can.
std::string exactInstantText(const ChartState& state) {
    std::string date;
    const std::string time = exactTimeOfDayText(state.dayFraction);
    // Both halves are needed: without a calendar date or an exact time the whole instant falls
    // back to the usual text.
    if (!calendarDateText(state.date, date) || time.empty()) return mapInstantText(state);
    return date + " " + time + " UT";
}

// The values with as many decimals as it takes to draw the same map again from
// the command line; a centre beyond --ra's hours as the list shows it.
std::string mapLine(const ChartState& state, const std::string& positionsNote) {
    const FieldSpec& field = state.field;
    // A right ascension that is not a number fails both comparisons, and so takes the fallback
    // text just as 24.0 does.
    const bool raOfOption = field.centreRaHours >= 0.0 && field.centreRaHours < 24.0;
    const std::string dec = exactDecimalText(field.centreDecDegrees, 1);
    // The 2, 1 and 0 passed to exactDecimalText are the fewest decimals: 4.90 h, +10.0° and 70°
    // wide. Only the declination gets an explicit plus; a declination or width that is not finite
    // shows as "-".
    return exactInstantText(state) + ", centre " +
           (raOfOption ? exactDecimalText(field.centreRaHours, 2) : fieldCentreHoursText(field.centreRaHours)) +
           " h " + (std::isfinite(field.centreDecDegrees) ? (dec[0] == '-' ? dec : "+" + dec) + "°" : "-") + ", " +
           (std::isfinite(field.widthDegrees) ? exactDecimalText(field.widthDegrees, 0) : "-") + "° wide" +
           (positionsNote.empty() ? "" : ", " + positionsNote);
}
}  // namespace

std::string mapSummary(const ChartState& state, const std::string& positionsNote) {
    // A step outside the table counts as step 0, so that timeSteps is never read beyond its ends.
    const int step = state.moves.timeStep >= 0 && state.moves.timeStep < timeStepCount ? state.moves.timeStep : 0;
    return mapLine(state, positionsNote) + ". Keys: N next map, Q quit, arrows move, + - zoom, [ ] ±" + timeSteps[step].name +
           ", { } step, T now, S save, L F G layers";
}

std::string mapSummaryWhileDrawn(const ChartState& state, const std::string& positionsNote) {
    return mapLine(state, positionsNote) + ". Keys: X stops drawing";
}

void MapBeingDrawnText::describeAt(int, int, int, int, char* text, std::size_t size) const { copyText(text_, text, size); }

// Keeps references and a view, no copies: state, names and model must outlive this object. Nothing
// is worked out here.
MapPointerText::MapPointerText(const ChartState& state, std::span<const NamedStar> names, EphemerisModel& model)
    : state_(state), names_(names), model_(model) {}

// Runs once per object, filling the mutable members from a const call. Later changes to the state
// are not picked up, which is why mapShown makes a new object for each map.
void MapPointerText::survey() const {
    if (surveyed_) return;
    surveyed_ = true;
    summary_ = mapSummary(state_, model_.positionsNote());
    for (const int16_t slot : bodyListOrder) {
        const MapPoint point = locateSlot(state_, slot);
        if (point.place == MapPlace::drawn) targets_.push_back({slot, point, nullptr});
    }
    // Every star drawn, named or not; the names where there are some.
    std::vector<const NamedStar*> bySlot(slotCount, nullptr);
    // Indexes the names by slot, so each star below finds its own without a search. Names outside
    // the star slots are passed over, and of two for one slot the later counts.
    for (const auto& star : names_)
        if (star.slot >= firstStarSlot && star.slot <= highestSlot) bySlot[star.slot] = &star;
    // Marks where the stars begin, so that the sort below leaves the bodies in front, in their
    // reading order.
    const std::size_t firstStar = targets_.size();
    const int16_t lastSlot = std::min(state_.bodies.lastSlot, highestSlot);
    for (int16_t slot = firstStarSlot; slot <= lastSlot; ++slot) {
        const MapPoint point = locateSlot(state_, slot);
        if (point.place == MapPlace::drawn) targets_.push_back({slot, point, bySlot[slot]});
    }
    const double* magnitude = state_.bodies.magnitude;
    // A smaller magnitude is a brighter star. The sort is stable, so stars of equal magnitude stay
    // in slot order.
    std::stable_sort(targets_.begin() + static_cast<std::ptrdiff_t>(firstStar), targets_.end(),
                     [magnitude](const Target& a, const Target& b) { return magnitude[a.slot] < magnitude[b.slot]; });
    const MoonState moon = moonStateOf(state_, model_);
    moonWords_ = moon.phase ? moonPhaseName(*moon.phase) : "";
    // Either part may be missing: the comma comes only between a phase and an age, and with
    // neither the words stay empty.
    if (std::isfinite(moon.ageDays)) moonWords_ += (moonWords_.empty() ? "" : ", ") + decimalText(moon.ageDays, 1) + " days old";
}

// Needs survey to have run, since the Moon's words and the targets come from it. Slots below
// firstStarSlot are bodies; a star without an entry in the names is called "star" and gets no
// colour index.
std::string MapPointerText::describeTarget(const Target& target) const {
    const BodyTable& bodies = state_.bodies;
    if (target.slot < firstStarSlot) {
        std::string text = bodyName(target.slot);
        if (target.slot == moonSlot && !moonWords_.empty()) text += ", " + moonWords_;
        return text + ", " + place(bodies, target.slot);
    }
    std::string text = target.star != nullptr ? starTitle(*target.star) : "star";
    text += ", magnitude " + decimalText(bodies.magnitude[target.slot], 1);
    if (target.star != nullptr) text += ", colour index " + decimalText(target.star->colourIndex, 2);
    return text + ", " + place(bodies, target.slot);
}

std::string MapPointerText::textAt(int x, int y, int reachAcross, int reachDown) const {
    survey();
    const Target* nearest = nullptr;
    double nearestDistance = 0.0;
    for (const auto& target : targets_) {
        const int dx = target.point.x - x;
        const int dy = target.point.y - y;
        if (std::abs(dx) > reachAcross || std::abs(dy) > reachDown) continue;
        // Squared distance in units of a pixel's width, which is enough for comparing. A symbol 3
        // across and 2 down gives 9 + 7.52 = 16.52 and so loses to one 4 across (16), though
        // counting bare pixels would put it nearer (13 against 16).
        const double distance = dx * dx + (pixelAspect * dy) * (pixelAspect * dy);
        // Strictly less, so at equal distance the earlier target stays: a body before a star, a
        // brighter star before a fainter one.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = &target;
            nearestDistance = distance;
        }
    }
    return nearest != nullptr ? describeTarget(*nearest) : summary_;
}

void MapPointerText::describeAt(int x, int y, int reachAcross, int reachDown, char* text, std::size_t size) const {
    copyText(textAt(x, y, reachAcross, reachDown), text, size);
}

// The options are copied because switchLayer changes them; the names and the model are only
// referred to and must outlive this object.
MapExtras::MapExtras(const MapExtrasOptions& options, std::span<const NamedStar> names, EphemerisModel& model)
    : options_(options), names_(names), model_(model) {}

void MapExtras::mapStarted(const ChartState& state, Display& display) {
    // While the pass runs only X is read: the title says so until the map is
    // done. A move's map is done at once.
    if (display.presenter != nullptr && display.presenter->describesMaps() && !state.moves.drawingMove) {
        drawing_ = std::make_unique<MapBeingDrawnText>(mapSummaryWhileDrawn(state, model_.positionsNote()));
        display.presenter->describeMap(drawing_.get());
    }
}

void MapExtras::mapDrawn(const ChartState& state, Display& display) {
    if (options_.labels) drawMapLabels(state, names_, options_.labelMagnitude, display.screen);
}

void MapExtras::mapShown(const ChartState& state, Display& display, Console& console) {
    // Only a presenter that shows it gets a description: a batch map allocates nothing for it.
    if (display.presenter != nullptr && display.presenter->describesMaps()) {
        pointer_ = std::make_unique<MapPointerText>(state, names_, model_);
        display.presenter->describeMap(pointer_.get());
    }
    // The line shown during drawing may go only now that the presenter has been given the
    // pointer's text in its place.
    drawing_.reset();
    const bool sharesTheTerminal = display.presenter != nullptr && display.presenter->sharesTheTerminal();
    // A held key would write list after list: a move's map is listed when it is left.
    listPending_ = state.moves.drawingMove;
    // Where the presenter shares the terminal the list waits for mapLeft, as it does for a move's
    // map.
    if (options_.list && !sharesTheTerminal && !state.moves.drawingMove) writeList(state, console);
}

void MapExtras::mapLeft(const ChartState& state, Display& display, Console& console) {
    // The presenter lets go first: resetting the texts before this call would leave it with a
    // pointer to a destroyed object.
    if (display.presenter != nullptr) display.presenter->describeMap(nullptr);
    pointer_.reset();
    drawing_.reset();
    const bool sharesTheTerminal = display.presenter != nullptr && display.presenter->sharesTheTerminal();
    // The counterpart of the test in mapShown: a map whose list was held back there gets it here,
    // and one already listed is not listed again.
    if (options_.list && (sharesTheTerminal || listPending_)) writeList(state, console);
    listPending_ = false;
}

bool MapExtras::switchLayer(LayerSwitch layer) {
    if (layer != LayerSwitch::labels) return false;
    // Only the flag changes here; the labels appear or vanish at the next mapDrawn, which reads
    // it.
    options_.labels = !options_.labels;
    return true;
}

void MapExtras::writeList(const ChartState& state, Console& console) {
    const std::string list = formatMapList(state, names_, options_.listFormat, model_);
    std::size_t start = 0;
    while (start < list.size()) {
        // Without a further line break, end is npos and the oversized count makes substr take the
        // rest, after which the loop stops. "a\nb\n" gives two lines and no empty third, as start
        // then equals the size; blank lines inside the list are kept.
        const std::size_t end = list.find('\n', start);
        console.writeText(std::string_view(list).substr(start, end - start));
        console.endLine();
        if (end == std::string::npos) break;
        start = end + 1;
    }
}
