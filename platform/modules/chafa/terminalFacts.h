#pragma once
// What the terminal on standard output is and can show: its size, the
// character set its locale names, and the best way it shows a picture, from
// libchafa's terminal database.

#include <chafa.h>

#include "platform/modules/chafa/pictureLayout.h"

namespace picture {

// The character set of the locale the environment names (LC_ALL, LC_CTYPE,
// LANG) is UTF-8. The program itself keeps the C locale, so the environment is
// asked directly; a locale that is named but not installed counts by its name.
bool environmentIsUtf8();

// The terminal's size in cells and, where it says, in pixels; zeros when it
// does not answer.
TerminalSize terminalSize();

// How a picture is drawn: the pixel mode and the colours.
struct PictureMode {
    ChafaPixelMode pixels = CHAFA_PIXEL_MODE_SYMBOLS;
    ChafaCanvasMode colours = CHAFA_CANVAS_MODE_FGBG;
};

// The best way the terminal described by info shows a picture: kitty, iTerm2
// or sixel images where it has them, else symbols, in the most colours it has.
PictureMode bestMode(const ChafaTermInfo* info);

}  // namespace picture
