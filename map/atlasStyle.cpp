#include "map/atlasStyle.h"

#include <algorithm>
#include <cmath>

namespace {
// How the radius falls from the brightest to the faintest: the area by about
// a factor 1.9 a magnitude at the bright end, less at the faint, so that the
// faint stars keep their size while the bright ones stand out.
constexpr double discCurve = 1.35;
}  // namespace

double atlasStarRadius(double magnitude, double starScale) {
    if (std::isfinite(magnitude) && magnitude > faintestDiscMagnitude) {
        const double beyond = std::min(magnitude, faintestTaperedMagnitude) - faintestDiscMagnitude;
        const double share =
            1 - (1 - taperedRadiusShare) * beyond / (faintestTaperedMagnitude - faintestDiscMagnitude);
        return share * atlasStarRadius(faintestDiscMagnitude, starScale);
    }
    const double m = std::isfinite(magnitude) ? std::clamp(magnitude, brightestDiscMagnitude, faintestDiscMagnitude)
                                              : faintestDiscMagnitude;
    const double scale = std::isfinite(starScale) ? std::clamp(starScale, smallestStarScale, largestStarScale)
                                                  : defaultStarScale;
    const double brightness =
        (faintestDiscMagnitude - m) / (faintestDiscMagnitude - brightestDiscMagnitude);  // 0 faintest .. 1 brightest
    return scale * (faintestDiscRadius + (brightestDiscRadius - faintestDiscRadius) * std::pow(brightness, discCurve));
}

int atlasDiscReach(double magnitude, double starScale) {
    // A disc of radius r covers the pixels within r of its centre, less a
    // little that a label may graze.
    return static_cast<int>(std::floor(atlasStarRadius(magnitude, starScale) - 0.25));
}

int atlasPatternReach(int screenReach) {
    return static_cast<int>(std::ceil(std::clamp(screenReach, 0, 16) * atlasSymbolScale + 0.5 * atlasSymbolScale) - 1);
}

const AtlasInks paperInks = {
    {0xFF, 0xFF, 0xFF},  // page
    {0x00, 0x00, 0x00},  // frame
    {0xB8, 0xB8, 0xB8},  // grid
    {0x80, 0x80, 0x80},  // figures
    {0x99, 0x99, 0x99},  // ecliptic
    {0x00, 0x00, 0x00},  // text
    {0x60, 0x60, 0x60},  // constellations
    {0xFF, 0xFF, 0xFF},  // ring
    true,
};

AtlasInks screenInks(Rgb frame, Rgb grid, Rgb figure, Rgb ecliptic, Rgb horizon) {
    AtlasInks inks{{0x00, 0x00, 0x00}, frame, grid, figure, ecliptic, {0xFF, 0xFF, 0xFF}, {0xAA, 0xAA, 0xAA},
                   {0x00, 0x00, 0x00}, false};
    inks.horizon = horizon;
    return inks;
}
