#pragma once
// The text of the row the picture leaves free, as the terminal can show it.
// No OS or library calls, so that the tests can use it directly.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/modules/chafa/asciiText.h"

namespace picture {

// text in the terminal's character set (folded to ASCII unless utf8), at
// most capacity - 1 bytes, cut to columns - 1 characters: the last cell stays
// empty, so that writing the row never scrolls the screen.
inline std::string lastRowText(std::string_view text, bool utf8, int columns, std::size_t capacity) {
    std::string row = utf8 ? std::string(text) : asciiText(text);
    if (capacity > 0 && row.size() > capacity - 1) row.resize(capacity - 1);
    // Columns counted as characters: the bytes that continue one take none.
    std::size_t length = 0;
    int shown = 0;
    for (; length < row.size(); ++length) {
        const bool continues = (static_cast<unsigned char>(row[length]) & 0xC0) == 0x80;
        if (!continues && shown == columns - 1) break;
        if (!continues) ++shown;
    }
    row.resize(length);
    return row;
}

}  // namespace picture
