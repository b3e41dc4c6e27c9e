#pragma once
// A private tmux server for looking at the terminal picture as a person would:
// start the program in a pane, type into it, and read the pane back cell by
// cell with its colours.

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace tmuxtest {

// How often the pane is looked at while waiting for it to change, in milliseconds.
constexpr int pollIntervalMs = 50;

// Runs a shell command; its standard output, and its exit status in status.
inline std::string run(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        if (status != nullptr) *status = -1;
        return out;
    }
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
    const int code = pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    return out;
}

// Single-quoted for the shell.
inline std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

inline bool available() {
    int status = -1;
    run("tmux -V >/dev/null 2>&1", &status);
    return status == 0;
}

// One cell of the pane: its character (UTF-8) and colours as 0xRRGGBB, or -1
// for the terminal's default colour.
struct Cell {
    std::string text = " ";
    long foreground = -1;
    long background = -1;
};
using Grid = std::vector<std::vector<Cell>>;

// 0xRRGGBB of a colour of the 256-colour palette.
inline long paletteColour(int index) {
    static const long basic[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                   0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    if (index < 16) return basic[index];
    if (index < 232) {
        static const int level[6] = {0, 95, 135, 175, 215, 255};
        const int i = index - 16;
        return static_cast<long>(level[i / 36]) << 16 | level[(i / 6) % 6] << 8 | level[i % 6];
    }
    const int grey = 8 + 10 * (index - 232);
    return static_cast<long>(grey) << 16 | grey << 8 | grey;
}

// Applies the parameters of one SGR sequence to the current colours.
inline void applySgr(const std::vector<int>& p, long& foreground, long& background) {
    if (p.empty()) {
        foreground = background = -1;
        return;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int v = p[i];
        if (v == 0) foreground = background = -1;
        else if (v == 39) foreground = -1;
        else if (v == 49) background = -1;
        else if (v >= 30 && v <= 37) foreground = paletteColour(v - 30);
        else if (v >= 40 && v <= 47) background = paletteColour(v - 40);
        else if (v >= 90 && v <= 97) foreground = paletteColour(v - 90 + 8);
        else if (v >= 100 && v <= 107) background = paletteColour(v - 100 + 8);
        else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
            (v == 38 ? foreground : background) = paletteColour(p[i + 2] & 255);
            i += 2;
        } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
            (v == 38 ? foreground : background) = static_cast<long>(p[i + 2] & 255) << 16 | (p[i + 3] & 255) << 8 | (p[i + 4] & 255);
            i += 4;
        }
    }
}

// The cells of a capture-pane -e -p listing.
inline Grid parseCapture(const std::string& capture) {
    Grid grid(1);
    long foreground = -1, background = -1;
    for (std::size_t i = 0; i < capture.size();) {
        const unsigned char c = static_cast<unsigned char>(capture[i]);
        if (c == '\n') {
            grid.emplace_back();
            ++i;
        } else if (c == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
            std::size_t j = i + 2;
            std::vector<int> params;
            int value = 0;
            bool any = false;
            while (j < capture.size() && (std::isdigit(static_cast<unsigned char>(capture[j])) || capture[j] == ';')) {
                if (capture[j] == ';') {
                    params.push_back(value);
                    value = 0;
                    any = false;
                } else {
                    value = value * 10 + (capture[j] - '0');
                    any = true;
                }
                ++j;
            }
            if (any || !params.empty()) params.push_back(value);
            if (j < capture.size() && capture[j] == 'm') applySgr(params, foreground, background);
            i = j + 1;
        } else {
            std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            Cell cell;
            cell.text = capture.substr(i, length);
            cell.foreground = foreground;
            cell.background = background;
            grid.back().push_back(cell);
            i += length;
        }
    }
    while (!grid.empty() && grid.back().empty()) grid.pop_back();
    return grid;
}

// A tmux server of our own, with no configuration, killed at the end.
class Server {
public:
    explicit Server(const std::string& name) : prefix_("tmux -L " + quoted(name) + " -f /dev/null ") {
        run(prefix_ + "kill-server >/dev/null 2>&1");
    }
    ~Server() { run(prefix_ + "kill-server >/dev/null 2>&1"); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts command in folder in a detached session of columns x rows.
    bool start(const std::string& command, const std::string& folder, int columns, int rows,
               const std::vector<std::string>& environment) {
        std::string line = prefix_ + "new-session -d -s map -x " + std::to_string(columns) + " -y " +
                           std::to_string(rows) + " -c " + quoted(folder);
        for (const auto& entry : environment) line += " -e " + quoted(entry);
        int status = -1;
        run(line + " " + quoted(command) + " 2>&1", &status);
        return status == 0;
    }
    void keys(const std::string& keys) { run(prefix_ + "send-keys -t map -l " + quoted(keys)); }
    void enter() { run(prefix_ + "send-keys -t map Enter"); }
    // A key by tmux's name for it: "Right", "Up".
    void key(const std::string& name) { run(prefix_ + "send-keys -t map " + quoted(name)); }
    std::string capture(bool colours) {
        return run(prefix_ + "capture-pane -t map -p -N" + (colours ? " -e" : "") + " 2>/dev/null");
    }
    std::string query(const std::string& format) {
        std::string out = run(prefix_ + "display-message -t map -p " + quoted(format) + " 2>/dev/null");
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    void resize(int columns, int rows) {
        run(prefix_ + "resize-window -t map -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }
    bool sessionAlive() {
        int status = -1;
        run(prefix_ + "has-session -t map >/dev/null 2>&1", &status);
        return status == 0;
    }

    // Looks at the pane until done(capture) holds; false after timeoutMs.
    template <typename Done>
    bool waitUntil(Done done, int timeoutMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(pollIntervalMs));
        }
    }
    bool waitForText(const std::string& text, int timeoutMs = 20000) {
        return waitUntil([&] { return capture(false).find(text) != std::string::npos; }, timeoutMs);
    }

private:
    std::string prefix_;
};

}  // namespace tmuxtest
