#include "platform/console/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/console/TerminalOwner.h"
#include "platform/console/messages.h"
#include "platform/writeAll.h"

namespace {
// Every signal whose default action ends the program (SIGPIPE is ignored from
// the start, SIGKILL cannot be caught): after any of them the terminal must not
// be left in key mode, in colour, or on a picture's screen. The real-time
// signals end it too and are added when the handlers are installed.
constexpr int endingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGABRT, SIGSEGV, SIGBUS,
                                 SIGFPE,  SIGILL,  SIGTRAP,   SIGSYS,  SIGUSR1, SIGUSR2, SIGALRM,
                                 SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT};

constexpr char resetSequence[] = "\x1b[0m\x1b[?25h";

// Read by the signal handlers, so plain data only.
struct SavedTerminal {
    volatile sig_atomic_t saved = 0;          // input is a terminal and original holds its mode
    volatile sig_atomic_t modeChanged = 0;    // its mode was changed
    volatile sig_atomic_t colourChanged = 0;  // the text colour was changed
    volatile sig_atomic_t handlersSet = 0;
    int fd = -1;
    int outputFd = -1;                      // set only when output is a terminal
    termios original{};
    termios current{};                      // the mode it is in now
    char colour[16] = {};                   // the colour sequence in force, if any
};
SavedTerminal savedTerminal;

// A picture module's own screen (alternate screen, hidden cursor), written on
// standard output, which the module draws on.
struct PictureScreen {
    const char* volatile leave = nullptr;  // null while no screen is up
    volatile std::size_t leaveLength = 0;
    const char* volatile enter = nullptr;
    volatile std::size_t enterLength = 0;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t lost = 0;
    volatile sig_atomic_t resizeWatched = 0;
    struct sigaction previousResize {};
};
PictureScreen pictureScreen;

// Bytes read while the terminal was asked something that were not its reply.
struct HeldInput {
    char bytes[256] = {};
    std::size_t length = 0;
    std::size_t next = 0;
};
HeldInput heldInput;

void holdInput(const char* bytes, std::size_t length) {
    if (heldInput.next == heldInput.length) heldInput.next = heldInput.length = 0;
    for (std::size_t i = 0; i < length && heldInput.length < sizeof heldInput.bytes; ++i) {
        heldInput.bytes[heldInput.length++] = bytes[i];
    }
}

int millisecondsLeft(const timespec& deadline) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long left = (deadline.tv_sec - now.tv_sec) * 1000LL + (deadline.tv_nsec - now.tv_nsec) / 1000000LL;
    return left < 0 ? 0 : static_cast<int>(left);
}

// The terminal's reply to query (see TerminalOwner::askTerminal), read on fd
// with echo and line editing off for the while.
std::size_t askTerminalOn(int fd, const char* query, std::size_t queryLength, const char* replyStart, char replyEnd,
                          char* reply, std::size_t capacity, int timeoutMs) {
    termios found{};
    if (isatty(fd) != 1 || tcgetattr(fd, &found) != 0) return 0;
    termios raw = found;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // A signal meanwhile gives the terminal back as it was found.
    if (savedTerminal.saved) savedTerminal.modeChanged = 1;
    if (tcsetattr(fd, TCSANOW, &raw) != 0) return 0;
    writeAll(STDOUT_FILENO, query, queryLength);
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    char seen[256];
    std::size_t length = 0;
    const std::size_t startLength = std::strlen(replyStart);
    std::size_t start = 0, end = 0;  // the reply is seen[start, end) once end > 0
    while (end == 0 && length < sizeof seen) {
        pollfd descriptor{fd, POLLIN, 0};
        const int ready = ::poll(&descriptor, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t got = ::read(fd, seen + length, sizeof seen - length);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
        for (start = 0; start + startLength <= length; ++start) {
            if (std::memcmp(seen + start, replyStart, startLength) != 0) continue;
            for (std::size_t i = start + startLength; i < length; ++i) {
                if (seen[i] == replyEnd) {
                    end = i + 1;
                    break;
                }
            }
            break;
        }
    }
    tcsetattr(fd, TCSANOW, &found);
    if (end == 0 || end - start > capacity) {
        holdInput(seen, length);
        return 0;
    }
    holdInput(seen, start);
    holdInput(seen + end, length - end);
    std::memcpy(reply, seen + start, end - start);
    return end - start;
}

// A pipe written from the handlers, which wakes a key wait blocked on it.
int wakePipe[2] = {-1, -1};

void wakeKeyWait() {
    if (wakePipe[1] < 0) return;
    const int savedErrno = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);  // a full pipe wakes already
    errno = savedErrno;
}

// The terminal as it was found, without forgetting what was set, so that
// resuming after Ctrl-Z can set it again.
void giveTerminalBack() {
    if (savedTerminal.saved && savedTerminal.modeChanged) tcsetattr(savedTerminal.fd, TCSANOW, &savedTerminal.original);
    if (savedTerminal.outputFd >= 0 && savedTerminal.colourChanged) {
        writeAll(savedTerminal.outputFd, resetSequence, sizeof resetSequence - 1);
    }
}

void leavePictureScreen() {
    const char* leave = pictureScreen.leave;
    if (leave != nullptr) writeAll(STDOUT_FILENO, leave, pictureScreen.leaveLength);
}

// The picture's screen first (it may have cut an image short), then the
// terminal's mode and colours; then the signal does what it does by default.
void onEndingSignal(int signalNumber) {
    leavePictureScreen();
    pictureScreen.leave = nullptr;
    terminal::restore();
    if (savedTerminal.outputFd >= 0) writeAll(savedTerminal.outputFd, "\r\n", 2);
    releaseMessages();  // what the picture's screen would have wiped
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void onStopSignal(int);

void catchStopSignal() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
}

// Ctrl-Z: the shell gets the terminal as it was found; on resuming, the mode,
// the colour and a picture's screen come back, and the picture is drawn again.
void onStopSignal(int) {
    const int savedErrno = errno;
    leavePictureScreen();
    giveTerminalBack();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // stops here until continued
    catchStopSignal();
    if (savedTerminal.saved && savedTerminal.modeChanged) tcsetattr(savedTerminal.fd, TCSANOW, &savedTerminal.current);
    if (savedTerminal.outputFd >= 0 && savedTerminal.colourChanged) {
        writeAll(savedTerminal.outputFd, savedTerminal.colour, std::strlen(savedTerminal.colour));
    }
    const char* enter = pictureScreen.enter;
    if (enter != nullptr) {
        writeAll(STDOUT_FILENO, enter, pictureScreen.enterLength);
        pictureScreen.lost = 1;
        pictureScreen.resized = 1;
        wakeKeyWait();
    }
    errno = savedErrno;
}

void onResize(int) {
    pictureScreen.resized = 1;
    wakeKeyWait();
}

// Once, whoever changes the terminal first: interrupts, hang-ups, fatal errors
// and the end of the program leave it as it was found.
// A signal the program was started with ignored (nohup's SIGHUP, a background
// job's SIGINT) stays ignored.
void catchEndingSignal(int signalNumber, const struct sigaction& action) {
    struct sigaction found {};
    if (sigaction(signalNumber, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
    sigaction(signalNumber, &action, nullptr);
}

void installHandlers() {
    if (savedTerminal.handlersSet) return;
    savedTerminal.handlersSet = 1;
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    catchStopSignal();
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    // A second ending signal waits until the first has put the terminal back.
    sigemptyset(&action.sa_mask);
    for (int signalNumber : endingSignals) sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : endingSignals) catchEndingSignal(signalNumber, action);
    for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) catchEndingSignal(signalNumber, action);
    std::atexit(terminal::restore);
    std::at_quick_exit(terminal::restore);  // an end that destroys nothing (a lost display server)
}

class OwnerForModules final : public TerminalOwner {
public:
    void screenOpened(const char* leave, std::size_t leaveLength, const char* enter, std::size_t enterLength) override {
        installHandlers();
        // Leaving the screen would wipe a line written on it: the lines wait
        // for the normal screen (the console's next clear, or the end).
        if (isatty(STDERR_FILENO) == 1) holdMessages();
        pictureScreen.leave = nullptr;  // never a pointer with another's length
        pictureScreen.leaveLength = leaveLength;
        pictureScreen.leave = leave;
        pictureScreen.enter = nullptr;
        pictureScreen.enterLength = enterLength;
        pictureScreen.enter = enter;
        if (!pictureScreen.resizeWatched) {
            struct sigaction action {};
            action.sa_handler = onResize;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            sigaction(SIGWINCH, &action, &pictureScreen.previousResize);
            pictureScreen.resizeWatched = 1;
        }
        pictureScreen.resized = 0;
        pictureScreen.lost = 0;
    }
    void screenClosed() override {
        pictureScreen.leave = nullptr;
        pictureScreen.enter = nullptr;
        if (pictureScreen.resizeWatched) {
            sigaction(SIGWINCH, &pictureScreen.previousResize, nullptr);
            pictureScreen.resizeWatched = 0;
        }
    }
    bool resized() override {
        if (!pictureScreen.resized) return false;
        pictureScreen.resized = 0;
        return true;
    }
    bool screenLost() override {
        if (!pictureScreen.lost) return false;
        pictureScreen.lost = 0;
        return true;
    }
    void writeOut(const char* data, std::size_t size) override { writeAll(STDOUT_FILENO, data, size); }
    std::size_t askTerminal(const char* query, std::size_t queryLength, const char* replyStart, char replyEnd,
                            char* reply, std::size_t capacity, int timeoutMs) override {
        const int fd = savedTerminal.saved ? savedTerminal.fd : STDIN_FILENO;
        return askTerminalOn(fd, query, queryLength, replyStart, replyEnd, reply, capacity, timeoutMs);
    }
};
OwnerForModules ownerForModules;
}  // namespace

namespace terminal {

void watchInput(int fd) {
    if (!savedTerminal.saved && tcgetattr(fd, &savedTerminal.original) == 0) {
        savedTerminal.fd = fd;
        savedTerminal.current = savedTerminal.original;
        savedTerminal.saved = 1;
    }
    installHandlers();
}

void watchOutput(int fd) {
    savedTerminal.outputFd = fd;
    installHandlers();
}

void useKeyMode(bool keys) {
    if (!savedTerminal.saved) return;
    termios mode = savedTerminal.original;
    if (keys) {
        mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        mode.c_cc[VMIN] = 1;
        mode.c_cc[VTIME] = 0;
    }
    savedTerminal.current = mode;
    // Marked before it is set: a signal between the two must still give the
    // terminal back (putting back a mode not yet changed does no harm).
    savedTerminal.modeChanged = 1;
    tcsetattr(savedTerminal.fd, TCSANOW, &mode);
}

void colourInForce(const char* sequence) {
    std::strncpy(savedTerminal.colour, sequence, sizeof savedTerminal.colour - 1);
    savedTerminal.colourChanged = 1;
}

void restore() {
    giveTerminalBack();
    savedTerminal.modeChanged = 0;
    savedTerminal.colourChanged = 0;
}

void endForGoneReader() {
    leavePictureScreen();
    pictureScreen.leave = nullptr;
    restore();
    releaseMessages();
    signal(SIGPIPE, SIG_DFL);
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &brokenPipe, nullptr);
    raise(SIGPIPE);
    _exit(128 + SIGPIPE);  // only if the signal could not end the program
}

bool pictureScreenUp() { return pictureScreen.leave != nullptr; }

int wakeDescriptor() { return wakePipe[0]; }

void drainWakeDescriptor() {
    if (wakePipe[0] < 0) return;
    char bytes[64];
    while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

bool inputHeld() { return heldInput.next < heldInput.length; }

bool takeHeldInput(char& byte) {
    if (!inputHeld()) return false;
    byte = heldInput.bytes[heldInput.next++];
    return true;
}

TerminalOwner& owner() { return ownerForModules; }

}  // namespace terminal
