// nocta-legend: writes the legend of the map's symbols as a PNG, one pixel per
// screen pixel, for the README (docs/legend.png).
//
//   build/tools/legend/nocta-legend docs legend.png

#include <cstdio>
#include <memory>
#include <string>

#include "display/Screen.h"
#include "driver/legend.h"
#include "platform/pngEncoder.h"
#include "platform/safeFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: nocta-legend FOLDER NAME.png\n", stderr);
        return 2;
    }
    auto display = std::make_unique<Display>();
    drawLegend(*display);
    PngEncoder encoder;
    const std::size_t size = encoder.encode(display->screen);
    std::string error = "out of memory";
    if (size == 0 || !replaceFile(argv[1], argv[2], encoder.data(), size, error)) {
        std::fprintf(stderr, "nocta-legend: %s/%s: %s\n", argv[1], argv[2], error.c_str());
        return 1;
    }
    return 0;
}
