#include "precise/deltaT.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>

namespace {
constexpr double j2000 = 2451545.0;
constexpr double daysPerYear = 365.25;

// TT - UT1 in seconds at 0h UT on 1 January of each year from 1974 to 2023:
// 32.184 s + (TAI - UTC) - (UT1 - UTC) from the IERS's daily Earth orientation
// values, as Debian's python3-skyfield 1.45 carries them (skyfield/data/
// iers.npz); printed by tools/delta-t-reference.py --table.
constexpr int firstMeasuredYear = 1974;
constexpr double measuredDeltaT[] = {
    44.484, 45.476, 46.457, 47.521, 48.534, 49.586, 50.539, 51.381, 52.167, 52.956,
    53.788, 54.343, 54.871, 55.322, 55.820, 56.300, 56.855, 57.565, 58.309, 59.122,
    59.984, 60.785, 61.629, 62.295, 62.966, 63.467, 63.829, 64.091, 64.300, 64.473,
    64.574, 64.688, 64.845, 65.146, 65.457, 65.777, 66.070, 66.325, 66.603, 66.907,
    67.281, 67.644, 68.102, 68.593, 68.968, 69.220, 69.361, 69.359, 69.294, 69.192,
};
constexpr int measuredCount = static_cast<int>(std::size(measuredDeltaT));
constexpr int lastMeasuredYear = firstMeasuredYear + measuredCount - 1;

// The polynomials differ from the table where it starts by about 0.1 s: the
// difference is faded in over the year before, so that TT - UT has no step.
constexpr double fadeInDays = daysPerYear;
// Past the table, TT - UT leaves its last value and slope along a cubic that
// meets the long-term parabola, value and slope, in this year: slowly enough
// to stay near the IERS's predictions (about 69 s through the 2020s, 70 s to
// 75 s in 2050), the parabola being some 45 s above the Earth of today.
constexpr double longTermJoinYear = 2500.0;

// Julian Day of 0h UT on 1 January of a year of the Gregorian calendar.
constexpr double januaryFirst(int year) {
    const int y = year - 1;
    return 1721425.5 + 365.0 * y + y / 4 - y / 100 + y / 400;
}

double decimalYear(double jd) { return 2000.0 + (jd - j2000) / daysPerYear; }

// Coefficients run from the constant term up, so x = 0 gives the first one: the year 2000 yields
// 63.86 s.
double polynomial(double x, std::initializer_list<double> c) {
    double sum = 0.0;
    double power = 1.0;
    for (const double k : c) {
        sum += k * power;
        power *= x;
    }
    return sum;
}

double longTermParabola(double year) {
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
}

double longTermSlope(double year) { return 2.0 * 32.0 * (year - 1820.0) / 1e4; }  // seconds per year

// The cubic from (y0, v0, slope s0) to (y1, v1, slope s1), at y.
double hermite(double y, double y0, double v0, double s0, double y1, double v1, double s1) {
    const double span = y1 - y0;
    const double t = (y - y0) / span;
    const double t2 = t * t, t3 = t2 * t;
    return (2.0 * t3 - 3.0 * t2 + 1.0) * v0 + (t3 - 2.0 * t2 + t) * span * s0 + (3.0 * t2 - 2.0 * t3) * v1 +
           (t3 - t2) * span * s1;
}

// Past the table: its last value and the slope of its last year, carried to
// the long-term parabola.
double beyondTheTable(double jd) {
    const double lastJd = januaryFirst(lastMeasuredYear);
    const double y0 = decimalYear(lastJd);
    const double y = decimalYear(jd);
    if (y >= longTermJoinYear) return longTermParabola(y);
    const double v0 = measuredDeltaT[measuredCount - 1];
    const double s0 = (v0 - measuredDeltaT[measuredCount - 2]) /
                      ((lastJd - januaryFirst(lastMeasuredYear - 1)) / daysPerYear);
    return hermite(y, y0, v0, s0, longTermJoinYear, longTermParabola(longTermJoinYear),
                   longTermSlope(longTermJoinYear));
}

// Within the table: straight between the values of 1 January.
double fromTheTable(double jd) {
    int index = static_cast<int>((jd - januaryFirst(firstMeasuredYear)) / daysPerYear);
    if (index > measuredCount - 2) index = measuredCount - 2;
    while (index > 0 && jd < januaryFirst(firstMeasuredYear + index)) --index;
    while (index < measuredCount - 2 && jd >= januaryFirst(firstMeasuredYear + index + 1)) ++index;
    const double start = januaryFirst(firstMeasuredYear + index);
    const double end = januaryFirst(firstMeasuredYear + index + 1);
    const double f = (jd - start) / (end - start);
    return measuredDeltaT[index] + f * (measuredDeltaT[index + 1] - measuredDeltaT[index]);
}
}  // namespace

double espenakMeeusDeltaT(double y) {
    if (y < -500.0) return longTermParabola(y);
    if (y < 500.0) {
        return polynomial(y / 100.0,
                          {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521});
    }
    if (y < 1600.0) {
        return polynomial((y - 1000.0) / 100.0,
                          {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
    }
    if (y < 1700.0) return polynomial(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
    if (y < 1800.0) return polynomial(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
    if (y < 1860.0) {
        return polynomial(y - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                                       -0.0000001699, 0.000000000875});
    }
    if (y < 1900.0) {
        return polynomial(y - 1860.0, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    }
    if (y < 1920.0) return polynomial(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941.0) return polynomial(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961.0) return polynomial(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    if (y < 1986.0) return polynomial(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    if (y < 2005.0) {
        return polynomial(y - 2000.0, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    }
    if (y < 2050.0) return polynomial(y - 2000.0, {62.92, 0.32217, 0.005589});
    // The linear term joins the neighbours: at 2050 it takes 56.28 from the parabola's 149.28,
    // giving 93.00 as the branch above does, and at 2150 it is zero.
    if (y < 2150.0) return longTermParabola(y) - 0.5628 * (2150.0 - y);
    return longTermParabola(y);
}

double deltaTSeconds(double jd1, double jd2) {
    const double jd = jd1 + jd2;
    if (!std::isfinite(jd)) return std::numeric_limits<double>::quiet_NaN();
    const double tableStart = januaryFirst(firstMeasuredYear);
    if (jd >= januaryFirst(lastMeasuredYear)) return beyondTheTable(jd);
    if (jd >= tableStart) return fromTheTable(jd);
    const double polynomials = espenakMeeusDeltaT(decimalYear(jd));
    if (jd < tableStart - fadeInDays) return polynomials;
    const double step = measuredDeltaT[0] - espenakMeeusDeltaT(decimalYear(tableStart));
    return polynomials + step * (1.0 - (tableStart - jd) / fadeInDays);
}
