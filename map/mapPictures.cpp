#include "map/mapPictures.h"

#include <algorithm>
#include <cmath>

#include <cstdio>

#include "display/font.h"
#include "map/mapList.h"
#include "map/mapSvg.h"
#include "ephemeris/ecliptic.h"
#include "ephemeris/units.h"

namespace {
constexpr uint8_t background = 0;

std::string signedText(double degrees) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.1f°", std::clamp(degrees, -1e30, 1e30));
    return text;
}
}  // namespace

namespace {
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
            double raHours = point.raHours;
            double decDegrees = point.decDegrees;
            model.placeOfDate(state, raHours, decDegrees);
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
    if (!options.figures && !options.grid && !options.boundaries) return {};
    std::vector<SkyPolyline> lines;
    if (options.figures) lines = placesOfDate(state, figures, model);
    std::vector<SkyPolyline> boundaryLines;
    if (options.boundaries) boundaryLines = placesOfDate(state, boundaries, model);
    SkyLineRequest request;
    request.figures = options.figures;
    request.grid = options.grid;
    request.figureLines = lines;
    request.boundaries = options.boundaries;
    request.boundaryLines = boundaryLines;
    request.obliquity = obliquityOfDate(julianCenturies(state.dayCount));
    if (!std::isfinite(request.obliquity)) request.obliquity = obliquityOfDate(julianCenturies(0.0));
    return mapStrokes(state.geometry, state.field, request);
}

void drawStrokes(Display& display, std::span<const MapStroke> strokes) {
    if (strokes.empty()) return;
    setPaletteEntry(display, gridColour, gridColourValue);
    setPaletteEntry(display, figureColour, figureColourValue);
    setPaletteEntry(display, eclipticColour, eclipticColourValue);
    Screen& screen = display.screen;
    for (const SkyLineKind kind :
         {SkyLineKind::figure, SkyLineKind::boundary, SkyLineKind::ecliptic, SkyLineKind::grid}) {
        const uint8_t colour = strokeColour(kind);
        const bool dotted = dottedStroke(kind);
        for (const MapStroke& stroke : strokes) {
            if (stroke.kind != kind) continue;
            // A dotted line's every other pixel along it, a joint's pixel once.
            long along = 0;
            int lastX = -1, lastY = -1;
            forEachStrokePixel(stroke, [&](int x, int y) {
                if (dotted) {
                    if (x == lastX && y == lastY) return;
                    lastX = x;
                    lastY = y;
                    if ((along++ & 1) != 0) return;
                }
                if (screen.colourAt(x, y) == background) screen.setColour(x, y, colour);
            });
        }
    }
}

std::vector<std::string> captionLines(const ChartState& state, bool precise, const std::string& version) {
    const std::string left = mapInstantText(state) + "  centre " + fieldCentreHoursText(state.field.centreRaHours) + " h " +
                             (std::isfinite(state.field.centreDecDegrees)
                                  ? signedText(state.field.centreDecDegrees)
                                  : std::string("-")) +
                             "  " + fieldWidthText(state.field.widthDegrees) + "° wide";
    const std::string right = std::string(precise ? "precise" : "1980") + " model  NOCTA " + version;
    // Room for both with two cells between them.
    if (textCells(left) + textCells(right) + 2 <= (screenWidth - 2 * captionLeft) / fontCellWidth)
        return {left + "\t" + right};
    return {left, right};
}

MapPictures::MapPictures(const PictureOptions& options, std::span<const FigureLine> figures, EphemerisModel& model,
                         PictureLabels labels, PictureFiles* files, bool precise, std::string version)
    : options_(options),
      figures_(figures),
      model_(model),
      labels_(labels),
      files_(files),
      precise_(precise),
      version_(std::move(version)) {}

void MapPictures::mapStarted(const ChartState& state, Display& display) {
    strokes_ = strokesOfMap(state, options_, figures_, model_, boundaries_);
    drawStrokes(display, strokes_);
}

void MapPictures::mapDrawn(const ChartState&, Display& display) {
    // The labels come next; paper needs to tell their pixels apart.
    if (files_ == nullptr || !options_.print || !labels_.shown) return;
    if (beforeLabels_ == nullptr) beforeLabels_ = std::make_unique<Screen>();
    *beforeLabels_ = display.screen;
}

void MapPictures::mapShown(const ChartState& state, Display& display, Console&) {
    if (files_ == nullptr) return;
    const Screen& screen = display.screen;
    std::vector<std::string> caption;
    if (options_.caption) caption = captionLines(state, precise_, version_);
    std::unique_ptr<Picture> picture;
    if (options_.saveScale != 0 || options_.caption || options_.print) {
        PictureForm form;
        form.scale = options_.saveScale;
        form.caption = caption;
        form.print = options_.print;
        form.beforeLabels = options_.print && labels_.shown ? beforeLabels_.get() : nullptr;
        picture = std::make_unique<Picture>(makePicture(screen, form));
    }
    std::string svg;
    if (options_.svg) {
        MapLabels plan;
        if (labels_.shown) plan = planMapLabels(state, labels_.names, labels_.magnitudeLimit);
        SvgChart chart{state, screen, strokes_, labels_.shown ? &plan : nullptr, caption, options_.print,
                       options_.saveScale != 0 ? options_.saveScale : 1};
        svg = mapSvg(chart);
    }
    files_->saveMap(screen, picture.get(), options_.svg ? &svg : nullptr);
}

void MapPictures::mapLeft(const ChartState&, Display&, Console&) {}
