/*
 * Turns the lines a map's options ask for into strokes, draws strokes into the screen, and finds
 * where constellation names belong. Catalogue places pass through the model's placeOfDate in hours
 * and degrees, and only then become radians for tracing or projecting. Strokes are drawn only
 * where the screen is still background, so the order of drawing decides which line keeps a pixel
 * where two cross.
 */
#include "map/mapLines.h"

#include <cmath>

#include "ephemeris/ecliptic.h"
#include "driver/projection.h"
#include "ephemeris/units.h"

namespace {
constexpr uint8_t background = 0;

// Lines of J2000 places where model puts a star of each place, by the
// catalogue's own conversions, so that a line ends on its star.
std::vector<SkyPolyline> placesOfDate(const ChartState& state, std::span<const FigureLine> figures,
                                      EphemerisModel& model) {
    std::vector<SkyPolyline> lines;
    lines.reserve(figures.size());
    for (const FigureLine& figure : figures) {
        SkyPolyline line;
        line.reserve(figure.points.size());
        for (const FigurePoint& point : figure.points) {
            // Copies, because placeOfDate writes the new place over its arguments and the
            // catalogue's points must stay as they are.
            double raHours = point.raHours;
            double decDegrees = point.decDegrees;
            model.placeOfDate(state.dayCount, raHours, decDegrees);
            line.push_back({raHours * units::hoursToRadians, decDegrees * units::degreesToRadians});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
}  // namespace

std::vector<MapStroke> strokesOfMap(const ChartState& state, const PictureOptions& options,
                                    std::span<const FigureLine> figures, EphemerisModel& model,
                                    std::span<const FigureLine> boundaries) {
    // The horizon needs a map seen from the ground as well as the option; otherwise the request
    // goes without it.
    const bool horizon = options.horizon && state.geometry.fromGround;
    // Leaves before the model is asked for a single place. altAzGrid is not tested, so on its own
    // it brings no lines.
    if (!options.figures && !options.grid && !options.boundaries && !horizon) return {};
    std::vector<SkyPolyline> lines;
    if (options.figures) lines = placesOfDate(state, figures, model);
    std::vector<SkyPolyline> boundaryLines;
    if (options.boundaries) boundaryLines = placesOfDate(state, boundaries, model);
    SkyLineRequest request;
    request.figures = options.figures;
    request.grid = options.grid;
    request.altAzGrid = options.altAzGrid;
    request.horizon = horizon;
    request.figureLines = lines;
    request.boundaries = options.boundaries;
    request.boundaryLines = boundaryLines;
    request.obliquity = obliquityOfDate(julianCenturies(state.dayCount));
    // A date for which the obliquity is not finite takes the value of day count 0, so that the
    // tracing still gets a usable tilt.
    if (!std::isfinite(request.obliquity)) request.obliquity = obliquityOfDate(julianCenturies(0.0));
    return mapStrokes(state.geometry, state.field, request);
}

void drawStrokes(Display& display, std::span<const MapStroke> strokes) {
    // Without strokes the palette stays untouched too.
    if (strokes.empty()) return;
    setPaletteEntry(display, gridColour, gridColourValue);
    setPaletteEntry(display, figureColour, figureColourValue);
    setPaletteEntry(display, eclipticColour, eclipticColourValue);
    Screen& screen = display.screen;
    // One pass over the strokes for each kind, the most important first: where a figure crosses
    // the grid the pixel is already taken when the grid comes, and keeps the figure's colour.
    for (const SkyLineKind kind : {SkyLineKind::horizon, SkyLineKind::figure, SkyLineKind::boundary,
                                   SkyLineKind::ecliptic, SkyLineKind::grid}) {
        const uint8_t colour = strokeColour(kind);
        const bool dotted = dottedStroke(kind);
        for (const MapStroke& stroke : strokes) {
            if (stroke.kind != kind) continue;
            // A dotted line's every other pixel along it, a joint's pixel once.
            long along = 0;
            // Reset for each stroke, so every dotted stroke starts with a drawn pixel. For pixels
            // A B B C the repeated B is not counted: A is drawn, B left out, C drawn. Counting it
            // would draw the second B and leave out C.
            int lastX = -1, lastY = -1;
            forEachStrokePixel(stroke, [&](int x, int y) {
                if (dotted) {
                    if (x == lastX && y == lastY) return;
                    lastX = x;
                    lastY = y;
                    if ((along++ & 1) != 0) return;
                }
                // Tested after the dots are counted, so a pixel already taken still uses up its
                // turn and the spacing beyond it does not shift.
                if (screen.colourAt(x, y) == background) screen.setColour(x, y, colour);
            });
        }
    }
}

std::vector<AreaName> constellationNamesOnMap(const ChartState& state, std::span<const Constellation> constellations,
                                              EphemerisModel& model) {
    std::vector<AreaName> names;
    for (const Constellation& constellation : constellations) {
        double raHours = constellation.raHours;
        double decDegrees = constellation.decDegrees;
        model.placeOfDate(state.dayCount, raHours, decDegrees);
        const Projected p =
            project(state.geometry, raHours * units::hoursToRadians, decDegrees * units::degreesToRadians);
        // A centre that is not on the map, or a constellation without a name, is left out; the
        // others keep the order of the catalogue.
        if (p.placement != Placement::onMap || constellation.name.empty()) continue;
        names.push_back({constellation.name, p.pixelX, p.pixelY});
    }
    return names;
}
