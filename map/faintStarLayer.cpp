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

// The vectors of two stars' places in the body table's angles, by the tables
// of steps.
void vectorsOf(const int32_t raUnits[2], const int32_t decUnits[2], DoublePair& x, DoublePair& y, DoublePair& z) {
    DoublePair sinRa, cosRa, sinDec, cosDec;
    raSteps().sinCos(raUnits[0], raUnits[1], sinRa, cosRa);
    decSteps().signedSinCos(decUnits[0] - decUnitsAtEquator, decUnits[1] - decUnitsAtEquator, sinDec, cosDec);
    x = cosDec * cosRa;
    y = cosDec * sinRa;
    z = sinDec;
}

// Stars taken for one pass of the arithmetic, and where each lands.
struct Block {
    static constexpr int capacity = 64;
    // Each star's vector, v . the field centre, and its place on the screen
    // when the map is not seen from a place, each in an array of its own.
    double vx[capacity], vy[capacity], vz[capacity], dot[capacity], x[capacity], y[capacity];
    // The stars' fields apart, each copied as it is read: a star copied whole
    // would be read back in wider pieces than it was written in, which makes
    // the processor wait for the writes.
    int32_t raUnits[capacity], decUnits[capacity], magnitudeHundredths[capacity], colourHundredths[capacity],
        hip[capacity];
    std::string_view lastName;  // the last star's: only the last may have one
    int count = 0;

    void add(const FaintStar& star) {
        raUnits[count] = star.raUnits;
        decUnits[count] = star.decUnits;
        magnitudeHundredths[count] = star.magnitudeHundredths;
        colourHundredths[count] = star.colourHundredths;
        hip[count] = star.hip;
        if (!star.name.empty()) lastName = star.name;
        ++count;
    }
    FaintStar star(int i) const {
        FaintStar star;
        star.raUnits = raUnits[i];
        star.decUnits = decUnits[i];
        star.magnitudeHundredths = magnitudeHundredths[i];
        star.colourHundredths = colourHundredths[i];
        star.hip = hip[i];
        if (i == count - 1) star.name = lastName;
        return star;
    }
};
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
    // A star kept for the list, the labels and the pointer: its place as
    // drawn is that of the date when given, else the file's.
    const auto keep = [&](const FaintStar& star, const Projected& p, int16_t colour, const double* raHours,
                          const double* decDegrees) {
        FaintStarOnMap& shown = shown_.emplace_back();
        shown.hip = star.hip;
        shown.magnitude = faintMagnitude(star);
        shown.colourIndex = faintColourIndex(star);
        shown.raHours = raHours != nullptr ? *raHours : faintRaHours(star);
        shown.decDegrees = decDegrees != nullptr ? *decDegrees : faintDecDegrees(star);
        shown.at = p;
        shown.colour = colour;
        if (!star.name.empty()) shown.name = printableName(star.name);
        shown.designation = "HIP " + std::to_string(star.hip);
    };
    // A star on the map: drawn as drawStar draws a catalogue star, and kept
    // when named or when everything is kept.
    const auto drawn = [&](const FaintStar& star, const Projected& p, const double* raHours, const double* decDegrees) {
        const int16_t colour = colourOfIndex(star.colourHundredths);
        if (star.magnitudeHundredths >= onePixelMagnitude && onePixelWrites && p.pixelX < screenWidth &&
            p.pixelY < screenHeight)
            display.screen.setColour(p.pixelX, p.pixelY, static_cast<uint8_t>(colour));
        else
            drawStar(display, p.pixelX, p.pixelY, faintMagnitude(star), colour);
        ++drawnCount_;
        if (keepAll_ || !star.name.empty()) keep(star, p, colour, raHours, decDegrees);
    };
    // J2000 places are taken a block at a time: their vectors and screen
    // positions found in one pass without branches, so that the processor
    // works on several stars at once, then tested and drawn in the file's
    // order. A named star ends its block, its name being a view of its line.
    Block block{};
    const bool ground = state.geometry.fromGround;
    const auto drawBlock = [&] {
        // An odd star out is paired with the one after it, whose fields are
        // those of a star taken before or the block's first zeros.
        const int pairs = (block.count + 1) / 2;
        const DoublePair centreX{frame.centre.x, frame.centre.x}, centreY{frame.centre.y, frame.centre.y},
            centreZ{frame.centre.z, frame.centre.z};
        for (int pair = 0; pair < pairs; ++pair) {
            const int i = 2 * pair;
            DoublePair vx, vy, vz, x, y;
            vectorsOf(&block.raUnits[i], &block.decUnits[i], vx, vy, vz);
            // dotProduct's sums in its order.
            const DoublePair dot = vx * centreX + vy * centreY + vz * centreZ;
            vectorOnScreen(frame, vx, vy, vz, x, y);
            for (int k = 0; k < 2; ++k) {
                block.vx[i + k] = vx[k];
                block.vy[i + k] = vy[k];
                block.vz[i + k] = vz[k];
                block.dot[i + k] = dot[k];
                block.x[i + k] = x[k];
                block.y[i + k] = y[k];
            }
        }
        for (int i = 0; i < block.count; ++i) {
            // Too far round the sky to land on the screen.
            if (block.dot[i] < reach) continue;
            const Projected p = ground ? projectVectorFromGround(frame, {block.vx[i], block.vy[i], block.vz[i]})
                                       : placeOnScreen(block.x[i], block.y[i]);
            if (p.placement != Placement::onMap) continue;
            drawn(block.star(i), p, nullptr, nullptr);
        }
        block.count = 0;
        block.lastName = {};
    };
    std::string reason;
    const bool read = forEachFaintStar(
        file_, faintStarFileName, limit_,
        [&](const FaintStar& star) {
            if (!ofDate) {
                // Too far north or south of the centre to land on the screen:
                // told from the declination alone, before any sine is found.
                if (std::abs(star.decUnits - centreDecUnits) > reachDecUnits) return;
                block.add(star);
                if (block.count == Block::capacity || !star.name.empty()) drawBlock();
                return;
            }
            double raHours = faintRaHours(star);
            double decDegrees = faintDecDegrees(star);
            model.placeOfDate(state.dayCount, raHours, decDegrees);
            const SkyVector v = skyVectorOf(raHours * units::hoursToRadians, decDegrees * units::degreesToRadians);
            const Projected p = projectVector(frame, v);
            if (p.placement == Placement::onMap) drawn(star, p, &raHours, &decDegrees);
        },
        reason);
    drawBlock();
    if (!read) problem_ = reason;
    return read;
}
