// nocta-legend: writes the legend of the map's symbols as a PNG for the README
// (docs/legend.png), with square pixels as a saved map of --save-scale=1 has
// them, so that it looks right on a web page.
//
//   build/tools/legend/nocta-legend docs legend.png

#include <cstdio>
#include <memory>
#include <string>

#include "display/Screen.h"
#include "display/picture.h"
#include "map/legend.h"
#include "platform/files/pngEncoder.h"
#include "platform/files/safeFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: nocta-legend FOLDER NAME.png\n", stderr);
        return 2;
    }
    auto display = std::make_unique<Display>();
    drawLegend(*display);
    PictureForm form;
    form.scale = 1;
    HeapBytes file;
    std::string error = "out of memory";
    if (!encodePicture(makePicture(display->screen, form), file) ||
        !replaceFile(argv[1], argv[2], file.data(), file.size(), error)) {
        std::fprintf(stderr, "nocta-legend: %s/%s: %s\n", argv[1], argv[2], error.c_str());
        return 1;
    }
    return 0;
}
