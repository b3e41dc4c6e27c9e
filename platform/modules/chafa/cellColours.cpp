#include "platform/modules/chafa/cellColours.h"

#include <cstdio>

#include "platform/modules/chafa/labelCells.h"

namespace picture {

const char* blackBackground(ChafaCanvasMode colours) {
    switch (colours) {
    case CHAFA_CANVAS_MODE_TRUECOLOR: return "\x1b[48;2;0;0;0m";
    case CHAFA_CANVAS_MODE_INDEXED_256: return "\x1b[48;5;16m";
    case CHAFA_CANVAS_MODE_INDEXED_16:
    case CHAFA_CANVAS_MODE_INDEXED_8: return "\x1b[40m";
    default: return nullptr;
    }
}

std::string labelColour(Rgb rgb, ChafaCanvasMode colours) {
    char colour[48] = "";
    switch (colours) {
    case CHAFA_CANVAS_MODE_TRUECOLOR:
        std::snprintf(colour, sizeof colour, "\x1b[38;2;%d;%d;%dm\x1b[48;2;0;0;0m", rgb.red, rgb.green, rgb.blue);
        break;
    case CHAFA_CANVAS_MODE_INDEXED_256:
        std::snprintf(colour, sizeof colour, "\x1b[38;5;%dm\x1b[48;5;16m", cubeIndex(rgb));
        break;
    case CHAFA_CANVAS_MODE_INDEXED_16:
    case CHAFA_CANVAS_MODE_INDEXED_8: {
        const int index = basicIndex(rgb, colours == CHAFA_CANVAS_MODE_INDEXED_16 ? 16 : 8);
        std::snprintf(colour, sizeof colour, "\x1b[%dm\x1b[40m", index < 8 ? 30 + index : 90 + index - 8);
        break;
    }
    default: break;
    }
    return colour;
}

}  // namespace picture
