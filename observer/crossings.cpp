#include "observer/crossings.h"

#include <cmath>

namespace {
// False position converges in a handful of steps on these smooth quantities;
// the cap only bounds the work for a quantity that misbehaves.
constexpr int mostRefiningSteps = 60;

bool below(double value) { return value < 0.0; }

void add(Crossings& found, double dayCount, bool rising) {
    if (found.count < Crossings::most) found.at[static_cast<std::size_t>(found.count++)] = {dayCount, rising};
}
}  // namespace

Samples sampleTimes(double from, double to, double maxStepDays) {
    Samples s;
    const double length = to - from;
    if (!std::isfinite(length) || !(length > 0.0) || !(maxStepDays > 0.0)) return s;
    const double steps = std::ceil(length / maxStepDays);
    const int intervals = steps < 1.0 ? 1 : steps < Samples::most - 1 ? static_cast<int>(steps) : Samples::most - 1;
    s.from = from;
    s.step = length / intervals;
    s.count = intervals + 1;
    return s;
}

double refinedZero(ValueAt f, double a, double fa, double b, double fb, double toleranceDays) {
    double c = a;
    int lastMoved = 0;  // which end moved last: -1 for a, +1 for b
    for (int step = 0; step < mostRefiningSteps; ++step) {
        const double previous = c;
        c = (a * fb - b * fa) / (fb - fa);
        if (!(c > a && c < b)) c = a + (b - a) / 2.0;
        if (step > 0 && std::fabs(c - previous) < toleranceDays) break;
        if (b - a < toleranceDays) break;
        const double fc = f(c);
        if (std::isnan(fc)) break;
        if (below(fc) == below(fa)) {
            a = c;
            fa = fc;
            if (lastMoved == -1) fb = fb / 2.0;
            lastMoved = -1;
        } else {
            b = c;
            fb = fc;
            if (lastMoved == 1) fa = fa / 2.0;
            lastMoved = 1;
        }
    }
    return c;
}

Crossings zeroCrossings(const Samples& samples, ValueAt f, double grazeMargin, double toleranceDays) {
    Crossings found;
    for (int j = 0; j + 1 < samples.count; ++j) {
        const double a = samples.timeOf(j), b = samples.timeOf(j + 1);
        const double fa = samples.values[static_cast<std::size_t>(j)];
        const double fb = samples.values[static_cast<std::size_t>(j + 1)];
        if (std::isnan(fa) || std::isnan(fb)) continue;
        if (below(fa) != below(fb)) {
            add(found, refinedZero(f, a, fa, b, fb, toleranceDays), below(fa));
            continue;
        }
        if (samples.count < 3) continue;
        // The parabola through three samples, x in steps from the middle one.
        const int middle = j >= 1 ? j : 1;
        const double y0 = samples.values[static_cast<std::size_t>(middle - 1)];
        const double y1 = samples.values[static_cast<std::size_t>(middle)];
        const double y2 = samples.values[static_cast<std::size_t>(middle + 1)];
        const double curvature = (y2 + y0 - 2.0 * y1) / 2.0;
        const double slope = (y2 - y0) / 2.0;
        if (!(curvature != 0.0) || (curvature > 0.0) == below(fa)) continue;  // turning away from zero
        const double x = -slope / (2.0 * curvature);
        const double t = samples.timeOf(middle) + x * samples.step;
        if (!(t > a && t < b)) continue;
        const double turning = y1 - slope * slope / (4.0 * curvature);
        if (below(turning) == below(fa) && !(std::fabs(turning) < grazeMargin)) continue;
        const double ft = f(t);
        if (std::isnan(ft) || below(ft) == below(fa)) continue;
        add(found, refinedZero(f, a, fa, t, ft, toleranceDays), below(fa));
        add(found, refinedZero(f, t, ft, b, fb, toleranceDays), below(ft));
    }
    return found;
}
