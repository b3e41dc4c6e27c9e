#include "platform/modules/sdl/x11Connection.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr char lostMessage[] = "nocta: the connection to the display server was lost\n";

bool onX11(SDL_Window* window, SDL_SysWMinfo& info) {
    if (window == nullptr) return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
           info.info.x11.display != nullptr;
}

// The window on the server, for telling its loss from other errors.
Window shownWindow = 0;

// Xlib's default for an error that nothing expected is a report of several lines
// and the end of the program; SDL puts its own handler in place around the
// requests it expects to fail. The window gone under the program (destroyed by
// another client) is said as such; either way the run ends as for a lost
// connection.
int onRequestFailed(Display*, XErrorEvent* error) {
    char line[160];
    const bool windowGone = (error->error_code == BadWindow || error->error_code == BadDrawable) &&
                            error->resourceid == shownWindow;
    const int length =
        windowGone ? std::snprintf(line, sizeof line, "nocta: the map window was destroyed by another program\n")
                   : std::snprintf(line, sizeof line,
                                   "nocta: the display server refused a request of the window (X error %d, request %d)\n",
                                   static_cast<int>(error->error_code), static_cast<int>(error->request_code));
    if (length > 0) {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, line, static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length) : sizeof line - 1);
    }
    std::quick_exit(1);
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
    if (!onX11(window, info)) return;
    shownWindow = info.info.x11.window;  // each map has a window of its own
    if (done) return;
    done = true;
    XSetIOErrorHandler(onConnectionLost);
    XSetErrorHandler(onRequestFailed);
}

void setX11WindowName(SDL_Window* window, const char* utf8Title) {
    SDL_SysWMinfo info;
    if (utf8Title == nullptr || !onX11(window, info)) return;
    char* list[] = {const_cast<char*>(utf8Title)};
    XTextProperty name{};
    if (Xutf8TextListToTextProperty(info.info.x11.display, list, 1, XStdICCTextStyle, &name) < Success) return;
    XSetWMName(info.info.x11.display, info.info.x11.window, &name);
    if (name.value != nullptr) XFree(name.value);
    XFlush(info.info.x11.display);
}
