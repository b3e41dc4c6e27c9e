#pragma once
// Places on the sky as unit vectors, for the layers that put tens of thousands
// of points on a map (the faint stars, the Milky Way): each position's sines
// and cosines are found once, from whole units of a fixed step, and the map's
// projection is then arithmetic alone. The vectors are those of the body
// table's angles (right ascension through units::hoursToRadians), so a point
// lands where project() puts the same place, to well under a pixel.

#include <cstdint>
#include <cstring>
#include <vector>

#include "driver/projection.h"
#include "ephemeris/skyVector.h"

// The unit vector toward right ascension ra and declination dec, in radians
// as the body table holds them.
SkyVector skyVectorOf(double ra, double dec);
// The right ascension in the body table's hours and the declination in
// degrees of a unit vector; -0 and angles past a whole turn as the table's
// conversion gives them: hours in [0, 2 pi / hoursToRadians).
double vectorRaHours(const SkyVector& v);
double vectorDecDegrees(const SkyVector& v);
// a . b, where the compiler can see it: these layers take it for every point.
inline double dotProduct(const SkyVector& a, const SkyVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Two doubles worked on at once, lane by lane, each as a double alone would
// be (one SSE2 register; two plain doubles where there is no such register).
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));

// The sine and cosine of whole multiples k x step of an angle step (radians)
// for 0 <= k <= largest: a table of coarse angles and a short series for the
// rest, accurate to about 1e-13.
class AngleSteps {
public:
    AngleSteps(double step, int32_t largest);
    // k outside 0..largest is taken as 0.
    void sinCos(int32_t k, double& sine, double& cosine) const {
        const std::size_t coarse = coarseOf(k);
        series(fineOf(k), coarseSin_[coarse], coarseCos_[coarse], sine, cosine);
    }

    // The same for -largest <= k <= largest: the sine of -k x step is that
    // of k x step with its sign bit flipped, done without a branch, which
    // points on both sides of zero would often send the wrong way.
    void signedSinCos(int32_t k, double& sine, double& cosine) const {
        sinCos(k < 0 ? -k : k, sine, cosine);
        uint64_t bits;
        std::memcpy(&bits, &sine, sizeof bits);
        bits ^= static_cast<uint64_t>(k < 0) << 63;
        std::memcpy(&sine, &bits, sizeof bits);
    }

    // sinCos of two multiples at once: lane by lane the same numbers.
    void sinCos(int32_t k0, int32_t k1, DoublePair& sine, DoublePair& cosine) const {
        const std::size_t coarse0 = coarseOf(k0), coarse1 = coarseOf(k1);
        series(DoublePair{fineOf(k0), fineOf(k1)}, DoublePair{coarseSin_[coarse0], coarseSin_[coarse1]},
               DoublePair{coarseCos_[coarse0], coarseCos_[coarse1]}, sine, cosine);
    }
    // signedSinCos of two multiples at once: a sine turned by a factor of -1,
    // which is exact, as the sign bit flipped is.
    void signedSinCos(int32_t k0, int32_t k1, DoublePair& sine, DoublePair& cosine) const {
        sinCos(k0 < 0 ? -k0 : k0, k1 < 0 ? -k1 : k1, sine, cosine);
        sine *= DoublePair{k0 < 0 ? -1.0 : 1.0, k1 < 0 ? -1.0 : 1.0};
    }

private:
    static constexpr int fineBits = 12;  // the series covers k's low 12 bits
    int32_t inRange(int32_t k) const { return k < 0 || k > largest_ ? 0 : k; }
    std::size_t coarseOf(int32_t k) const { return static_cast<std::size_t>(inRange(k) >> fineBits); }
    // The rest of k after the coarse angle, as an angle.
    double fineOf(int32_t k) const { return step_ * static_cast<double>(inRange(k) & ((1 << fineBits) - 1)); }
    // The sine and cosine of the coarse angle plus r, one formula for a double
    // and for a pair. r is below 4096 steps; for the steps of the data files,
    // under a hundredth of a radian, where three terms of each series are
    // exact to about 1e-13.
    template <class Real>
    static void series(Real r, Real coarseSin, Real coarseCos, Real& sine, Real& cosine) {
        const Real r2 = r * r;
        const Real s = r * (1.0 - r2 * (1.0 / 6.0) * (1.0 - r2 * (1.0 / 20.0)));
        const Real c = 1.0 - r2 * 0.5 * (1.0 - r2 * (1.0 / 12.0) * (1.0 - r2 * (1.0 / 30.0)));
        sine = coarseSin * c + coarseCos * s;
        cosine = coarseCos * c - coarseSin * s;
    }
    double step_;
    int32_t largest_;
    std::vector<double> coarseSin_;
    std::vector<double> coarseCos_;
};

// The map's own axes as vectors, worked out once per map from its geometry:
// the field centre, and east and north at the centre.
struct VectorFrame {
    MapGeometry geometry;
    SkyVector centre;
    SkyVector east;
    SkyVector north;
    double sinCentreRa = 0.0;
    double cosCentreRa = 1.0;
    bool finite = false;  // false: nothing lands on the map
    // A map seen from a place (its geometry from groundGeometryFor): the zenith.
    SkyVector zenith;
};
VectorFrame vectorFrameFor(const MapGeometry& geometry);

// projectVector on a map seen from a place: turned, and below the horizon
// hidden. The vectors' angles are the table's, whose hours stretch right
// ascension by a hair, so their altitude is off by up to 0.03 degrees: what
// lies that close above the horizon is hidden too, so that nothing is drawn
// below it.
Projected projectVectorFromGround(const VectorFrame& frame, const SkyVector& v);

// The exact screen position (x, y) of the unit vector (vx, vy, vz) on the map
// of frame, not seen from a place: projectVector's arithmetic without its
// placement, free of branches, so that a loop over many points overlaps them;
// Real is a double, or a DoublePair for two vectors at once.
template <class Real>
void vectorOnScreen(const VectorFrame& f, Real vx, Real vy, Real vz, Real& x, Real& y) {
    const MapGeometry& g = f.geometry;
    // project()'s terms: cos(dec) cos(dRa) and cos(dec) sin(dRa).
    const Real t = vx * f.cosCentreRa + vy * f.sinCentreRa;
    const Real across = vy * f.cosCentreRa - vx * f.sinCentreRa;
    const Real stretch = g.scale / (g.cosCentreDec * t + (1.0 + g.sinCentreDec * vz));
    x = g.screenCentreX - across * stretch;
    y = g.screenCentreY - mapVerticalCompression * ((g.cosCentreDec * vz - g.sinCentreDec * t) * stretch);
}
inline void vectorOnScreen(const VectorFrame& f, const SkyVector& v, double& x, double& y) {
    vectorOnScreen<double>(f, v.x, v.y, v.z, x, y);
}

// Where the unit vector v lands on the map of frame: what project() gives
// for the same place (and the same placements), by arithmetic alone.
inline Projected projectVector(const VectorFrame& f, const SkyVector& v) {
    if (f.geometry.fromGround) return projectVectorFromGround(f, v);
    double x, y;
    vectorOnScreen(f, v, x, y);
    return placeOnScreen(x, y);
}

// The cosine of the angle from the field centre within which the whole screen
// lies, with margin: a point farther off cannot land on it.
double screenReachCosine(const MapGeometry& geometry);
