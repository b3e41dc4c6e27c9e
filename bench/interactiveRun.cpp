// Round-robin timing of interactive runs, as a person sees them:
//   symbols  in a 120 x 40 terminal (TERM=xterm-256color): from the last Enter
//            of the dialogue to the last byte of the picture of the map;
//   kitty    the same with TERM=xterm-kitty, and the bytes written after that Enter;
//   window   on the X server named by DISPLAY: from just before the program is
//            started (the field given as options, so nothing is asked) to the
//            last drawing of its first burst on the screen, which is the
//            complete map (reported by the X server's DAMAGE extension).
//   symbols-key, kitty-key, window-key
//            a move after the map: from an arrow key sent (Right and Left in
//            turn) to the last byte of the new picture, or to the last drawing
//            of the window's burst; several presses a round, each a sample.
// The terminal is a pseudo-terminal read as fast as the program writes; the
// picture is over when nothing more arrives for a quarter of a second.
//
// Usage: interactiveRun ROUNDS PROGRAM MODE...   (run in a folder with NOCTA.DAT)
// Prints for each mode: NAME, the median, 25th and 75th percentiles in
// nanoseconds, and the median number of bytes written, tab-separated. A run
// that does not reach its picture is reported and ends the harness with status 1.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if NOCTA_BENCH_WINDOW
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include "bench/wholeRunTiming.h"
#endif

#include "tests/ptyStart.h"

extern char** environ;

namespace {
constexpr int quietMs = 250;
constexpr int timeoutMs = 10000;
constexpr int pressesPerRound = 5;
// The field of the key-press modes, given as options.
const std::vector<std::string> fieldOptions = {"--no-sound", "--date=1990-03-21", "--ra=5.5", "--dec=0", "--width=60"};

struct Sample {
    long long ns = -1;
    long long bytes = 0;
};

// The program at a pseudo-terminal of rows x columns, with TERM set and the
// other variables a terminal database reads emptied.
class Session {
public:
    Session(const char* program, const std::vector<std::string>& arguments, const char* term, int rows, int columns) {
        const std::vector<std::string> environment{
            std::string("TERM=") + term, "TERM_PROGRAM", "LC_TERMINAL", "VTE_VERSION", "TMUX", "COLORTERM",
            "KONSOLE_VERSION", "TERMINAL_NAME", "LC_ALL=C.UTF-8"};
        pid_ = startInPty(program, arguments, "", environment, rows, columns, master_);
    }
    ~Session() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }
    void type(const char* keys) { [[maybe_unused]] const ssize_t n = write(master_, keys, std::strlen(keys)); }

    // Reads for up to waitMs; the bytes read are added to output_, the time of
    // the last read to lastRead_. False when nothing came.
    bool read(int waitMs) {
        pollfd descriptor{master_, POLLIN, 0};
        if (poll(&descriptor, 1, waitMs) <= 0) return false;
        char chunk[1 << 16];
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0) return false;
        lastRead_ = nowNs();
        const std::size_t before = output_.size();
        output_.append(chunk, static_cast<std::size_t>(n));
        // A cursor-position query is answered at once, as a terminal does.
        const std::size_t from = before >= 3 ? before - 3 : 0;
        if (output_.find("\x1b[6n", from) != std::string::npos) type("\x1b[1;1R");
        return true;
    }
    bool waitFor(const char* text) {
        const long long deadline = nowNs() + timeoutMs * 1000000LL;
        while (output_.find(text, mark_) == std::string::npos) {
            if (nowNs() > deadline) return false;
            read(20);
        }
        mark_ = output_.find(text, mark_) + std::strlen(text);
        return true;
    }
    // Reads until nothing arrives for quietMs.
    void readUntilQuiet() {
        const long long deadline = nowNs() + timeoutMs * 1000000LL;
        while (read(quietMs) && nowNs() < deadline) {
        }
    }
    void forget() {
        output_.clear();
        mark_ = 0;
    }
    const std::string& output() const { return output_; }
    long long lastRead() const { return lastRead_; }
    void quit() {
        type("q");
        for (int i = 0; i < 100 && pid_ > 0; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
            else read(20);
        }
    }

private:
    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    std::size_t mark_ = 0;
    long long lastRead_ = 0;
};

// The dialogue up to the map's width; the Enter after it is the one timed.
Sample terminalRun(const char* program, const char* term, int rows, int columns) {
    Sample sample;
    Session session(program, {"--display=terminal", "--no-sound"}, term, rows, columns);
    if (!session.started()) return sample;
    const char* answers[][2] = {{"(Y/n) ", "y\r"}, {"(y/N) ", "n\r"}, {"]: ", "3/21/1990\r"},
                                {"center [", "5.5\r"}, {"center [", "0\r"}, {"degrees [", "60"}};
    for (const auto& [prompt, answer] : answers) {
        if (!session.waitFor(prompt)) return sample;
        session.type(answer);
    }
    session.readUntilQuiet();  // the echo of the width
    session.forget();
    const long long enter = nowNs();
    session.type("\r");
    session.readUntilQuiet();
    if (session.output().find("\x1b[?1049h") == std::string::npos) return sample;
    sample.ns = session.lastRead() - enter;
    sample.bytes = static_cast<long long>(session.output().size());
    session.quit();
    return sample;
}

// Key presses after a map in the terminal: each from the arrow's bytes sent to
// the last byte of the picture that follows.
std::vector<Sample> terminalKeys(const char* program, const char* term, int rows, int columns) {
    std::vector<Sample> samples;
    std::vector<std::string> arguments{"--display=terminal"};
    arguments.insert(arguments.end(), fieldOptions.begin(), fieldOptions.end());
    Session session(program, arguments, term, rows, columns);
    if (!session.started() || !session.waitFor("Keys: N")) return samples;
    session.readUntilQuiet();
    for (int press = 0; press < pressesPerRound; ++press) {
        session.forget();
        const long long sent = nowNs();
        session.type(press % 2 == 0 ? "\x1b[C" : "\x1b[D");
        session.readUntilQuiet();
        Sample sample;
        if (session.output().find("Keys: N") == std::string::npos) return {};
        sample.ns = session.lastRead() - sent;
        sample.bytes = static_cast<long long>(session.output().size());
        samples.push_back(sample);
    }
    session.quit();
    return samples;
}

#if NOCTA_BENCH_WINDOW
// Damage on the root window: every drawing on the screen is reported.
class ScreenDamage {
public:
    ScreenDamage() {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) return;
        int error = 0;
        if (!XDamageQueryExtension(display_, &event_, &error)) return;
        damage_ = XDamageCreate(display_, DefaultRootWindow(display_), XDamageReportRawRectangles);
        XSync(display_, False);
        ok_ = true;
    }
    ~ScreenDamage() {
        if (display_ == nullptr) return;
        if (ok_) XDamageDestroy(display_, damage_);
        XCloseDisplay(display_);
    }
    ScreenDamage(const ScreenDamage&) = delete;
    ScreenDamage& operator=(const ScreenDamage&) = delete;
    bool ok() const { return ok_; }

    // Drops what was reported so far.
    void drain() {
        XSync(display_, False);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }
    // The time of the last damage of the first burst after start: drawings
    // until the screen is quiet for quietMs; -1 when none came.
    long long lastOfBurst(long long start) {
        long long last = -1;
        const long long deadline = start + timeoutMs * 1000000LL;
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == event_ + XDamageNotify) last = nowNs();
            }
            const long long now = nowNs();
            if (now > deadline) return last;
            const int waitMs = last < 0 ? 50 : quietMs - static_cast<int>((now - last) / 1000000);
            if (last >= 0 && waitMs <= 0) return last;
            pollfd descriptor{ConnectionNumber(display_), POLLIN, 0};
            poll(&descriptor, 1, waitMs > 0 ? waitMs : 1);
        }
    }

private:
    Display* display_ = nullptr;
    Damage damage_ = 0;
    int event_ = 0;
    bool ok_ = false;
};

// The program's window: the top-level window whose name starts with NOCTA.
Window findNoctaWindow(Display* display, Window under) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::strncmp(name, "NOCTA", 5) == 0) found = children[i];
            XFree(name);
        }
        if (found == 0) found = findNoctaWindow(display, children[i]);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Key presses after a map in the window: each from the arrow's key event sent
// to the window to the last drawing of the burst it causes.
std::vector<Sample> windowKeys(const char* program, ScreenDamage& damage) {
    std::vector<Sample> samples;
    std::vector<std::string> arguments{"--display=window"};
    arguments.insert(arguments.end(), fieldOptions.begin(), fieldOptions.end());
    damage.drain();
    const long long start = nowNs();
    Session session(program, arguments, "xterm-256color", 40, 120);
    if (!session.started() || damage.lastOfBurst(start) < 0) return samples;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return samples;
    Window window = 0;
    for (int i = 0; i < 100 && window == 0; ++i) {
        window = findNoctaWindow(display, DefaultRootWindow(display));
        if (window == 0) session.read(20);
    }
    for (int press = 0; press < pressesPerRound && window != 0; ++press) {
        damage.drain();
        XKeyEvent key{};
        key.type = KeyPress;
        key.display = display;
        key.window = window;
        key.root = DefaultRootWindow(display);
        key.keycode = XKeysymToKeycode(display, press % 2 == 0 ? XK_Right : XK_Left);
        key.same_screen = True;
        const long long sent = nowNs();
        XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
        key.type = KeyRelease;
        XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
        XFlush(display);
        const long long last = damage.lastOfBurst(sent);
        if (last < 0) break;
        samples.push_back({last - sent, 0});
    }
    XCloseDisplay(display);
    session.quit();
    return samples;
}

Sample windowRun(const char* program, ScreenDamage& damage) {
    Sample sample;
    damage.drain();
    const long long start = nowNs();
    Session session(program, {"--display=window", "--no-sound", "--date=1990-03-21", "--ra=5.5", "--dec=0", "--width=60"},
                    "xterm-256color", 40, 120);
    if (!session.started()) return sample;
    const long long last = damage.lastOfBurst(start);
    if (last < 0) return sample;
    sample.ns = last - start;
    session.quit();
    return sample;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: interactiveRun ROUNDS PROGRAM MODE...   (modes: symbols kitty window symbols-key kitty-key window-key)\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    const int rounds = std::atoi(argv[1]);
    const char* program = argv[2];
    std::vector<std::string> modes(argv + 3, argv + argc);
#if NOCTA_BENCH_WINDOW
    ScreenDamage damage;
#endif
    struct Figures {
        std::vector<long long> times, bytes;
    };
    std::vector<Figures> figures(modes.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t m = 0; m < modes.size(); ++m) {
            if (modes[m] == "symbols-key" || modes[m] == "kitty-key" || modes[m] == "window-key") {
                std::vector<Sample> samples;
                if (modes[m] == "symbols-key") samples = terminalKeys(program, "xterm-256color", 40, 120);
                else if (modes[m] == "kitty-key") samples = terminalKeys(program, "xterm-kitty", 40, 120);
#if NOCTA_BENCH_WINDOW
                else if (damage.ok()) samples = windowKeys(program, damage);
#endif
                if (samples.empty()) {
                    std::fprintf(stderr, "interactiveRun: %s did not reach its picture\n", modes[m].c_str());
                    return 1;
                }
                for (const Sample& sample : samples) {
                    figures[m].times.push_back(sample.ns);
                    figures[m].bytes.push_back(sample.bytes);
                }
                continue;
            }
            Sample sample;
            if (modes[m] == "symbols") {
                sample = terminalRun(program, "xterm-256color", 40, 120);
            } else if (modes[m] == "kitty") {
                sample = terminalRun(program, "xterm-kitty", 40, 120);
            } else if (modes[m] == "window") {
#if NOCTA_BENCH_WINDOW
                if (!damage.ok()) {
                    std::fprintf(stderr, "interactiveRun: no X server with DAMAGE at DISPLAY\n");
                    return 1;
                }
                sample = windowRun(program, damage);
#else
                std::fprintf(stderr, "interactiveRun: built without Xlib and Xdamage\n");
                return 1;
#endif
            } else {
                std::fprintf(stderr, "interactiveRun: unknown mode %s\n", modes[m].c_str());
                return 2;
            }
            if (sample.ns < 0) {
                std::fprintf(stderr, "interactiveRun: %s did not reach its picture\n", modes[m].c_str());
                return 1;
            }
            figures[m].times.push_back(sample.ns);
            figures[m].bytes.push_back(sample.bytes);
        }
    }
    for (std::size_t m = 0; m < modes.size(); ++m) {
        std::printf("%s\t%lld\t%lld\t%lld\t%lld\n", modes[m].c_str(), percentile(figures[m].times, 0.5),
                    percentile(figures[m].times, 0.25), percentile(figures[m].times, 0.75),
                    percentile(figures[m].bytes, 0.5));
    }
    return 0;
}
