// The plotting pass: every slot projected onto the map, scanned outwards from
// the slot nearest the field centre's right ascension, so that with a catalogue
// sorted by right ascension the field's stars come first.
#include "driver/plotPass.h"

#include <cmath>

#include "display/bodyGlyphs.h"
#include "display/consoleFormat.h"
#include "driver/projection.h"
#include "ephemeris/units.h"

namespace {
// missLimit keeps only the low 16 bits of its quotient: it wraps modulo this.
constexpr double sixteenBitRange = 65536.0;
// startSlot of a centre so far out that lastSlot x centreRa overflows is worked
// out 2^overflowShift times smaller.
constexpr int overflowShift = 64;

// Star dots: the centre pixel always, then each step adds its pixels while the
// magnitude stays strictly below its bound; the first step that fails ends it.
struct DotStep {
    double belowMagnitude;
    int8_t count;
    int8_t dx[4];
    int8_t dy[4];
};
constexpr DotStep dotSteps[] = {
    {4.0, 1, {1}, {0}},
    {3.0, 1, {-1}, {0}},
    {2.3, 2, {0, 0}, {1, -1}},
    {1.5, 4, {1, -1, -1, 1}, {1, -1, 1, -1}},
    {0.5, 2, {-2, 2}, {0, 0}},
};

// Star tones, in Hz: the pitch of magnitude 0 and the rise per brighter
// magnitude; magnitudes fainter than faintestPitchMagnitude sound as it.
constexpr int basePitch = 512;
constexpr int pitchPerMagnitude = 64;
constexpr double faintestPitchMagnitude = 5.0;
constexpr double brightestPitchMagnitude = -32768.0;  // keeps the pitch an int

struct ScanState {
    int16_t current;
    int16_t forwardEdge;
    int16_t backwardEdge;
    int16_t missCount;
    int16_t missLimit;
    bool scanningBackward;
    int16_t visited;
};

// The integer part of a finite value, modulo n (n >= 1), as 0 to n - 1.
double wholeModulo(double value, double n) {
    double r = std::fmod(std::trunc(value), n);
    if (r < 0) r += n;
    return r;
}

// Moves current to the next unvisited slot in the scan's direction, wrapping
// round the ends of the table.
void stepScan(ScanState& scan, int16_t lastSlot) {
    if (scan.scanningBackward) {
        scan.current = add16(scan.backwardEdge, -1);
        if (scan.current < 0) scan.current = lastSlot;
        scan.backwardEdge = scan.current;
    } else {
        scan.current = add16(scan.forwardEdge, 1);
        if (scan.current > lastSlot) scan.current = 0;
        scan.forwardEdge = scan.current;
    }
}
}  // namespace

void drawStar(Display& display, int16_t xi, int16_t yi, double magnitude, int16_t colour) {
    setDrawColour(display, colour);
    plotPixel(display, xi, yi);
    for (const auto& step : dotSteps) {
        if (!(magnitude < step.belowMagnitude)) break;
        for (int i = 0; i < step.count; ++i) plotPixel(display, add16(xi, step.dx[i]), add16(yi, step.dy[i]));
    }
}

int16_t startSlotFor(int16_t lastSlot, double centreRa) {
    if (lastSlot < 0 || !std::isfinite(centreRa)) return 0;
    const double slots = lastSlot + 1.0;
    const double slot = ((lastSlot * centreRa) / 2) / units::pi;
    if (std::isfinite(slot)) return static_cast<int16_t>(wholeModulo(slot, slots));
    // The product is beyond the largest double. Scaled down by a power of two
    // it rounds exactly as it would with an unbounded exponent, and it is a
    // whole number that large, so its remainder is scaled back up instead.
    const double scaled = ((lastSlot * std::ldexp(centreRa, -overflowShift)) / 2) / units::pi;
    const double scaleRemainder = std::fmod(std::ldexp(1.0, overflowShift), slots);
    return static_cast<int16_t>(std::fmod(wholeModulo(scaled, slots) * scaleRemainder, slots));
}

int16_t missLimitFor(int16_t lastSlot, double widthDegrees) {
    const double limit = lastSlot / widthDegrees;
    if (!std::isfinite(limit)) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(wholeModulo(limit, sixteenBitRange)));
}

int starPitch(double magnitude) {
    double m = magnitude;
    if (!(m <= faintestPitchMagnitude)) m = faintestPitchMagnitude;
    if (m < brightestPitchMagnitude) m = brightestPitchMagnitude;
    return basePitch - pitchPerMagnitude * static_cast<int>(std::trunc(m));
}

void plotPass(ChartState& state, Display& display, Console& console, PassTrace* trace) {
    const BodyTable& bodies = state.bodies;
    const MapGeometry& g = state.geometry;
    // The table holds no slot above highestSlot, whatever lastSlot claims.
    const int16_t lastSlot = bodies.lastSlot < highestSlot ? bodies.lastSlot : highestSlot;
    const int16_t startSlot = startSlotFor(lastSlot, g.centreRa);
    ScanState scan{startSlot, startSlot, startSlot, 0, missLimitFor(lastSlot, state.field.widthDegrees), false, 0};
    if (trace != nullptr) trace->count = 0;

    while (scan.visited <= lastSlot) {
        const int16_t slot = scan.current;
        PassVisit::Outcome outcome = PassVisit::Outcome::drawn;
        const Projected p = project(g, bodies.ra[slot], bodies.dec[slot]);
        switch (p.placement) {
        case Placement::beside:
        case Placement::noPosition:
            // Only misses across count towards turning the scan.
            outcome = PassVisit::Outcome::horizontalMiss;
            scan.missCount = add16(scan.missCount, 1);
            console.toneOff();
            break;
        case Placement::aboveOrBelow:
        case Placement::belowHorizon:
            outcome = PassVisit::Outcome::verticalMiss;
            console.toneOff();
            break;
        case Placement::onMap:
            if (slot == moonSlot) {
                drawMoonGlyph(display, p.pixelX, p.pixelY, state.moonAge);
            } else if (slot < firstStarSlot) {
                drawBodyGlyph(display, p.pixelX, p.pixelY, slot);
            } else {
                drawStar(display, p.pixelX, p.pixelY, bodies.magnitude[slot], bodies.colour[slot]);
                if (state.options.beepPerStar) {
                    console.toneOn(starPitch(bodies.magnitude[slot]));
                    console.starToneHeld();
                }
            }
            break;
        }

        const bool turned = scan.missCount > scan.missLimit;
        if (turned) {
            scan.scanningBackward = !scan.scanningBackward;
            scan.missCount = 0;
            scan.missLimit = add16(scan.missLimit, scan.missLimit);
        }
        if (trace != nullptr) trace->visit[trace->count++] = {slot, outcome, turned};
        stepScan(scan, lastSlot);

        if (console.keyWaiting() && upperCase(console.readKey()) == 'X') scan.visited = lastSlot;
        scan.visited = add16(scan.visited, 1);
    }
    console.toneOff();
}
