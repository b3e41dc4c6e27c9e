#pragma once
// When a quantity that changes smoothly with time passes zero: found from
// samples at equal steps, then refined on the quantity itself. Fixed-size
// tables throughout; nothing is allocated.

#include <array>

#include "observer/PositionAt.h"

// A quantity sampled at equal steps over an interval of time.
struct Samples {
    static constexpr int most = 65;
    double from = 0.0;  // days since 1980 January 0.0
    double step = 0.0;  // days
    int count = 0;
    std::array<double, most> values{};

    double timeOf(int i) const { return from + step * i; }
};

// Sample times over [from, to] at most maxStepDays apart, both ends included:
// from, step and count set, the values left for the caller. An interval too
// long for the table is sampled more sparsely; one that is empty, reversed or
// not finite gets no samples.
Samples sampleTimes(double from, double to, double maxStepDays);

// One passage through zero: rising from below zero to zero or above, or the reverse.
struct Crossing {
    double dayCount = 0.0;
    bool rising = false;
};

struct Crossings {
    static constexpr int most = 8;
    std::array<Crossing, most> at{};
    int count = 0;
};

// Every passage of f through zero within the samples' interval, in time order
// (the first Crossings::most of them): between two samples on either side of
// zero, and two between samples on one side where the parabola through three
// samples turns to within grazeMargin of zero and f at its turning point lies
// on the other side. Each within toleranceDays of where f passes zero; f must
// give the sampled values at the sample times.
Crossings zeroCrossings(const Samples& samples, ValueAt f, double grazeMargin, double toleranceDays);

// The instant in [a, b] where f passes zero, given fa = f(a) and fb = f(b) on
// either side of it (zero counts as above), to within toleranceDays, by the
// Illinois form of false position with at most a fixed number of steps.
double refinedZero(ValueAt f, double a, double fa, double b, double fb, double toleranceDays);
