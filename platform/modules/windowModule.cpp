#include "platform/modules/windowModule.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "display/Screen.h"
#include "platform/console/messages.h"
#include "platform/modules/moduleLoader.h"
#include "platform/modules/sdl/sdlEntry.h"
#include "platform/console/terminal.h"

namespace {
// Opened once and never closed: the objects it makes run its code.
void* sdlModule() {
    static void* const module = openModule(sdlModuleFile);
    return module;
}

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// A display server that takes the connection and never answers (stopped, or
// hung) would hold the start inside the X library for ever. The library
// cannot be left half way through its set-up, so the program gives up.
constexpr unsigned displayAnswerSeconds = 5;
char silentFatal[128] = {};
std::size_t silentFatalLength = 0;
char silentMessage[256] = {};
std::size_t silentMessageLength = 0;
int silentMessageFd = -1;  // standard error as it was before the window system quietened it

// The same pair of lines as for any other window that cannot be opened: the
// console's fatal message, then why and what will do instead.
void onDisplaySilent(int) {
    [[maybe_unused]] const ssize_t fatal = ::write(STDOUT_FILENO, silentFatal, silentFatalLength);
    [[maybe_unused]] const ssize_t written = ::write(silentMessageFd, silentMessage, silentMessageLength);
    terminal::restore();
    _exit(1);
}

// Ends the program with those lines when the window system has not started
// within displayAnswerSeconds of its making.
class DisplayWatchdog {
public:
    DisplayWatchdog() {
        std::string server = named("WAYLAND_DISPLAY") ? std::string("WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY")
                                                     : std::string("DISPLAY=") + (named("DISPLAY") ? std::getenv("DISPLAY") : "");
        const std::string instead = "; --display=terminal or --display=none will do\n";
        std::string line = "nocta: no window: the display server (" + escapeControls(server) + ") did not answer within " +
                           std::to_string(displayAnswerSeconds) + " seconds" + instead;
        if (line.size() >= sizeof silentMessage) line = "nocta: no window: the display server did not answer" + instead;
        line.copy(silentMessage, line.size());
        silentMessageLength = line.size();
        const std::string fatal = std::string(graphicsAbsentMessage) + "\n";
        static_assert(sizeof graphicsAbsentMessage + 1 <= sizeof silentFatal);
        fatal.copy(silentFatal, fatal.size());
        silentFatalLength = fatal.size();
        silentMessageFd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        struct sigaction action {};
        action.sa_handler = onDisplaySilent;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &previous_);
        alarm(displayAnswerSeconds);
    }
    ~DisplayWatchdog() {
        alarm(0);
        sigaction(SIGALRM, &previous_, nullptr);
        if (silentMessageFd >= 0) ::close(silentMessageFd);
        silentMessageFd = -1;
    }
    DisplayWatchdog(const DisplayWatchdog&) = delete;
    DisplayWatchdog& operator=(const DisplayWatchdog&) = delete;

private:
    struct sigaction previous_ {};
};

Presenter* openWindowWatched(OpenWindowFunction open) {
    DisplayWatchdog watchdog;
    return open();
}
}  // namespace

bool displayServerNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

std::unique_ptr<Presenter> openWindowPresenter(std::string* whyNot) {
    std::string reason;
    // Without a display named there is no server to reach, and no need to load SDL.
    if (!displayServerNamed()) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else if (const auto open = reinterpret_cast<OpenWindowFunction>(moduleSymbol(sdlModule(), openWindowEntry));
               open == nullptr) {
        reason = std::string("its module ") + sdlModuleFile + " cannot be loaded";
    } else if (Presenter* window = openWindowWatched(open)) {
        return std::unique_ptr<Presenter>(window);
    } else {
        reason = "no window can be opened on";
        if (named("WAYLAND_DISPLAY")) reason += std::string(" WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY");
        if (named("WAYLAND_DISPLAY") && named("DISPLAY")) reason += " or";
        if (named("DISPLAY")) reason += std::string(" DISPLAY=") + std::getenv("DISPLAY");
    }
    if (whyNot != nullptr) *whyNot = reason;
    return nullptr;
}

std::unique_ptr<Sound> chooseSound(bool enabled) {
    if (enabled) {
        const auto open = reinterpret_cast<OpenSoundFunction>(moduleSymbol(sdlModule(), openSoundEntry));
        if (open != nullptr) {
            if (Sound* sound = open()) return std::unique_ptr<Sound>(sound);
        }
    }
    return std::make_unique<SilentSound>();
}
