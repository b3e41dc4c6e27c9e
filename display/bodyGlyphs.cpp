// Each symbol is a table of pixel offsets from the body's position; y grows
// downwards, so a negative dy lies above it.
#include "display/bodyGlyphs.h"

#include "catalogue/BodyTable.h"

namespace {
// Palette indices, not shades: setMapColours gives entry 9 the value 0x36 and entry 7 the value
// 0x12, so the symbols show as meant only after it has run.
constexpr int sunColour = 9;
constexpr int planetColour = 7;
// Shares palette entry 3 with the stars of colour class 3, so changing that entry in setMapColours
// recolours both.
constexpr int moonColour = 3;
// Sizes the pixel array of every Glyph; a symbol with more pixels needs this raised, and
// bodySymbol then checks at compile time that BodySymbol still has room.
constexpr int maxGlyphPixels = 21;  // the full Moon

struct Offset {
    int8_t dx;
    int8_t dy;
};

// count must equal the number of offsets listed. The unused tail of at is zero-filled, so a count
// too high would also plot (0, 0), the centre, and one too low would drop the last pixels.
struct Glyph {
    int8_t count;
    Offset at[maxGlyphPixels];
};

// Indexed by slot: the Sun, then Mercury to Pluto. Each line is one row.
constexpr Glyph bodyGlyphs[] = {
    {13, {{-1, -2}, {0, -2}, {1, -2},  // Sun: ring with a centre dot
          {-2, -1}, {2, -1},
          {-2, 0}, {0, 0}, {2, 0},
          {-2, 1}, {2, 1},
          {-1, 2}, {0, 2}, {1, 2}}},
    {13, {{0, -2},  // Mercury: filled diamond
          {-1, -1}, {0, -1}, {1, -1},
          {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0},
          {-1, 1}, {0, 1}, {1, 1},
          {0, 2}}},
    {9, {{-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1},  // Venus: triangle pointing down
         {-1, 0}, {0, 0}, {1, 0},
         {0, 1}}},
    {9, {{0, -1},  // Mars: triangle pointing up
         {-1, 0}, {0, 0}, {1, 0},
         {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}}},
    {15, {{-1, -2}, {0, -2}, {1, -2},  // Jupiter: ring with a horizontal bar
          {-2, -1}, {2, -1},
          {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0},
          {-2, 1}, {2, 1},
          {-1, 2}, {0, 2}, {1, 2}}},
    {13, {{-1, -1}, {0, -1}, {1, -1},  // Saturn: disc with a long bar
          {-3, 0}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0},
          {-1, 1}, {0, 1}, {1, 1}}},
    {11, {{-1, -2}, {0, -2}, {2, -2},  // Uranus
          {-1, -1}, {0, -1}, {2, -1},
          {-1, 0}, {0, 0}, {2, 0},
          {0, 1}, {1, 1}}},
    {11, {{-1, -1}, {0, -1},  // Neptune
          {-2, 0}, {0, 0}, {1, 0},
          {-2, 1}, {0, 1}, {1, 1},
          {-2, 2}, {0, 2}, {1, 2}}},
    {9, {{0, -1}, {1, -1},  // Pluto
         {-1, 0}, {0, 0}, {1, 0}, {2, 0},
         {-1, 1}, {1, 1},
         {-1, 2}}},
};
// The slot number is the index, with no lookup between, so the table must hold one entry for each
// slot from 0 to lastPlanetSlot.
static_assert(sizeof bodyGlyphs / sizeof bodyGlyphs[0] == lastPlanetSlot + 1);

// The Moon's phases; the lit part is on the right while it waxes.
constexpr Glyph newMoon = {4, {{0, -2}, {-2, 0}, {2, 0}, {0, 2}}};
// Only the right-hand edge of the disc is drawn. The left-hand phases are these shapes with dx
// negated, so a change to one side needs the same change on the other.
constexpr Glyph rightCrescent = {5, {{1, -2}, {2, -1}, {2, 0}, {2, 1}, {1, 2}}};
// The centre column belongs to the lit part, which makes this 13 pixels of the full disc's 21.
constexpr Glyph rightHalf = {13, {{0, -2}, {1, -2},
                                  {0, -1}, {1, -1}, {2, -1},
                                  {0, 0}, {1, 0}, {2, 0},
                                  {0, 1}, {1, 1}, {2, 1},
                                  {0, 2}, {1, 2}}};
constexpr Glyph rightGibbous = {16, {{0, -2}, {1, -2},
                                     {-1, -1}, {0, -1}, {1, -1}, {2, -1},
                                     {-1, 0}, {0, 0}, {1, 0}, {2, 0},
                                     {-1, 1}, {0, 1}, {1, 1}, {2, 1},
                                     {0, 2}, {1, 2}}};
constexpr Glyph fullMoon = {21, {{-1, -2}, {0, -2}, {1, -2},
                                 {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1},
                                 {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0},
                                 {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1},
                                 {-1, 2}, {0, 2}, {1, 2}}};
constexpr Glyph leftGibbous = {16, {{-1, -2}, {0, -2},
                                    {-2, -1}, {-1, -1}, {0, -1}, {1, -1},
                                    {-2, 0}, {-1, 0}, {0, 0}, {1, 0},
                                    {-2, 1}, {-1, 1}, {0, 1}, {1, 1},
                                    {-1, 2}, {0, 2}}};
constexpr Glyph leftHalf = {13, {{-1, -2}, {0, -2},
                                 {-2, -1}, {-1, -1}, {0, -1},
                                 {-2, 0}, {-1, 0}, {0, 0},
                                 {-2, 1}, {-1, 1}, {0, 1},
                                 {-1, 2}, {0, 2}}};
constexpr Glyph leftCrescent = {5, {{-1, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, 2}}};

// Both ages are inclusive. The ranges cover 0 to 35 with no gap or overlap, so an age in that span
// matches exactly one entry.
struct MoonPhase {
    int16_t firstAge;
    int16_t lastAge;
    const Glyph* glyph;
};

// Tried in order; 34 and 35 belong to the new Moon, with 0 to 2.
constexpr MoonPhase moonPhases[] = {
    {0, 2, &newMoon},        {34, 35, &newMoon},     {3, 6, &rightCrescent}, {7, 11, &rightHalf},
    {12, 15, &rightGibbous}, {16, 20, &fullMoon},    {21, 25, &leftGibbous}, {26, 29, &leftHalf},
    {30, 33, &leftCrescent},
};

// Plots in the current draw colour, which the caller must set first. For the Sun at (100, 50) the
// first offset (-1, -2) lands on (99, 48). Near an edge plotPixel drops the pixels that fall
// outside the screen, so a symbol is cut off there.
void drawGlyph(Display& display, int16_t x, int16_t y, const Glyph& glyph) {
    for (int i = 0; i < glyph.count; ++i) plotPixel(display, add16(x, glyph.at[i].dx), add16(y, glyph.at[i].dy));
}
}  // namespace

// The colour is set before the slot is checked, so a slot outside the table draws nothing yet
// still leaves the planet colour as the draw colour.
void drawBodyGlyph(Display& display, int16_t x, int16_t y, int16_t slot) {
    setDrawColour(display, slot == sunSlot ? sunColour : planetColour);
    if (slot < sunSlot || slot > lastPlanetSlot) return;
    drawGlyph(display, x, y, bodyGlyphs[slot]);
}

// Age 13 falls in 12 to 15 and draws the 16 pixels of rightGibbous. An age below 0 or above 35
// draws nothing, though the draw colour has changed.
void drawMoonGlyph(Display& display, int16_t x, int16_t y, int16_t moonAge) {
    setDrawColour(display, moonColour);
    for (const auto& phase : moonPhases) {
        if (moonAge < phase.firstAge || moonAge > phase.lastAge) continue;
        drawGlyph(display, x, y, *phase.glyph);
        return;
    }
}

// Gives the colour and offsets that the two drawing functions would use, without touching a
// Display. The selection is written out separately here, so a change to slots, colours or phases
// there must be repeated. moonAge matters only for moonSlot.
BodySymbol bodySymbol(int16_t slot, int16_t moonAge) {
    BodySymbol symbol;
    const Glyph* glyph = nullptr;
    if (slot == moonSlot) {
        symbol.colour = moonColour;
        for (const auto& phase : moonPhases)
            if (moonAge >= phase.firstAge && moonAge <= phase.lastAge) {
                glyph = phase.glyph;
                break;
            }
    } else if (slot >= sunSlot && slot <= lastPlanetSlot) {
        symbol.colour = slot == sunSlot ? sunColour : planetColour;
        glyph = &bodyGlyphs[slot];
    }
    // Reached with no glyph for a slot outside the table, where the symbol is still as
    // constructed, or for a Moon age outside 0 to 35, where only the colour has been set.
    if (glyph == nullptr) return symbol;
    static_assert(maxGlyphPixels <= sizeof symbol.pixels / sizeof symbol.pixels[0]);
    symbol.count = glyph->count;
    for (int i = 0; i < glyph->count; ++i) symbol.pixels[i] = {glyph->at[i].dx, glyph->at[i].dy};
    return symbol;
}
