#pragma once
// The colour classes as bands of ten times the colour index, truncated toward
// zero: the oracle that the tests and the catalogue fuzzer hold the loader to.

#include <cstdint>

inline int16_t colourClassOfTenfold(long long t) {
    if (t >= -20 && t <= -2) return 1;
    if (t >= -1 && t <= 2) return 2;
    if (t >= 3 && t <= 5) return 3;
    if (t >= 6 && t <= 10) return 4;
    if (t >= 11 && t <= 14) return 5;
    return 6;
}
