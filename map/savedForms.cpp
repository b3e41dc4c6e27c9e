#include "map/savedForms.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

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
    if (beforeLabels_ == nullptr) beforeLabels_.reset(new (std::nothrow) Screen());
    beforeLabelsMissing_ = beforeLabels_ == nullptr;
    if (!beforeLabelsMissing_) *beforeLabels_ = screen;
}

void SavedForms::save(const ChartState& state, const MapOnScreen& map) {
    // A map too large for the memory left is a map not saved, and the run goes
    // on: the picture's pixels are asked for without exceptions, and what else
    // the forms allocate (the caption, the vector chart, the sheets) is caught
    // here.
    const bool pdf = options_.pdf && files_.drawsSheets();
    if (beforeLabelsMissing_ && needsScreenBeforeLabels(map.labels != nullptr)) {
        files_.mapOutOfMemory(options_.svg, pdf);
        return;
    }
    const bool sheets = files_.drawsSheets() && map.objects != nullptr;
    const bool paperSheet = options_.print && sheets;
    std::optional<Picture> picture;
    std::string svg;
    ChartSheet paper, page;
    SavedMap saved{map.screen};
    try {
        std::vector<std::string> caption;
        if (options_.caption) caption = captionLines(state, precise_, version_);
        if ((options_.saveScale != 0 || options_.caption || options_.print) && !paperSheet) {
            PictureForm form;
            form.scale = options_.saveScale;
            form.caption = caption;
            form.print = options_.print;
            form.beforeLabels = needsScreenBeforeLabels(map.labels != nullptr) ? beforeLabels_.get() : nullptr;
            picture = makePicture(map.screen, form);
        }
        // The title block holds the caption's facts: on the vector chart and
        // paper when the caption is asked for, on the printed page always.
        const std::vector<std::string> facts = titleBlockLines(state, precise_, version_);
        const std::span<const std::string> captionFacts =
            options_.caption ? std::span<const std::string>(facts) : std::span<const std::string>();
        if (options_.svg) {
            SvgChart chart{state,         map.screen, map.strokes, map.labels, captionFacts, options_.print,
                           options_.saveScale != 0 ? options_.saveScale : 1, map.objects, options_.starScale,
                           map.areaNames};
            svg = mapSvg(chart);
        }
        if (sheets) {
            SheetRequest request{state,   *map.objects,       map.strokes,        map.labels, map.areaNames, captionFacts,
                                 paperInks, nullptr,          options_.starScale, PanelPlace::below};
            if (paperSheet) {
                paper = buildChartSheet(request);
                saved.paperSheet = &paper;
                saved.paperScale = options_.saveScale != 0 ? options_.saveScale : 1;
            }
            if (pdf) {
                saved.page = layoutPage(options_.page, !deepSkyTypesShown(*map.objects).empty());
                request.facts = facts;
                request.panel = saved.page.panel;
                page = buildChartSheet(request);
                saved.pdfSheet = &page;
            }
        }
    } catch (const std::bad_alloc&) {
        files_.mapOutOfMemory(options_.svg, pdf);
        return;
    }
    saved.picture = picture ? &*picture : nullptr;
    saved.svg = options_.svg ? &svg : nullptr;
    files_.saveMap(saved);
}
