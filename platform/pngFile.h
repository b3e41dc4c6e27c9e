#pragma once
// The screen as a PNG file, and a reader of PNG files for checking them.

#include <cstdint>
#include <string>
#include <vector>

#include "display/Screen.h"

// Pixel proportions of the 640 x 350 screen on a 4:3 monitor, as the pHYs
// chunk's pixels per unit across and down: each pixel is 48/35 (about 1.37)
// times as tall as it is wide.
constexpr uint32_t pngPixelsPerUnitX = 48;
constexpr uint32_t pngPixelsPerUnitY = 35;

// Writes screen to path as a 640 x 350 PNG, one PNG pixel per screen pixel:
// the colour numbers as palette indices, the palette in the displayed colours.
// On failure returns false with a reason in error and leaves no file at path.
bool writeScreenPng(const std::string& path, const Screen& screen, std::string& error);

struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgb> pixels;  // row by row, top row first
    bool hasPhys = false;
    uint32_t physX = 0;  // pixels per unit across
    uint32_t physY = 0;  // pixels per unit down
    uint8_t physUnit = 0;  // 0: unit unknown, 1: metre
};

// Reads any PNG file into RGB pixels, with its pHYs chunk when present.
bool readPng(const std::string& path, PngImage& image, std::string& error);
