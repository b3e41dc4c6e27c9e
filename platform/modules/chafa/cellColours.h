#pragma once
// The colours of the terminal's cells that the picture writes itself: the
// black of an empty map, and the names of labels written as text.

#include <chafa.h>

#include <string>

#include "display/colourValue.h"

namespace picture {

// The sequence that makes a cell's background black in the terminal's
// colours; nullptr when the terminal has no colours to make sure of it.
const char* blackBackground(ChafaCanvasMode colours);

// The sequence for text in rgb (to the nearest colour the terminal has) on black;
// empty when the terminal has no colours.
std::string labelColour(Rgb rgb, ChafaCanvasMode colours);

}  // namespace picture
