#include "platform/sdl/x11Connection.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdlib>

namespace {
constexpr char lostMessage[] = "nocta: the connection to the display server was lost\n";

bool onX11(SDL_Window* window, SDL_SysWMinfo& info) {
    if (window == nullptr) return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
           info.info.x11.display != nullptr;
}

// Xlib ends the program when this returns, so it does not. Static objects are
// not destroyed (they may still be in use by SDL's threads, or need the
// server): quick_exit runs only what was registered to give the terminal back.
int onConnectionLost(Display*) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, lostMessage, sizeof lostMessage - 1);
    std::quick_exit(1);
}
}  // namespace

int x11ConnectionDescriptor(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return -1;
    return ConnectionNumber(info.info.x11.display);
}

void endQuietlyWhenX11ConnectionIsLost(SDL_Window* window) {
    static bool done = false;
    SDL_SysWMinfo info;
    if (done || !onX11(window, info)) return;
    done = true;
    XSetIOErrorHandler(onConnectionLost);
}
