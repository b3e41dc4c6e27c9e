#include "map/savedForms.h"

#include <algorithm>
#include <cmath>

#include "display/font.h"
#include "map/mapSvg.h"
#include "map/mapText.h"

namespace {
// A declination beyond this is written as this, so that the caption stays short.
constexpr double largestCaptionDegrees = 1e30;
}  // namespace

std::vector<std::string> captionLines(const ChartState& state, bool precise, const std::string& version) {
    const double dec = state.field.centreDecDegrees;
    const std::string left =
        mapInstantText(state) + "  centre " + fieldCentreHoursText(state.field.centreRaHours) + " h " +
        (std::isfinite(dec) ? fieldCentreDecText(std::clamp(dec, -largestCaptionDegrees, largestCaptionDegrees)) : "-") +
        "  " + fieldWidthText(state.field.widthDegrees) + "° wide";
    const std::string right = std::string(precise ? "precise" : "1980") + " model  NOCTA " + version;
    // Room for both with two cells between them.
    if (textCells(left) + textCells(right) + 2 <= (screenWidth - 2 * captionLeft) / fontCellWidth)
        return {left + "\t" + right};
    return {left, right};
}

std::vector<std::string> titleBlockLines(const ChartState& state, bool precise, const std::string& version) {
    const double dec = state.field.centreDecDegrees;
    return {"NOCTA sky chart", mapInstantText(state),
            "centre " + fieldCentreHoursText(state.field.centreRaHours) + " h " +
                (std::isfinite(dec) ? fieldCentreDecText(std::clamp(dec, -largestCaptionDegrees, largestCaptionDegrees))
                                    : "-") +
                ", " + fieldWidthText(state.field.widthDegrees) + "° wide",
            std::string(precise ? "precise" : "1980") + " model, NOCTA " + version};
}

SavedForms::SavedForms(const PictureOptions& options, PictureFiles& files, bool precise, std::string version)
    : options_(options), files_(files), precise_(precise), version_(std::move(version)) {}

void SavedForms::keepScreenBeforeLabels(const Screen& screen) {
    if (beforeLabels_ == nullptr) beforeLabels_ = std::make_unique<Screen>();
    *beforeLabels_ = screen;
}

void SavedForms::save(const ChartState& state, const MapOnScreen& map) {
    std::vector<std::string> caption;
    if (options_.caption) caption = captionLines(state, precise_, version_);
    const bool sheets = files_.drawsSheets() && map.objects != nullptr;
    const bool paperSheet = options_.print && sheets;
    std::unique_ptr<Picture> picture;
    if ((options_.saveScale != 0 || options_.caption || options_.print) && !paperSheet) {
        PictureForm form;
        form.scale = options_.saveScale;
        form.caption = caption;
        form.print = options_.print;
        form.beforeLabels = needsScreenBeforeLabels(map.labels != nullptr) ? beforeLabels_.get() : nullptr;
        picture = std::make_unique<Picture>(makePicture(map.screen, form));
    }
    // The title block holds the caption's facts: on the vector chart and paper
    // when the caption is asked for, on the printed page always.
    const std::vector<std::string> facts = titleBlockLines(state, precise_, version_);
    const std::span<const std::string> captionFacts = options_.caption ? std::span<const std::string>(facts)
                                                                       : std::span<const std::string>();
    std::string svg;
    if (options_.svg) {
        SvgChart chart{state,         map.screen, map.strokes, map.labels, captionFacts, options_.print,
                       options_.saveScale != 0 ? options_.saveScale : 1, map.objects, options_.starScale,
                       map.areaNames};
        svg = mapSvg(chart);
    }
    SavedMap saved{map.screen, picture.get(), options_.svg ? &svg : nullptr};
    ChartSheet paper, page;
    if (sheets) {
        SheetRequest request{state,      *map.objects, map.strokes, map.labels, map.areaNames, captionFacts, paperInks,
                             nullptr,    options_.starScale, PanelPlace::below};
        if (paperSheet) {
            paper = buildChartSheet(request);
            saved.paperSheet = &paper;
            saved.paperScale = options_.saveScale != 0 ? options_.saveScale : 1;
        }
        if (options_.pdf) {
            saved.page = layoutPage(options_.page);
            request.facts = facts;
            request.panel = saved.page.panel;
            page = buildChartSheet(request);
            saved.pdfSheet = &page;
        }
    }
    files_.saveMap(saved);
}
