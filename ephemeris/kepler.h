#pragma once
// Kepler's equation E - e sin E = m, shared by the Sun and the planets.

// Given the mean anomaly M in degrees, in [0, 360), and the eccentricity e,
// 0 < e < 1: the eccentric anomaly in radians, in [0, 2pi). Not-a-number in
// gives not-a-number out.
double solveKepler(double M, double e);

// The number of Newton steps solveKepler(M, e) takes; for checking that the
// step cap lies far above what any valid argument needs.
int solveKeplerStepCount(double M, double e);

// Newton steps after which solveKepler gives up. Valid arguments need a few.
constexpr int keplerStepCap = 1000;
