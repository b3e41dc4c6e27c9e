#include "map/faintStarLayer.h"

#include <algorithm>
#include <cmath>

#include "catalogue/colourClass.h"
#include "driver/plotPass.h"
#include "driver/skyVectors.h"
#include "ephemeris/units.h"
#include "names/dataLines.h"
#include "names/faintStars.h"

namespace {
// The file's units as angles of the body table: a ten-thousandth of a degree
// of right ascension is 1/150000 hour.
constexpr double raUnitsPerHour = faintUnitsPerDegree * units::degreesPerHour;
constexpr int32_t decUnitsAtEquator = 90 * faintUnitsPerDegree;

const AngleSteps& raSteps() {
    static const AngleSteps steps(units::hoursToRadians / raUnitsPerHour, faintRaUnitsLimit - 1);
    return steps;
}
const AngleSteps& decSteps() {
    static const AngleSteps steps(units::degreesToRadians / faintUnitsPerDegree, decUnitsAtEquator);
    return steps;
}

// The colour class of each colour index the file can hold, in hundredths from
// -1: worked out when first met.
constexpr int32_t colourIndexValues = 4096;
constexpr int32_t colourIndexOffset = 100;
int16_t colourOfIndex(int32_t hundredths) {
    static int16_t classes[colourIndexValues] = {};
    // A colour index the file does not know reads as 0, as the catalogue's blank field does.
    if (hundredths == faintColourUnknown) hundredths = 0;
    const int32_t at = hundredths + colourIndexOffset;
    if (at < 0 || at >= colourIndexValues) return colourClass(hundredths / 100.0);
    int16_t& known = classes[at];
    if (known == 0) known = colourClass(hundredths / 100.0);
    return known;
}

// A dot of one pixel, as drawStar plots it for a star this faint, written
// straight into the screen: the map's registers write every plane of the
// colour, so the pixel takes the colour number itself.
constexpr int32_t onePixelMagnitude = 400;  // hundredths

// The star's vector in the body table's angles, by the tables of steps.
SkyVector vectorOf(const FaintStar& star) {
    double sinRa, cosRa, sinDec, cosDec;
    raSteps().sinCos(star.raUnits, sinRa, cosRa);
    const int32_t dec = star.decUnits - decUnitsAtEquator;
    decSteps().sinCos(dec < 0 ? -dec : dec, sinDec, cosDec);
    if (dec < 0) sinDec = -sinDec;
    return {cosDec * cosRa, cosDec * sinRa, sinDec};
}
}  // namespace

FaintStarLayer::FaintStarLayer(DataFile& file, double limit, bool keepAll)
    : file_(file), limit_(limit), keepAll_(keepAll) {}

bool FaintStarLayer::draw(const ChartState& state, EphemerisModel& model, Display& display) {
    shown_.clear();
    drawnCount_ = 0;
    problem_.clear();
    const VectorFrame frame = vectorFrameFor(state.geometry);
    if (!frame.finite) return true;
    const bool ofDate = model.movesPlaces();
    const double reach = screenReachCosine(state.geometry);
    // The same reach in declination, in the file's units: every place within
    // it of the centre is no further north or south.
    const double reachDegrees = std::acos(std::clamp(reach, -1.0, 1.0)) / units::degreesToRadians;
    const auto centreDecUnits =
        static_cast<int32_t>(std::lround((std::clamp(state.field.centreDecDegrees, -90.0, 90.0) + 90.0) * faintUnitsPerDegree));
    const auto reachDecUnits = static_cast<int32_t>(std::ceil(std::min(reachDegrees + 1.0, 180.0) * faintUnitsPerDegree));
    // drawStar's one pixel is the colour number itself while the registers
    // write all four planes of the Set/Reset colour, as the map sets them.
    const bool onePixelWrites = display.screen.enableSetReset == 0x0F;
    std::string reason;
    const bool read = forEachFaintStar(
        file_, faintStarFileName, limit_,
        [&](const FaintStar& star) {
            double raHours = 0.0;
            double decDegrees = 0.0;
            SkyVector v;
            if (ofDate) {
                raHours = faintRaHours(star);
                decDegrees = faintDecDegrees(star);
                model.placeOfDate(state.dayCount, raHours, decDegrees);
                v = skyVectorOf(raHours * units::hoursToRadians, decDegrees * units::degreesToRadians);
            } else {
                // Too far north or south of the centre to land on the screen:
                // told from the declination alone, before any sine is found.
                if (std::abs(star.decUnits - centreDecUnits) > reachDecUnits) return;
                v = vectorOf(star);
                // Too far round the sky to land on the screen.
                if (dotProduct(v, frame.centre) < reach) return;
            }
            const Projected p = projectVector(frame, v);
            if (p.placement != Placement::onMap) return;
            const int16_t colour = colourOfIndex(star.colourHundredths);
            if (star.magnitudeHundredths >= onePixelMagnitude && onePixelWrites && p.pixelX < screenWidth &&
                p.pixelY < screenHeight)
                display.screen.setColour(p.pixelX, p.pixelY, static_cast<uint8_t>(colour));
            else
                drawStar(display, p.pixelX, p.pixelY, faintMagnitude(star), colour);
            ++drawnCount_;
            if (!keepAll_ && star.name.empty()) return;
            FaintStarOnMap& shown = shown_.emplace_back();
            shown.hip = star.hip;
            shown.magnitude = faintMagnitude(star);
            shown.colourIndex = faintColourIndex(star);
            shown.raHours = ofDate ? raHours : faintRaHours(star);
            shown.decDegrees = ofDate ? decDegrees : faintDecDegrees(star);
            shown.at = p;
            shown.colour = colour;
            if (!star.name.empty()) shown.name = printableName(star.name);
            shown.designation = "HIP " + std::to_string(star.hip);
        },
        reason);
    if (!read) problem_ = reason;
    return read;
}
