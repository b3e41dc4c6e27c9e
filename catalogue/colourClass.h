#pragma once
// A star's colour class, 1 (light blue) to 6 (light red), from its B-V colour
// index.

#include <cstdint>

// The class of t, ten times colourIndex truncated toward zero. The product is
// taken exactly, so a typed 0.30 (stored a hair below 0.3) gives class 2.
int16_t colourClass(double colourIndex);
