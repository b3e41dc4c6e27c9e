#pragma once
// The screen drawn by libchafa: the symbols a picture may use, and the
// picture of a screen for a layout, as the bytes the terminal is sent.

#include <chafa.h>

#include <cstdint>
#include <vector>

#include "display/Screen.h"
#include "platform/modules/chafa/pictureLayout.h"
#include "platform/modules/chafa/terminalFacts.h"

namespace picture {

// A new symbol map for a terminal of this character set (the caller unrefs it).
ChafaSymbolMap* pictureSymbols(bool utf8);

// libchafa readies its symbols for matching the first time they are used,
// which takes some milliseconds: this does it on a one-cell canvas, so that
// it happens at start-up rather than between the last answer and the map.
void prepareSymbols(ChafaSymbolMap* symbols, ChafaCanvasMode colours);

// The screen as libchafa prints it for layout in mode (pixels a scratch
// buffer kept between calls); nullptr when libchafa has no canvas for it.
// The caller frees the string.
GString* renderPicture(const Screen& screen, const PictureLayout& layout, const PictureMode& mode,
                       ChafaSymbolMap* symbols, ChafaTermInfo* info, std::vector<uint8_t>& pixels);

}  // namespace picture
