#pragma once
// A private X server for the window tests, and the small tools they use on it:
// find the program's window, photograph it, resize it, type into it, close it.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// True when program is found on the PATH.
inline bool toolInstalled(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; its standard output, and whether it exited with 0.
inline bool runCommand(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return false;
    std::string text;
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
    const int status = pclose(pipe);
    if (output != nullptr) *output = text;
    return status == 0;
}

// An Xvfb server on a free display number, ended with the object.
class XvfbServer {
public:
    XvfbServer() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes its display number once it accepts clients.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    // The server freezes (SIGSTOP) or goes on (SIGCONT); true once it is
    // stopped, or going on. Or it dies at once (kill9).
    bool freeze(bool frozen) const {
        if (pid_ <= 0) return false;
        kill(pid_, frozen ? SIGSTOP : SIGCONT);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (stopped() != frozen) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // True while the server is stopped (its state in /proc is T).
    bool stopped() const {
        FILE* stat = std::fopen(("/proc/" + std::to_string(pid_) + "/stat").c_str(), "r");
        if (stat == nullptr) return false;
        char text[512] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, stat);
        std::fclose(stat);
        const char* end = n > 0 ? std::strrchr(text, ')') : nullptr;  // the name may hold anything
        return end != nullptr && end[1] == ' ' && end[2] == 'T';
    }
    // The server's state letter in /proc ('T' when stopped), or '?'.
    char state() const {
        FILE* stat = std::fopen(("/proc/" + std::to_string(pid_) + "/stat").c_str(), "r");
        if (stat == nullptr) return '?';
        char text[512] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, stat);
        std::fclose(stat);
        const char* end = std::strrchr(text, ')');
        return n > 0 && end != nullptr && end[1] == ' ' ? end[2] : '?';
    }
    void kill9() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& display() const { return display_; }
    // Runs command with DISPLAY set to this server.
    bool run(const std::string& command, std::string* output = nullptr) const {
        return runCommand("DISPLAY=" + display_ + " " + command, output);
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Pixels as 8-bit red, green, blue triples, row by row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
    }
};

// Reads any image ImageMagick knows; empty on failure.
inline RgbImage readImage(const std::string& path) {
    RgbImage image;
    std::string size;
    if (!runCommand("identify -format '%w %h' '" + path + "'", &size)) return image;
    if (std::sscanf(size.c_str(), "%d %d", &image.width, &image.height) != 2) return image;
    std::string pixels;
    if (!runCommand("convert '" + path + "' -depth 8 rgb:-", &pixels)) return {};
    if (pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) return {};
    image.rgb.assign(pixels.begin(), pixels.end());
    return image;
}

// Waits for a condition, checking every 50 ms; false after timeoutMs.
template <typename Condition>
bool eventually(Condition condition, int timeoutMs = 20000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW),
// through the X library opened at run time. False when that cannot be sent.
inline bool requestWindowClose(const std::string& display, unsigned long window) {
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr) return false;
    auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
    auto sendEvent = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    bool sent = false;
    if (openDisplay && internAtom && sendEvent && flush && closeDisplay) {
        if (Display* connection = openDisplay(display.c_str())) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = internAtom(connection, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(internAtom(connection, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            sent = sendEvent(connection, window, False, NoEventMask, &event) != 0;
            flush(connection);
            closeDisplay(connection);
        }
    }
    dlclose(x11);
    return sent;
}

// The map in a window: the screen's size, and how long a photograph may take
// to agree with it on a loaded machine.
constexpr int shownMapWidth = 640;
constexpr int shownMapHeight = 350;
constexpr int windowShowsMapTimeoutMs = 60000;

// The largest 4:3 rectangle centred in the window: where the map must be.
struct Area {
    int x, y, width, height;
};
inline Area mapArea(int width, int height) {
    Area area{0, 0, width, height};
    if (width * 3 > height * 4) area.width = height * 4 / 3;
    else area.height = width * 3 / 4;
    area.x = (width - area.width) / 2;
    area.y = (height - area.height) / 2;
    return area;
}

// Differences between a photograph of the window and the map: every map pixel
// is looked for at the middle of the block it is scaled to; outside the map's
// area the window must be black. An empty string when they agree.
inline std::string compareWithMap(const RgbImage& shot, const RgbImage& map) {
    const Area area = mapArea(shot.width, shot.height);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < shownMapHeight; ++y) {
        for (int x = 0; x < shownMapWidth; ++x) {
            const int sx = area.x + static_cast<int>((x + 0.5) * area.width / shownMapWidth);
            const int sy = area.y + static_cast<int>((y + 0.5) * area.height / shownMapHeight);
            if (shot.at(sx, sy) == map.at(x, y)) continue;
            if (wrong++ == 0) {
                char text[128];
                std::snprintf(text, sizeof text, "map (%d, %d) is %06X, window (%d, %d) is %06X", x, y, map.at(x, y),
                              sx, sy, shot.at(sx, sy));
                first = text;
            }
        }
    }
    for (int y = 0; y < shot.height; y += 7) {
        for (int x = 0; x < shot.width; x += 7) {
            const bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            if (!inside && shot.at(x, y) != 0 && wrong++ == 0) first = "bar not black at " + std::to_string(x) + ", " + std::to_string(y);
        }
    }
    return wrong == 0 ? std::string() : std::to_string(wrong) + " pixels differ, first: " + first;
}

// Photographs the window until it agrees with the map (the last frames may still
// be on their way); the last difference found otherwise.
inline std::string windowShowsMap(const XvfbServer& server, unsigned long window, const RgbImage& map,
                           const std::string& shotPath) {
    std::string difference = "no photograph";
    eventually([&] {
        if (!server.run("import -window " + std::to_string(window) + " '" + shotPath + "'")) return false;
        const RgbImage shot = readImage(shotPath);
        if (shot.width < shownMapWidth || shot.height < shownMapHeight) return false;
        difference = compareWithMap(shot, map);
        return difference.empty();
    }, windowShowsMapTimeoutMs);
    return difference;
}

