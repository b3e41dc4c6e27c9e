#pragma once
// For tests of pieces that take over process-wide state (the terminal's owner,
// its signal handlers): the piece runs in a forked child, and a pseudo-terminal
// stands for the terminal it is given.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

// Runs body in a forked child and returns its wait status: exited with 0 when
// body returned without a failed expectation (the child reports its own
// failures), 1 otherwise, or killed by a signal (SIGALRM when it hung).
inline int inChild(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(30);  // a piece that hangs fails its test instead of stopping the suite
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = -1;
    if (pid > 0) waitpid(pid, &status, 0);
    return status;
}

inline bool exitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// A pseudo-terminal of 25 rows of 80 columns whose output is passed on as it
// is written (no LF to CR LF), so that bytes can be compared exactly.
struct TestPty {
    int master = -1;
    int slave = -1;
    termios initial{};
    TestPty() {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
        termios mode{};
        tcgetattr(slave, &mode);
        mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(slave, TCSANOW, &mode);
        initial = mode;
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~TestPty() {
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;

    bool open() const { return master >= 0 && slave >= 0; }
    // Keys typed at the terminal.
    void type(const std::string& keys) const {
        if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return;
    }
    // What was written to the terminal since the last call, waiting up to
    // timeoutMs for the first byte.
    std::string shown(int timeoutMs = 200) const {
        std::string out;
        pollfd descriptor{master, POLLIN, 0};
        while (poll(&descriptor, 1, out.empty() ? timeoutMs : 20) > 0) {
            char chunk[4096];
            const ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n <= 0) break;
            out.append(chunk, static_cast<std::size_t>(n));
        }
        return out;
    }
    tcflag_t localModes() const {
        termios now{};
        tcgetattr(slave, &now);
        return now.c_lflag;
    }
};
