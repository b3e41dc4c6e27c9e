#include "catalogue/colourClass.h"

#include <cmath>

namespace {
// Colour index to t: ten times, truncated toward zero.
constexpr double tenthsPerUnit = 10.0;

struct ColourBand {
    int lowestT;   // inclusive
    int highestT;  // inclusive
    int16_t colour;
};
// Bands of t; every t outside them is class 6.
constexpr ColourBand colourBands[] = {
    {-20, -2, 1},  // light blue
    {-1, 2, 2},    // pale blue-white
    {3, 5, 3},     // white
    {6, 10, 4},    // pale yellow
    {11, 14, 5},   // orange
};
constexpr int16_t outsideBandsColour = 6;  // light red
// Beyond this |t| no band can hold the value; it also keeps the conversion to
// int in range.
constexpr double largestBandedT = 1000.0;

// Ten times value truncated toward zero, as if the product were exact. The
// rounded product and its rounding error (exact by fma) decide together: the
// truncation moves only when the rounded product lands on a whole number that
// the exact product has not reached.
double exactTruncatedTenfold(double value) {
    const double product = tenthsPerUnit * value;
    const double error = std::fma(tenthsPerUnit, value, -product);
    const double whole = std::trunc(product);
    if (whole != product) return whole;
    if (product > 0.0 && error < 0.0) return whole - 1.0;
    if (product < 0.0 && error > 0.0) return whole + 1.0;
    return whole;
}
}  // namespace

int16_t colourClass(double colourIndex) {
    if (!std::isfinite(colourIndex)) return outsideBandsColour;
    const double t = exactTruncatedTenfold(colourIndex);
    if (!std::isfinite(t) || std::fabs(t) > largestBandedT) return outsideBandsColour;
    const int wholeT = static_cast<int>(t);
    for (const ColourBand& band : colourBands)
        if (wholeT >= band.lowestT && wholeT <= band.highestT) return band.colour;
    return outsideBandsColour;
}
