#include "map/mapLines.h"

#include <cmath>

#include "ephemeris/ecliptic.h"
#include "driver/projection.h"
#include "ephemeris/units.h"

namespace {
constexpr uint8_t background = 0;
}  // namespace

std::vector<MapStroke> strokesOfMap(const ChartState& state, const PictureOptions& options,
                                    std::span<const FigureLine> figures, EphemerisModel& model) {
    const bool horizon = options.horizon && state.geometry.fromGround;
    if (!options.figures && !options.grid && !horizon) return {};
    std::vector<SkyPolyline> lines;
    if (options.figures) {
        lines.reserve(figures.size());
        for (const FigureLine& figure : figures) {
            SkyPolyline line;
            line.reserve(figure.points.size());
            for (const FigurePoint& point : figure.points) {
                // Where the model puts a star of that place, by the catalogue's
                // own conversions, so that a line ends on its star.
                double raHours = point.raHours;
                double decDegrees = point.decDegrees;
                model.placeOfDate(state.dayCount, raHours, decDegrees);
                line.push_back({raHours * units::hoursToRadians, decDegrees * units::degreesToRadians});
            }
            lines.push_back(std::move(line));
        }
    }
    SkyLineRequest request;
    request.figures = options.figures;
    request.grid = options.grid;
    request.altAzGrid = options.altAzGrid;
    request.horizon = horizon;
    request.figureLines = lines;
    request.obliquity = obliquityOfDate(julianCenturies(state.dayCount));
    if (!std::isfinite(request.obliquity)) request.obliquity = obliquityOfDate(julianCenturies(0.0));
    return mapStrokes(state.geometry, state.field, request);
}

void setHorizonColours(Display& display) {
    setPaletteEntry(display, horizonColour, horizonColourValue);
    setPaletteEntry(display, horizonMarkColour, horizonMarkColourValue);
}

void drawStrokes(Display& display, std::span<const MapStroke> strokes) {
    if (strokes.empty()) return;
    setPaletteEntry(display, gridColour, gridColourValue);
    setPaletteEntry(display, figureColour, figureColourValue);
    setPaletteEntry(display, eclipticColour, eclipticColourValue);
    // A place's horizon gives its colours values only when it is drawn.
    for (const MapStroke& stroke : strokes) {
        if (stroke.kind != SkyLineKind::horizon) continue;
        setHorizonColours(display);
        break;
    }
    Screen& screen = display.screen;
    for (const SkyLineKind kind : {SkyLineKind::horizon, SkyLineKind::figure, SkyLineKind::ecliptic, SkyLineKind::grid}) {
        const uint8_t colour = strokeColour(kind);
        for (const MapStroke& stroke : strokes) {
            if (stroke.kind != kind) continue;
            forEachStrokePixel(stroke, [&](int x, int y) {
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
        if (p.placement != Placement::onMap || constellation.name.empty()) continue;
        names.push_back({constellation.name, p.pixelX, p.pixelY});
    }
    return names;
}
