#include "map/legend.h"

#include <cmath>
#include <memory>

#include "catalogue/colourClass.h"
#include "display/SilentConsole.h"
#include "display/font.h"
#include "driver/plotPass.h"
#include "driver/projection.h"
#include "driver/runChart.h"

namespace {
// The legend is a map centred on 0 h, 0°, whose slots are put where their
// symbols should appear.
constexpr double legendWidthDegrees = 90.0;
constexpr uint8_t textColour = 15;
constexpr uint8_t headingColour = 14;
constexpr int textNudge = 7;  // a text's top above its symbol's centre row

struct Item {
    int x;
    int y;
    const char* text;
};

// Bodies by slot, Sun first.
constexpr Item bodyItems[] = {
    {24, 38, "Sun"},      {144, 38, "Mercury"}, {264, 38, "Venus"},   {384, 38, "Mars"},  {504, 38, "Jupiter"},
    {24, 62, "Saturn"},   {144, 62, "Uranus"},  {264, 62, "Neptune"}, {384, 62, "Pluto"},
};

struct MoonItem {
    int16_t age;  // tens of degrees of elongation
    Item item;
};
constexpr MoonItem moonItems[] = {
    {0, {24, 114, "new"}},    {4, {184, 114, "waxing crescent"}},  {9, {344, 114, "first quarter"}},
    {13, {504, 114, "waxing gibbous"}}, {18, {24, 138, "full"}}, {23, {184, 138, "waning gibbous"}},
    {27, {344, 138, "last quarter"}},   {31, {504, 138, "waning crescent"}},
};

struct StarItem {
    double magnitude;
    double colourIndex;
    Item item;
};
constexpr StarItem sizeItems[] = {
    {0.0, 0.45, {24, 190, "below 0.5"}},  {1.0, 0.45, {134, 190, "0.5 to 1.4"}},
    {2.0, 0.45, {244, 190, "1.5 to 2.2"}}, {2.5, 0.45, {354, 190, "2.3 to 2.9"}},
    {3.5, 0.45, {464, 190, "3.0 to 3.9"}}, {5.0, 0.45, {24, 214, "4.0 and fainter"}},
};
constexpr StarItem colourItems[] = {
    {0.0, -0.30, {24, 266, "-0.20 or less"}}, {0.0, 0.00, {224, 266, "-0.19 to 0.30"}},
    {0.0, 0.45, {424, 266, "0.31 to 0.60"}},  {0.0, 0.80, {24, 290, "0.61 to 1.09"}},
    {0.0, 1.30, {224, 290, "1.10 to 1.49"}},  {0.0, 1.80, {424, 290, "1.50 or more"}},
};

struct Heading {
    int x;
    int y;
    const char* text;
};
constexpr Heading headings[] = {
    {12, 8, "The Sun and the planets"},
    {12, 84, "The Moon: lit on the right while it waxes"},
    {12, 160, "Stars: the brighter, the bigger (magnitude)"},
    {12, 236, "Stars: colour by colour index (B-V)"},
    {12, 322, "Made by nocta from its own symbol tables"},
};

// Puts slot where the pass will draw it at pixel (x, y): the inverse of the
// stereographic projection about 0 h, 0°, aimed at the pixel's middle.
void placeSlot(ChartState& state, int16_t slot, int x, int y) {
    const MapGeometry& g = state.geometry;
    // The projection's vertical compression, measured: a point d above the
    // centre lands compression x scale x tan(d / 2) pixels above it.
    constexpr double probe = 0.5;
    const double compression = (g.screenCentreY - project(g, 0.0, probe).y) / (g.scale * std::tan(probe / 2));
    const double X = (g.screenCentreX - (x + 0.5)) / g.scale;
    const double Y = (g.screenCentreY - (y + 0.5)) / (compression * g.scale);
    const double rho2 = X * X + Y * Y;
    state.bodies.ra[slot] = std::atan2(2 * X, 1 - rho2);
    state.bodies.dec[slot] = std::asin(2 * Y / (1 + rho2));
}

// Far below the field: the pass leaves the slot out.
void parkSlot(ChartState& state, int16_t slot) {
    state.bodies.ra[slot] = 0.0;
    state.bodies.dec[slot] = -1.5;
}

void label(Screen& screen, const Item& item) {
    drawText(screen, item.x + 10, item.y - textNudge, item.text, textColour);
}
}  // namespace

void drawLegend(Display& display) {
    auto state = std::make_unique<ChartState>();
    state->field = {0.0, 0.0, legendWidthDegrees};
    state->geometry = mapGeometryFor(state->field);
    SilentConsole console;  // the pass of the legend has nobody to talk to
    enterGraphics(display);
    setMapColours(display);
    drawFrame(display);

    // One pass for the Sun, the planets and the stars, with the Moon away.
    int16_t slot = 0;
    for (const auto& item : bodyItems) placeSlot(*state, slot++, item.x, item.y);
    parkSlot(*state, moonSlot);
    slot = firstStarSlot;
    for (const auto* items : {&sizeItems, &colourItems})
        for (const auto& star : *items) {
            placeSlot(*state, slot, star.item.x, star.item.y);
            state->bodies.magnitude[slot] = star.magnitude;
            state->bodies.colour[slot] = colourClass(star.colourIndex);
            ++slot;
        }
    state->bodies.lastSlot = static_cast<int16_t>(slot - 1);
    plotPass(*state, display, console);

    // Then one pass for each phase of the Moon, everything else away.
    state->bodies.lastSlot = moonSlot;
    for (int16_t s = 0; s < moonSlot; ++s) parkSlot(*state, s);
    for (const auto& moon : moonItems) {
        placeSlot(*state, moonSlot, moon.item.x, moon.item.y);
        state->moonAge = moon.age;
        plotPass(*state, display, console);
    }

    Screen& screen = display.screen;
    for (const auto& heading : headings) drawText(screen, heading.x, heading.y, heading.text, headingColour);
    for (const auto& item : bodyItems) label(screen, item);
    for (const auto& moon : moonItems) label(screen, moon.item);
    for (const auto& star : sizeItems) label(screen, star.item);
    for (const auto& star : colourItems) label(screen, star.item);
}

std::vector<LegendColour> legendColours() {
    std::vector<LegendColour> colours;
    for (const auto& star : colourItems) colours.push_back({star.colourIndex, star.item.text});
    return colours;
}
