#pragma once
// The screen's pixels as SDL shows them: the 640 x 350 picture in the
// displayed colours, scaled into the largest 4:3 rectangle of the window.

#include <SDL.h>

#include "display/Screen.h"

// The largest 4:3 rectangle centred in an area of width x height.
SDL_Rect letterbox(int width, int height);

// shown's pixels into picture, a 640 x 350 surface of 32-bit pixels, in the
// colours its palette displays; nothing when the surface cannot be locked.
void copyScreenTo(SDL_Surface* picture, const ShownScreen& shown);

// picture scaled without smoothing into the window's letterbox, the bars black.
void presentLetterboxed(SDL_Window* window, SDL_Surface* picture);

// The key number of an arrow key (keyArrowLeft ...), or 0 for any other key.
int arrowKey(SDL_Keycode sym);
