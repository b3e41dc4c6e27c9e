#include "driver/runChart.h"

#include <cmath>
#include <string>

#include "display/consoleFormat.h"
#include "display/SilentConsole.h"
#include "display/consoleHelpers.h"
#include "driver/computeBodies.h"
#include "driver/exploreMap.h"
#include "driver/loadStars.h"
#include "driver/plotPass.h"
#include "ephemeris/calendar.h"
#include "ephemeris/decimal.h"
#include "ephemeris/units.h"
#include "request/answerNotes.h"

namespace {
constexpr int textColour = 4;  // red
constexpr int yesNoLength = 1;
constexpr int answerLength = 10;

constexpr int16_t endToneCount = 2;
constexpr int16_t endToneFrequency = 700;  // Hz
constexpr int16_t endToneDuration = 150;   // ms

struct BannerLine {
    int16_t column;
    const char* text;
    int lineEnds;
};

constexpr BannerLine banner[] = {
    {23, "NOCTA for the IBM/PC w/ EGA.", 2},
    {9, "Charts the stars, the Sun, the Moon and the planets for any date.", 1},
    {10, "Star data: Hipparcos, via the d3-celestial project (BSD licence).", 2},
    {16, "NOCTA plots a stereographic map of the sky", 1},
    {14, "from a human-readable star database, NOCTA.DAT", 1},
    {20, "of the region and field you select.", 2},
};

void writeBanner(Console& console) {
    for (const auto& line : banner) {
        console.writeChar(tabTo(console, line.column));
        console.writeText(line.text);
        for (int i = 0; i < line.lineEnds; ++i) console.endLine();
    }
}

// Asks a yes/no question whose answer is yes unless N is typed (or, when
// yesUnlessNo is false, no unless Y is typed); false when input has ended.
bool askYesNo(Console& console, const char* question, bool yesUnlessNo, bool& yes) {
    console.writeText(question);
    console.writeText(yesUnlessNo ? "(Y/n) " : "(y/N) ");
    std::string answer;
    if (!console.readAnswer(yesNoLength, answer)) return false;
    const char first = answer.empty() ? '\0' : static_cast<char>(upperCase(static_cast<unsigned char>(answer[0])));
    yes = yesUnlessNo ? first != 'N' : first == 'Y';
    return true;
}

// Asks one field question showing its current value; false when input has ended.
bool askField(Console& console, const char* prompt, double value, int width, int decimals, std::string& answer) {
    console.writeText(prompt);
    writeReal(console, value, width, decimals);
    console.writeText("] ");
    return console.readAnswer(answerLength, answer);
}

// Waits for N or Q; false when the user quit (Q, or no more keys).
bool waitForNextOrQuit(Console& console) {
    int lastKey = ' ';
    for (;;) {
        lastKey = console.readKey();
        if (lastKey == noMoreKeys) return false;
        const int key = upperCase(lastKey);
        if (key == 'Q') return false;
        if (key == 'N') return true;
    }
}

EphemerisModel& ephemerisOf(const ChartServices& services) {
    return services.ephemeris != nullptr ? *services.ephemeris : model1980();
}

// The map of the state's field on the screen as graphics mode starts it: the
// frame, what the layers draw, and the plotting pass with console's keys and tones.
void drawMapContents(ChartState& state, ChartServices& services, Console& console) {
    Display& display = services.display;
    setMapColours(display);
    if (state.options.frameLine) drawFrame(display);
    if (services.layer != nullptr) services.layer->mapStarted(state, display);
    plotPass(state, display, console);
    if (services.layer != nullptr) services.layer->mapDrawn(state, display);
}

// The geometry of the next map: its view's, or its field's as given.
MapGeometry geometryOfMap(ChartState& state, ChartServices& services) {
    return services.view != nullptr ? services.view->geometryOf(state) : mapGeometryFor(state.field);
}

// True when the map is seen, so that keys and the pointer may move it.
bool movesShown(const ChartServices& services) {
    return services.display.presenter != nullptr && services.display.presenter->showsMaps();
}

// Draws the map of the state's field and waits for N or Q, moving the map
// meanwhile where it is seen; false when the program must end.
bool drawMap(ChartState& state, ChartServices& services) {
    Console& console = services.console;
    Display& display = services.display;
    state.geometry = geometryOfMap(state, services);
    enterGraphics(display);
    drawMapContents(state, services, console);
    showScreen(display);
    toneSignal(console, endToneCount, endToneFrequency, endToneDuration);
    if (services.observer != nullptr) services.observer->mapFinished(display.screen);
    if (services.layer != nullptr) services.layer->mapShown(state, display, console);
    state.keepGoing = movesShown(services) ? exploreMap(state, services) : waitForNextOrQuit(console);
    leaveGraphics(display, console);
    if (services.layer != nullptr) services.layer->mapLeft(state, display, console);
    return state.keepGoing;
}

// The answer line is shown before the listener is told, so that its note
// follows it where both are seen.
void tellAnswerNotUsed(ChartServices& services, const std::string& line) {
    services.console.showWritten();
    services.answers->answerNotUsed(line);
}

// One map cycle; false when the program must end.
bool runMap(ChartState& state, ChartServices& services) {
    Console& console = services.console;
    std::string answer;

    const ChartDate offered = state.date;
    console.writeText("Date for planet display (MM/DD/YYYY) [");
    writeReal(console, state.date.month, 2, 0);
    console.writeChar('/');
    writeReal(console, state.date.day, 2, 0);
    console.writeChar('/');
    writeReal(console, state.date.year, 4, 0);
    console.writeText("]: ");
    if (!console.readAnswer(answerLength, answer)) return false;
    if (!answer.empty() && !parseDateEntry(answer, state.date.month, state.date.day, state.date.year) &&
        services.answers != nullptr)
        tellAnswerNotUsed(services, unreadDateNote(answer, state.date.month, state.date.day, state.date.year));
    // Another day asked for: the map no longer follows the clock.
    if (state.date.month != offered.month || state.date.day != offered.day || state.date.year != offered.year)
        state.moves.followsClock = false;
    if (!answer.empty() || state.firstPass) {
        state.firstPass = false;
        computeBodies(state, ephemerisOf(services));
    }

    FieldSpec& field = state.field;
    if (!askField(console, "Enter the RA of the field center [", field.centreRaHours, 5, 2, answer)) return false;
    if (!applyNumberAnswer(answer, field.centreRaHours) && services.answers != nullptr)
        tellAnswerNotUsed(services, unusedFieldNote(FieldQuestion::ra, answer, field.centreRaHours));
    if (!askField(console, "Enter the DEC of the field center [", field.centreDecDegrees, 5, 1, answer)) return false;
    if (!applyNumberAnswer(answer, field.centreDecDegrees) && services.answers != nullptr)
        tellAnswerNotUsed(services, unusedFieldNote(FieldQuestion::dec, answer, field.centreDecDegrees));
    if (!askField(console, "Enter the WIDTH of the field in degrees [", field.widthDegrees, 4, 0, answer)) return false;
    if (!applyWidthAnswer(answer, field.widthDegrees) && services.answers != nullptr)
        tellAnswerNotUsed(services, unusedFieldNote(FieldQuestion::width, answer, field.widthDegrees));
    return drawMap(state, services);
}

// The request's values in place of the start-up defaults.
void applyRequest(ChartState& state, const ChartRequest& request) {
    if (request.date) state.date = *request.date;
    if (request.dayFraction) state.dayFraction = *request.dayFraction;
    if (request.centreRaHours) state.field.centreRaHours = *request.centreRaHours;
    if (request.centreDecDegrees) state.field.centreDecDegrees = *request.centreDecDegrees;
    if (request.widthDegrees) state.field.widthDegrees = *request.widthDegrees;
    state.moves.liveSeconds = request.liveSeconds;
    state.moves.followsClock = request.liveSeconds > 0;
}

// The first map of a request that gives its field: the bodies for the date,
// the centre on the body or star asked for where the model puts it, then the
// map, with no question asked.
bool drawRequestedMap(ChartState& state, ChartServices& services, const ChartRequest& request) {
    state.firstPass = false;
    computeBodies(state, ephemerisOf(services));
    const int slot = request.centreSlot;
    if (slot >= 0 && slot <= state.bodies.lastSlot && slot <= highestSlot) {
        state.field.centreRaHours = state.bodies.ra[slot] / units::hoursToRadians;
        state.field.centreDecDegrees = state.bodies.dec[slot] / units::degreesToRadians;
    } else if (request.centreForJ2000) {
        ephemerisOf(services).placeOfDate(state.dayCount, state.field.centreRaHours, state.field.centreDecDegrees);
    }
    return drawMap(state, services);
}
}  // namespace

void drawMovedMap(ChartState& state, ChartServices& services, bool instantMoved, const ShownScreen* shown) {
    Display& display = services.display;
    if (instantMoved) computeBodies(state, ephemerisOf(services));
    state.moves.drawingMove = true;
    state.geometry = geometryOfMap(state, services);
    clearGraphicsScreen(display);
    // No tone per star, no pause and no key taken by the pass: a held key must
    // not wait for music, and the keys that follow are the next moves.
    SilentConsole silent;
    drawMapContents(state, services, silent);
    // The map's new line first, so that the picture is the last thing shown.
    if (services.layer != nullptr) services.layer->mapShown(state, display, services.console);
    if (shown == nullptr || shown->differsFrom(display.screen)) showScreen(display);
    if (services.observer != nullptr) services.observer->mapMoved(display.screen);
    state.moves.drawingMove = false;
}

void saveShownMap(ChartState& state, ChartServices& services) {
    if (services.observer != nullptr) services.observer->mapSaveAsked(services.display.screen);
    if (services.layer != nullptr) services.layer->mapSaved(state, services.display);
}

bool applyNumberAnswer(const std::string& answer, double& value) {
    if (answer.empty()) return true;
    double typed = 0.0;
    if (!parseDecimal(answer, typed)) return false;
    value = typed;
    return true;
}

bool applyWidthAnswer(const std::string& answer, double& widthDegrees) {
    double width = widthDegrees;
    if (!applyNumberAnswer(answer, width)) return false;
    if (!std::isfinite(mapScaleFor(width))) return false;
    widthDegrees = width;
    return true;
}

int runChart(ChartState& state, ChartServices& services) { return runChart(state, services, ChartRequest{}); }

int runChart(ChartState& state, ChartServices& services, const ChartRequest& request) {
    Console& console = services.console;
    if (!initDisplay(services.display, console)) return 1;
    console.setTextColour(textColour);

    const CalendarDate today = console.todayDate();
    state.date.month = today.month;
    state.date.day = today.day;
    state.date.year = today.year;
    applyRequest(state, request);

    console.clearScreen();
    writeBanner(console);
    loadStars(state.bodies, state.catalogueName, services.catalogue, console);
    ephemerisOf(services).catalogueLoaded(state.bodies);
    if (services.layer != nullptr) services.layer->catalogueLoaded(state);

    const bool frameDefault = request.frameLine.value_or(true);
    const bool beepDefault = request.beepPerStar.value_or(false);
    if (request.drawAtOnce) {
        state.options.frameLine = frameDefault;
        state.options.beepPerStar = beepDefault;
        state.keepGoing = drawRequestedMap(state, services, request);
    } else {
        if (!askYesNo(console, "Do you want a LINE surrounding the map? ", frameDefault, state.options.frameLine))
            return 0;
        if (!askYesNo(console, "Do you want a BEEP for each star plotted? ", beepDefault, state.options.beepPerStar))
            return 0;
        state.keepGoing = true;
    }
    while (state.keepGoing) {
        if (!runMap(state, services)) break;
    }
    return 0;
}
