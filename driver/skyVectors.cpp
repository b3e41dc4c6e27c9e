#include "driver/skyVectors.h"

#include <cmath>
#include <limits>

#include "display/Screen.h"
#include "ephemeris/units.h"

namespace {
// The screen's corners are the farthest of its points from the centre; points
// within this many times that distance (on the plane of the projection) are
// taken as perhaps on the map.
constexpr double reachMargin = 1.05;
// How far the sine of an altitude from the vectors of the table's angles may
// be from the true one: the table's hours exceed true ones by under two parts
// in 10 000 of up to half a turn.
constexpr double tableAltitudeMargin = 6e-4;
}  // namespace

SkyVector skyVectorOf(double ra, double dec) {
    const double cosDec = std::cos(dec);
    return {cosDec * std::cos(ra), cosDec * std::sin(ra), std::sin(dec)};
}

double vectorRaHours(const SkyVector& v) {
    double angle = std::atan2(v.y, v.x);
    if (angle < 0) angle += units::twoPi;
    return angle / units::hoursToRadians;
}

double vectorDecDegrees(const SkyVector& v) { return std::atan2(v.z, std::hypot(v.x, v.y)) / units::degreesToRadians; }

AngleSteps::AngleSteps(double step, int32_t largest) : step_(step), largest_(largest < 0 ? 0 : largest) {
    const int32_t coarse = (largest_ >> fineBits) + 1;
    coarseSin_.resize(static_cast<std::size_t>(coarse));
    coarseCos_.resize(static_cast<std::size_t>(coarse));
    for (int32_t i = 0; i < coarse; ++i) {
        const double angle = step_ * static_cast<double>(i << fineBits);
        coarseSin_[static_cast<std::size_t>(i)] = std::sin(angle);
        coarseCos_[static_cast<std::size_t>(i)] = std::cos(angle);
    }
}

VectorFrame vectorFrameFor(const MapGeometry& g) {
    VectorFrame frame;
    frame.geometry = g;
    const double sinRa = std::sin(g.centreRa);
    const double cosRa = std::cos(g.centreRa);
    frame.sinCentreRa = sinRa;
    frame.cosCentreRa = cosRa;
    frame.centre = {g.cosCentreDec * cosRa, g.cosCentreDec * sinRa, g.sinCentreDec};
    frame.east = {-sinRa, cosRa, 0.0};
    frame.north = {-g.sinCentreDec * cosRa, -g.sinCentreDec * sinRa, g.cosCentreDec};
    frame.finite = std::isfinite(g.scale) && std::isfinite(dotProduct(frame.centre, frame.centre)) &&
                   std::isfinite(g.screenCentreX) && std::isfinite(g.screenCentreY);
    if (g.fromGround)
        frame.zenith = {g.cosLatitude * std::cos(g.zenithRa), g.cosLatitude * std::sin(g.zenithRa), g.sinLatitude};
    return frame;
}

Projected projectVectorFromGround(const VectorFrame& f, const SkyVector& v) {
    const MapGeometry& g = f.geometry;
    if (g.hidesBelowHorizon && !(dotProduct(v, f.zenith) >= g.sinHorizon + tableAltitudeMargin)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return Projected{nan, nan, Placement::belowHorizon, 0, 0};
    }
    const double t = v.x * f.cosCentreRa + v.y * f.sinCentreRa;
    const double across = v.y * f.cosCentreRa - v.x * f.sinCentreRa;
    const double stretch = g.scale / (g.cosCentreDec * t + (1 + g.sinCentreDec * v.z));
    const double right = -across * stretch;
    const double up = (g.cosCentreDec * v.z - g.sinCentreDec * t) * stretch;
    return placeOnScreen(g.screenCentreX + (g.cosTurn * right - g.sinTurn * up),
                         g.screenCentreY - mapVerticalCompression * (g.sinTurn * right + g.cosTurn * up));
}

double screenReachCosine(const MapGeometry& g) {
    const double across = screenWidth / 2.0;
    const double down = (screenHeight / 2.0) / mapVerticalCompression;
    const double reach = reachMargin * std::sqrt(across * across + down * down) / std::fabs(g.scale);
    const double angle = 2.0 * std::atan(reach);
    return std::isfinite(angle) ? std::cos(angle) : -1.0;
}
