// nocta-make-icon: draws NOCTA's icon with the program's own drawing code (the
// Moon's symbol among star dots inside the map's frame line, in the map's
// palette) and writes it into a hicolor icon tree:
//   OUT/hicolor/NxN/apps/nocta.png for each size, and
//   OUT/hicolor/scalable/apps/nocta.svg.
// Each screen pixel becomes a square block, so every size stays crisp. The
// sizes are a desktop's, or those given (the web page's, for its manifest).
//
//   nocta-make-icon OUT [SIZE...]
#include <png.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "display/Screen.h"
#include "display/bodyGlyphs.h"
#include "driver/plotPass.h"

namespace {
// The icon is a square of screen pixels cut from this corner of the screen.
constexpr int cellCount = 16;
constexpr int16_t cropX = 200;
constexpr int16_t cropY = 100;
constexpr int frameColour = 11;  // the map's frame line
constexpr int16_t firstQuarterAge = 9;  // the Moon half lit, waxing
// The sizes a desktop looks for; each a whole multiple of the cell count.
constexpr int pngSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int largestSize = 4096;  // pixels across

struct StarDot {
    int16_t x;
    int16_t y;
    double magnitude;
    int16_t colourClass;
};

// A bright blue-white star, an orange one, and fainter ones of other classes.
constexpr StarDot stars[] = {
    {4, 11, 0.0, 2}, {11, 11, 1.8, 5}, {3, 4, 3.5, 1}, {12, 8, 2.6, 4}, {7, 14, 4.5, 6}, {6, 7, 4.5, 3},
};

using Cells = std::vector<Rgb>;  // row by row, cellCount x cellCount

Cells drawIcon() {
    auto display = std::make_unique<Display>();
    enterGraphics(*display);
    setMapColours(*display);
    setDrawColour(*display, frameColour);
    for (int16_t i = 0; i < cellCount; ++i) {
        const auto far = static_cast<int16_t>(cellCount - 1);
        plotPixel(*display, static_cast<int16_t>(cropX + i), cropY);
        plotPixel(*display, static_cast<int16_t>(cropX + i), static_cast<int16_t>(cropY + far));
        plotPixel(*display, cropX, static_cast<int16_t>(cropY + i));
        plotPixel(*display, static_cast<int16_t>(cropX + far), static_cast<int16_t>(cropY + i));
    }
    drawMoonGlyph(*display, cropX + 10, cropY + 4, firstQuarterAge);
    for (const StarDot& star : stars)
        drawStar(*display, static_cast<int16_t>(cropX + star.x), static_cast<int16_t>(cropY + star.y), star.magnitude,
                 star.colourClass);

    Cells cells;
    for (int y = 0; y < cellCount; ++y)
        for (int x = 0; x < cellCount; ++x) cells.push_back(pixelRgb(display->screen, cropX + x, cropY + y));
    return cells;
}

bool writePng(const std::filesystem::path& path, const Cells& cells, int size) {
    const int block = size / cellCount;
    std::vector<png_byte> rgb(static_cast<size_t>(size) * static_cast<size_t>(size) * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgb c = cells[static_cast<size_t>((y / block) * cellCount + x / block)];
            png_byte* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 3];
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    if (!written) std::fprintf(stderr, "nocta-make-icon: %s: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return written;
}

std::string hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

// One rectangle per run of equal cells in a row.
bool writeSvg(const std::filesystem::path& path, const Cells& cells) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << cellCount << "\" height=\"" << cellCount
        << "\" viewBox=\"0 0 " << cellCount << ' ' << cellCount << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < cellCount; ++y) {
        for (int x = 0; x < cellCount;) {
            const Rgb c = cells[static_cast<size_t>(y * cellCount + x)];
            int run = 1;
            while (x + run < cellCount && cells[static_cast<size_t>(y * cellCount + x + run)] == c) ++run;
            out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << run << "\" height=\"1\" fill=\"" << hex(c)
                << "\"/>\n";
            x += run;
        }
    }
    out << "</svg>\n";
    out.close();
    if (!out) std::fprintf(stderr, "nocta-make-icon: %s: cannot write\n", path.c_str());
    return static_cast<bool>(out);
}

bool makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) std::fprintf(stderr, "nocta-make-icon: %s: %s\n", folder.c_str(), error.message().c_str());
    return !error;
}

// A size given on the command line: a whole multiple of the cell count up to
// largestSize, else 0.
int givenSize(const char* text) {
    int size = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, size);
    if (error != std::errc() || at != end || size <= 0 || size > largestSize || size % cellCount != 0) return 0;
    return size;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("Usage: nocta-make-icon OUT [SIZE...]\n", stderr);
        return 2;
    }
    std::vector<int> sizes(std::begin(pngSizes), std::end(pngSizes));
    if (argc > 2) sizes.clear();
    for (int i = 2; i < argc; ++i) {
        const int size = givenSize(argv[i]);
        if (size == 0) {
            std::fprintf(stderr, "nocta-make-icon: a size is a multiple of %d up to %d, not '%s'\n", cellCount,
                         largestSize, argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    const std::filesystem::path hicolor = std::filesystem::path(argv[1]) / "hicolor";
    const Cells cells = drawIcon();
    for (const int size : sizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = hicolor / name / "apps";
        if (!makeFolder(folder) || !writePng(folder / "nocta.png", cells, size)) return 1;
    }
    const std::filesystem::path scalable = hicolor / "scalable" / "apps";
    if (!makeFolder(scalable) || !writeSvg(scalable / "nocta.svg", cells)) return 1;
    return 0;
}
