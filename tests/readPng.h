#pragma once
// A reader of PNG files, for checking the maps that the program saves.

#include <cstdint>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "platform/files/pngEncoder.h"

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
