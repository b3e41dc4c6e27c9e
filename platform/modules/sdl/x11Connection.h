#pragma once
// The X connection under SDL's window, where the window system is X11: its
// descriptor, for a key wait to block on, and the program's own end when it
// is lost. Apart from the window's code so that Xlib's macros stay here.

#include <SDL.h>

// The descriptor of the connection the window is on; -1 when the window is not
// on X11.
int x11ConnectionDescriptor(SDL_Window* window);

// From now on a lost connection, or a request of the window that the server
// refuses (the window destroyed by another client), ends the program with one
// line of its own on standard error and exit status 1, instead of Xlib's
// report; the terminal is restored on the way out (through at_quick_exit).
// Called for each window, to know which one is shown.
void endQuietlyWhenX11ConnectionIsLost(SDL_Window* window);

// SDL gives the title to X as UTF-8 in WM_NAME too, where the property's type
// says Latin-1, so that tools reading WM_NAME (not _NET_WM_NAME) show "Â°" for
// "°". This sets WM_NAME again in the form the X library makes of UTF-8 for it
// (Latin-1 text, or compound text beyond Latin-1). Nothing when not on X11.
void setX11WindowName(SDL_Window* window, const char* utf8Title);
