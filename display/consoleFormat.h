#pragma once
// Number formatting shared by every console, and the one case rule for keys
// and answers.

class Console;

// Decimal, right-aligned in a field of at least width characters.
void writeInteger(Console& console, long long value, int width);
// Fixed-point with exactly decimals digits (no point for 0), right-aligned in
// at least width characters.
void writeReal(Console& console, double value, int width, int decimals);
// Letters a..z become A..Z; every other character is returned unchanged.
int upperCase(int c);
