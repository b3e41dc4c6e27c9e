#pragma once
// What the whole-run harnesses share: the monotonic clock and the percentile
// of a set of samples.

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

// Nanoseconds on the monotonic clock.
inline long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The sample at that fraction (0 to 1) of the sorted values, nearest rank;
// values must not be empty.
inline long long percentile(std::vector<long long> values, double fraction) {
    std::sort(values.begin(), values.end());
    const std::size_t at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}
