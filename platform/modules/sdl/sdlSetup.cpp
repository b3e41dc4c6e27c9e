#include "platform/modules/sdl/sdlSetup.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
// The audio library SDL opens for ALSA; its messages bypass SDL's log.
constexpr char alsaLibrary[] = "libasound.so.2";

void dropLogMessage(void*, int, SDL_LogPriority, const char*) {}

extern "C" void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
using AlsaMessageHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaMessageHandler);

// ALSA prints its errors straight to the standard error stream unless it is given
// a handler. The library stays open so that the handler stays in force.
void quietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen(alsaLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    auto setHandler = reinterpret_cast<SetAlsaHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(dropAlsaMessage);
}

// Keys are read as single presses, with text input stopped: an input method
// would only cost the window's start. SDL offers no hint that keeps it from
// starting one, so the environment it reads says there is none to start:
// no input-method server for Xlib (XMODIFIERS), an empty Compose table for
// Xlib's own (parsing the locale's costs milliseconds of the first frame),
// and, where no session bus is named, an address of no known kind, which
// libdbus refuses at once instead of starting a session with dbus-launch for
// SDL's IBus and thread-priority support. Set before SDL starts any thread.
void startNoInputMethod() {
    setenv("XMODIFIERS", "@im=none", 1);
    setenv("XCOMPOSEFILE", "/dev/null", 1);
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

void prepareSdl() {
    static bool done = false;
    if (done) return;
    done = true;
    // Ctrl-C and the other signals belong to the console, not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A map waiting for a key must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_LogSetOutputFunction(dropLogMessage, nullptr);
    startNoInputMethod();
}
}  // namespace

QuietErrors::QuietErrors() {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
}

QuietErrors::~QuietErrors() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

bool startSdl(Uint32 flags) {
    prepareSdl();
    if ((flags & SDL_INIT_AUDIO) != 0) quietAlsa();
    QuietErrors quiet;
    return SDL_InitSubSystem(flags) == 0;
}

void stopSdl(Uint32 flags) {
    QuietErrors quiet;
    SDL_QuitSubSystem(flags);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}
