#pragma once
// The part of a straight segment inside an upright box, by Liang and Barsky's
// clipping: the one loop that the map's lines, its deep-sky outlines and the
// labels' leaders all clip with. Callers place the ends themselves, so each
// keeps its own rounding.

#include <algorithm>

// An upright box in screen units, edges included.
struct ClipBox {
    double left, top, right, bottom;
};

// Given a segment from (x, y) moving (dx, dy) over t in 0..1, narrows low..high
// (start them at 0 and 1) to the ts inside the box; false when none is.
inline bool clipSpan(double x, double y, double dx, double dy, const ClipBox& box, double& low, double& high) {
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x - box.left, box.right - x, y - box.top, box.bottom - y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) low = std::max(low, r);
        else high = std::min(high, r);
        if (low > high) return false;
    }
    return true;
}
