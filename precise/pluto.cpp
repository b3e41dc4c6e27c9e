/*
 * Computes Pluto's heliocentric position in one of two ways, both ending in the same frame.
 * plutoHeliocentric turns the split Julian Day into centuries from J2000 and picks by date:
 * fromSeries sums periodic terms into longitude, latitude and distance, while fromElements solves
 * a Kepler ellipse whose elements drift linearly. Each then tilts its ecliptic result by the J2000
 * obliquity to equatorial axes. The two are not blended where they meet.
 */
#include "precise/pluto.h"

#include <cmath>

#include "ephemeris/units.h"

namespace {
constexpr double j2000 = 2451545.0;
constexpr double daysPerCentury = 36525.0;
constexpr double degrees = 0.017453292519943295769;  // radians per degree
// The series is fitted from 1885 January 1 to 2099 December 31, and still
// holds to an arcsecond through 2100.
constexpr double seriesStart = 2409177.5;
// This is 2101 January 1.0; the test in plutoHeliocentric is half-open, so the whole of 2100 still
// uses the series.
constexpr double seriesEnd = 2488434.5;
// Obliquity of the ecliptic of J2000 to which both theories refer: 23 26' 21.448".
constexpr double obliquityJ2000 = 23.4392911111 * degrees;

// One periodic term: its angle is j*J + s*S + p*P, and each coordinate takes a sine and a cosine
// coefficient of it. The row {1, 0, -1} turns with Jupiter's longitude minus Pluto's.
struct SeriesTerm {
    int j, s, p;                  // multiples of the mean longitudes of Jupiter, Saturn, Pluto
    double lonSin, lonCos;        // degrees
    double latSin, latCos;        // degrees
    double radiusSin, radiusCos;  // au
};

// Meeus, table 37.A.
constexpr SeriesTerm series[] = {
    {0, 0, 1, -19.799805, 19.850055, -5.452852, -14.974862, 6.6865439, 6.8951812},
    {0, 0, 2, 0.897144, -4.954829, 3.527812, 1.672790, -1.1827535, -0.0332538},
    {0, 0, 3, 0.611149, 1.211027, -1.050748, 0.327647, 0.1593179, -0.1438890},
    {0, 0, 4, -0.341243, -0.189585, 0.178690, -0.292153, -0.0018444, 0.0483220},
    {0, 0, 5, 0.129287, -0.034992, 0.018650, 0.100340, -0.0065977, -0.0085431},
    {0, 0, 6, -0.038164, 0.030893, -0.030697, -0.025823, 0.0031174, -0.0006032},
    {0, 1, -1, 0.020442, -0.009987, 0.004878, 0.011248, -0.0005794, 0.0022161},
    {0, 1, 0, -0.004063, -0.005071, 0.000226, -0.000064, 0.0004601, 0.0004032},
    {0, 1, 1, -0.006016, -0.003336, 0.002030, -0.000836, -0.0001729, 0.0000234},
    {0, 1, 2, -0.003956, 0.003039, 0.000069, -0.000604, -0.0000415, 0.0000702},
    {0, 1, 3, -0.000667, 0.003572, -0.000247, -0.000567, 0.0000239, 0.0000723},
    {0, 2, -2, 0.001276, 0.000501, -0.000057, 0.000001, 0.0000067, -0.0000067},
    {0, 2, -1, 0.001152, -0.000917, -0.000122, 0.000175, 0.0001034, -0.0000451},
    {0, 2, 0, 0.000630, -0.001277, -0.000049, -0.000164, -0.0000129, 0.0000504},
    {1, -1, 0, 0.002571, -0.000459, -0.000197, 0.000199, 0.0000480, -0.0000231},
    {1, -1, 1, 0.000899, -0.001449, -0.000025, 0.000217, 0.0000002, -0.0000441},
    {1, 0, -3, -0.001016, 0.001043, 0.000589, -0.000248, -0.0003359, 0.0000265},
    {1, 0, -2, -0.002343, -0.001012, -0.000269, 0.000711, 0.0007856, -0.0007832},
    {1, 0, -1, 0.007042, 0.000788, 0.000185, 0.000193, 0.0000036, 0.0045763},
    {1, 0, 0, 0.001199, -0.000338, 0.000315, 0.000807, 0.0008663, 0.0008547},
    {1, 0, 1, 0.000418, -0.000067, -0.000130, -0.000043, -0.0000809, -0.0000769},
    {1, 0, 2, 0.000120, -0.000274, 0.000005, 0.000003, 0.0000263, -0.0000144},
    {1, 0, 3, -0.000060, -0.000159, 0.000002, 0.000017, -0.0000126, 0.0000032},
    {1, 0, 4, -0.000082, -0.000029, 0.000002, 0.000005, -0.0000035, -0.0000016},
    {1, 1, -3, -0.000036, -0.000029, 0.000002, 0.000003, -0.0000019, -0.0000004},
    {1, 1, -2, -0.000040, 0.000007, 0.000003, 0.000001, -0.0000015, 0.0000008},
    {1, 1, -1, -0.000014, 0.000022, 0.000002, -0.000001, -0.0000004, 0.0000012},
    {1, 1, 0, 0.000004, 0.000013, 0.000001, -0.000001, 0.0000005, 0.0000006},
    {1, 1, 1, 0.000005, 0.000002, 0.000000, -0.000001, 0.0000003, 0.0000001},
    {1, 1, 3, -0.000001, 0.000000, 0.000000, 0.000000, 0.0000006, -0.0000002},
    {2, 0, -6, 0.000002, 0.000000, 0.000000, -0.000002, 0.0000002, 0.0000002},
    {2, 0, -5, -0.000004, 0.000005, 0.000002, 0.000002, -0.0000002, -0.0000002},
    {2, 0, -4, 0.000004, -0.000007, -0.000007, 0.000000, 0.0000014, 0.0000013},
    {2, 0, -3, 0.000014, 0.000024, 0.000010, -0.000008, -0.0000063, 0.0000013},
    {2, 0, -2, -0.000049, -0.000034, -0.000003, 0.000020, 0.0000136, -0.0000236},
    {2, 0, -1, 0.000163, -0.000048, 0.000006, 0.000005, 0.0000273, 0.0001065},
    {2, 0, 0, 0.000009, -0.000024, 0.000014, 0.000017, 0.0000251, 0.0000149},
    {2, 0, 1, -0.000004, 0.000001, -0.000002, 0.000000, -0.0000025, -0.0000009},
    {2, 0, 2, -0.000003, 0.000001, 0.000000, 0.000000, 0.0000009, -0.0000002},
    {2, 0, 3, 0.000001, 0.000003, 0.000000, 0.000000, -0.0000008, 0.0000007},
    {3, 0, -2, -0.000003, -0.000001, 0.000000, 0.000001, 0.0000002, -0.0000010},
    {3, 0, -1, 0.000005, -0.000003, 0.000000, 0.000000, 0.0000019, 0.0000035},
    {3, 0, 0, 0.000000, 0.000000, 0.000001, 0.000000, 0.0000010, 0.0000003},
};

// Ecliptic of J2000 (longitude, latitude in radians, distance) to equatorial.
void eclipticToEquatorial(double lon, double lat, double r, double p[3]) {
    // The tilt is a turn about the x axis, which points at the equinox and so lies in both planes:
    // x passes through unchanged.
    const double x = r * std::cos(lat) * std::cos(lon);
    const double y = r * std::cos(lat) * std::sin(lon);
    const double z = r * std::sin(lat);
    const double ce = std::cos(obliquityJ2000);
    const double se = std::sin(obliquityJ2000);
    p[0] = x;
    p[1] = y * ce - z * se;
    p[2] = y * se + z * ce;
}

void fromSeries(double t, double p[3]) {
    const double J = (34.35 + 3034.9057 * t) * degrees;
    const double S = (50.08 + 1222.1138 * t) * degrees;
    const double P = (238.96 + 144.96 * t) * degrees;
    // The sums start from the series' own constants, in degrees and au. 238.958116 is not the
    // rounder 238.96 used in P, and the two must stay separate.
    double lon = 238.958116 + 144.96 * t;
    double lat = -3.908239;
    double r = 40.7241346;
    for (const SeriesTerm& term : series) {
        // At t = 0 the row {1, 0, -1} has the angle 34.35 - 238.96 = -204.61 degrees, with sine
        // 0.416 and cosine -0.909, and adds 0.0022 degrees to the longitude.
        const double a = term.j * J + term.s * S + term.p * P;
        const double sa = std::sin(a);
        const double ca = std::cos(a);
        lon += term.lonSin * sa + term.lonCos * ca;
        lat += term.latSin * sa + term.latCos * ca;
        r += term.radiusSin * sa + term.radiusCos * ca;
    }
    // The sums stay in degrees, like their coefficients, until this point.
    eclipticToEquatorial(lon * degrees, lat * degrees, r, p);
}

// Standish's elements for Pluto, each a value at J2000 and a rate per century.
struct Element {
    double atEpoch, perCentury;
    double at(double t) const { return atEpoch + perCentury * t; }
};
constexpr Element semiMajorAxis{39.48686035, 0.00449751};  // au
constexpr Element eccentricity{0.24885238, 0.00006016};
constexpr Element inclination{17.14104260, 0.00000501};     // degrees
constexpr Element meanLongitude{238.96535011, 145.18042903};
constexpr Element perihelionLongitude{224.09702598, -0.00968827};
constexpr Element nodeLongitude{110.30167986, -0.00809981};
// Added to the mean longitude in fromElements: ten centuries from J2000, either way, it takes off
// 1.26 degrees.
constexpr double anomalyQuadratic = -0.01262724;  // degrees per century squared, table 2b
constexpr int keplerIterations = 30;

void fromElements(double t, double p[3]) {
    const double a = semiMajorAxis.at(t);
    const double e = eccentricity.at(t);
    const double i = inclination.at(t) * degrees;
    const double node = nodeLongitude.at(t) * degrees;
    const double perihelion = perihelionLongitude.at(t) * degrees;
    const double argument = perihelion - node;
    // The mean anomaly, 14.868 degrees at J2000. std::remainder folds it into -pi..pi, so Newton's
    // method starts near the root however many revolutions have passed.
    const double anomaly = std::remainder((meanLongitude.at(t) + anomalyQuadratic * t * t) * degrees - perihelion,
                                          units::twoPi);
    // Kepler's equation by Newton's method; a fixed number of steps bounds the
    // work for any input.
    double E = anomaly + e * std::sin(anomaly);
    for (int step = 0; step < keplerIterations; ++step) {
        // Newton's step for E - e*sin(E) = anomaly. With e near 0.249 the divisor stays above
        // 0.75, so it cannot vanish.
        const double dE = (anomaly - (E - e * std::sin(E))) / (1.0 - e * std::cos(E));
        E += dE;
        if (std::fabs(dE) < 1e-14) break;
    }
    // Position in the orbit's plane, with the Sun at the origin and x towards perihelion: at E = 0
    // the J2000 elements give xo = 39.487 * (1 - 0.24885) = 29.66 au and yo = 0.
    const double xo = a * (std::cos(E) - e);
    const double yo = a * std::sqrt(1.0 - e * e) * std::sin(E);
    const double cw = std::cos(argument), sw = std::sin(argument);
    const double cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(i), si = std::sin(i);
    // Turns by the argument of perihelion, then the inclination, then the node, to reach the J2000
    // ecliptic. z has no node factor because that last turn is about the z axis.
    const double x = (cw * cn - sw * sn * ci) * xo + (-sw * cn - cw * sn * ci) * yo;
    const double y = (cw * sn + sw * cn * ci) * xo + (-sw * sn + cw * cn * ci) * yo;
    const double z = (sw * si) * xo + (cw * si) * yo;
    // The same tilt as in eclipticToEquatorial, applied to coordinates that are already
    // rectangular.
    const double ce = std::cos(obliquityJ2000);
    const double se = std::sin(obliquityJ2000);
    p[0] = x;
    p[1] = y * ce - z * se;
    p[2] = y * se + z * ce;
}
}  // namespace

void plutoHeliocentric(double tt1, double tt2, double p[3]) {
    // The large parts cancel before tt2 is added, which keeps the fine fraction a caller puts
    // there, such as a light time.
    const double t = ((tt1 - j2000) + tt2) / daysPerCentury;
    // The rounded sum is enough to choose a branch. A NaN fails the range test, goes to
    // fromElements and comes out as NaN in p.
    const double jd = tt1 + tt2;
    if (jd >= seriesStart && jd < seriesEnd) {
        fromSeries(t, p);
    } else {
        fromElements(t, p);
    }
}
