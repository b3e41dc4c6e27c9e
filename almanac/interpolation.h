#pragma once
// Reading a table of samples taken at equal steps between the samples.

#include <cmath>

// The polynomial through the 2 * pointsEachSide samples around x (in steps
// from sample 0), the run kept inside the table of count samples, where
// sample(i) gives sample i; NaN for x outside [0, count - 1] or a table
// shorter than the run.
template <int pointsEachSide, class Sample>
double interpolatedAt(double x, int count, const Sample& sample) {
    constexpr int points = 2 * pointsEachSide;
    if (count < points || !(x >= 0.0 && x <= count - 1)) return std::nan("");
    int first = static_cast<int>(std::floor(x)) - (pointsEachSide - 1);
    if (first < 0) first = 0;
    if (first > count - points) first = count - points;
    double sum = 0.0;
    for (int j = 0; j < points; ++j) {
        double weight = 1.0;
        for (int k = 0; k < points; ++k)
            if (k != j) weight *= (x - (first + k)) / static_cast<double>(j - k);
        sum += weight * sample(first + j);
    }
    return sum;
}
