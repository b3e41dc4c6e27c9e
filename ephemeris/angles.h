#pragma once
// Tangent, inverse sine, inverse cosine and the direction of a point, all in
// radians, built from sine, cosine and square root only.

// sin x / cos x.
double tanOf(double x);

// The angle in [-pi/2, pi/2] whose sine is x, by Newton's method on the sine;
// 0 when x lies outside [-1, 1], not-a-number for not-a-number.
double arcSin(double x);

// pi/2 - arcSin(x), in [0, pi]; pi/2 when x lies outside [-1, 1].
double arcCos(double x);

// The direction of the point (x, y) in [0, 2pi): x the cosine-like, y the
// sine-like component, in any common scale. Exactly 0, pi/2, pi, 3pi/2 on the
// axes; 0 for the point (0, 0), which has no direction.
double polarAngle(double x, double y);

// The number of Newton steps arcSin(x) takes; for checking that the step cap
// lies far above what any argument needs.
int arcSinStepCount(double x);

// Newton steps after which arcSin gives up. Valid arguments need a handful.
constexpr int arcSinStepCap = 1000;
