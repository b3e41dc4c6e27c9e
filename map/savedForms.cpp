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
    // the forms allocate (the caption, the vector chart) is caught here.
    if (beforeLabelsMissing_ && needsScreenBeforeLabels(map.labels != nullptr)) {
        files_.mapOutOfMemory(options_.svg);
        return;
    }
    std::optional<Picture> picture;
    std::string svg;
    try {
        std::vector<std::string> caption;
        if (options_.caption) caption = captionLines(state, precise_, version_);
        if (options_.saveScale != 0 || options_.caption || options_.print) {
            PictureForm form;
            form.scale = options_.saveScale;
            form.caption = caption;
            form.print = options_.print;
            form.beforeLabels = needsScreenBeforeLabels(map.labels != nullptr) ? beforeLabels_.get() : nullptr;
            picture = makePicture(map.screen, form);
        }
        if (options_.svg) {
            SvgChart chart{state,         map.screen, map.strokes, map.labels, caption, options_.print,
                           options_.saveScale != 0 ? options_.saveScale : 1, map.objects};
            svg = mapSvg(chart);
        }
    } catch (const std::bad_alloc&) {
        files_.mapOutOfMemory(options_.svg);
        return;
    }
    files_.saveMap(map.screen, picture ? &*picture : nullptr, options_.svg ? &svg : nullptr);
}
