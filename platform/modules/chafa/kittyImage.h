#pragma once
// A picture for kitty's graphics protocol, sent compressed: the pooled colour
// numbers as a PNG with the screen's 16 colours as its palette, in base64,
// cut into kitty's chunked commands and placed over a block of cells.

#include <cstdint>
#include <string>
#include <vector>

#include "display/Screen.h"
#include "display/colourValue.h"

namespace picture {

class KittyImage {
public:
    // Appends to out the commands that show numbers (width x height colour
    // numbers, one byte each, row by row, in palette's colours) over columns x
    // rows cells from the cursor. False, with nothing appended, when it cannot
    // be encoded.
    bool append(std::string& out, const uint8_t* numbers, int width, int height, const Rgb (&palette)[paletteSize],
                int columns, int rows);

private:
    std::vector<unsigned char> png_;  // kept from picture to picture
    std::string base64_;
};

}  // namespace picture
