#include "display/consoleFormat.h"

#include <cmath>
#include <cstdio>

#include "display/Console.h"

void writeInteger(Console& console, long long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*lld", width < 0 ? 0 : (width > 20 ? 20 : width), value);
    console.writeText(text);
}

void writeReal(Console& console, double value, int width, int decimals) {
    if (width < 0) width = 0;
    if (width > 40) width = 40;
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    // A finite double needs at most 309 integer digits plus sign, point and decimals.
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    console.writeText(text);
}

int upperCase(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }
