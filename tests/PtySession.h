#pragma once
// Runs the built program in a pseudo-terminal, as a person at a terminal would:
// type into it, read what it shows, and look at the terminal settings it leaves.
// It answers the program's cursor-position queries like a real terminal.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ptyStart.h"

class PtySession {
public:
    // How long a wait for what must come may take: generous, since a loaded
    // machine running the suites side by side (one with sanitizers) is slow,
    // and only a fault makes a test wait the whole time.
    static constexpr int defaultTimeoutMs = 30000;

    // Starts program with arguments in folder, with extra environment entries
    // ("NAME=value"); the terminal is rows x columns.
    PtySession(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
               const std::vector<std::string>& environment = {}, int rows = 25, int columns = 80) {
        pid_ = startInPty(program, arguments, folder, environment, rows, columns, master_, &initial_);
        if (master_ >= 0) fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtySession() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }
    pid_t pid() const { return pid_; }

    void type(const std::string& keys) {
        std::size_t done = 0;
        while (done < keys.size()) {
            const ssize_t n = write(master_, keys.data() + done, keys.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            else if (n < 0 && errno != EAGAIN && errno != EINTR) return;
        }
    }

    // What was shown so far no longer counts for waitFor.
    void markEnd() { mark_ = output_.size(); }

    // Reads until text appears in the output since the last mark; false on timeout.
    bool waitFor(const std::string& text, int timeoutMs = defaultTimeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (output_.find(text, mark_) != std::string::npos) {
                mark_ = output_.find(text, mark_) + text.size();
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            if (!pump(static_cast<int>(left < 50 ? left : 50)) && exited_ && !readable()) {
                return output_.find(text, mark_) != std::string::npos;
            }
        }
    }

    // Waits for the program to end; its exit code, 128 + signal, or -1 on timeout.
    int waitExit(int timeoutMs = defaultTimeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!exited_) {
            pump(20);
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) return -1;
        }
        while (pump(0)) {
        }
        return exitCode_;
    }

    // The terminal changes size, as when its window is resized (SIGWINCH).
    void resize(int rows, int columns) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        ioctl(master_, TIOCSWINSZ, &size);
    }

    // Everything the program wrote so far.
    const std::string& output() const { return output_; }
    // The terminal settings now, and as they were when the program started.
    termios settings() const {
        termios now{};
        tcgetattr(master_, &now);
        return now;
    }
    const termios& initialSettings() const { return initial_; }
    // Keys pressed while a map is still being drawn are read and ignored, so a
    // key meant for the wait after the map is pressed until it takes effect:
    // until text appears, or until the program ends (its exit code, -1 if not).
    bool pressUntilShown(const std::string& key, const std::string& text) {
        for (int attempt = 0; attempt < 600; ++attempt) {
            type(key);
            if (waitFor(text, 100)) return true;
        }
        return false;
    }
    int pressUntilExit(const std::string& key) {
        for (int attempt = 0; attempt < 600; ++attempt) {
            type(key);
            const int code = waitExit(100);
            if (code != -1) return code;
        }
        return -1;
    }

    // Waits until the program reads single key presses (line mode off).
    bool waitForKeyMode(int timeoutMs = defaultTimeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (settings().c_lflag & ICANON) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pump(10);
        }
        return true;
    }
    // True when line mode and echo are as they were at the start.
    bool settingsRestored() const {
        const termios now = settings();
        const tcflag_t watched = ICANON | ECHO | ISIG;
        return (now.c_lflag & watched) == (initial_.c_lflag & watched);
    }

private:
    bool readable() {
        pollfd descriptor{master_, POLLIN, 0};
        return poll(&descriptor, 1, 0) > 0 && (descriptor.revents & POLLIN);
    }

    // Reads what is available within timeoutMs; true when something was read.
    bool pump(int timeoutMs) {
        pollfd descriptor{master_, POLLIN, 0};
        if (poll(&descriptor, 1, timeoutMs) <= 0) {
            reapIfExited();
            return false;
        }
        char chunk[4096];
        const ssize_t n = read(master_, chunk, sizeof chunk);
        if (n <= 0) {
            reapIfExited();
            return false;
        }
        const std::size_t before = output_.size();
        output_.append(chunk, static_cast<std::size_t>(n));
        answerCursorQueries(before);
        return true;
    }

    void reapIfExited() {
        if (exited_) return;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }

    // Tracks the row roughly (clears and line ends) and answers ESC [ 6 n.
    void answerCursorQueries(std::size_t from) {
        for (std::size_t i = from; i < output_.size(); ++i) {
            if (output_.compare(i, 4, "\x1b[2J") == 0) row_ = 1;
            if (output_[i] == '\n') ++row_;
            if (output_.compare(i, 4, "\x1b[6n") == 0) {
                const std::string reply = "\x1b[" + std::to_string(row_) + ";1R";
                type(reply);
            }
        }
    }

    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    int exitCode_ = -1;
    int row_ = 1;
    std::string output_;
    std::size_t mark_ = 0;
    termios initial_{};
};
