// The terminal's one owner: whatever registered first, a signal that ends the
// program leaves a picture's screen once and gives the terminal back as it was
// found; Ctrl-Z gives it back and resuming takes it again; writeAll delivers
// everything, however slowly the other side reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/console/TerminalOwner.h"
#include "platform/console/terminal.h"
#include "platform/writeAll.h"
#include "tests/ChildProcess.h"

namespace {
// A picture module's sequences: unlike anything the owner writes of its own.
constexpr char leave[] = "<leave picture>";
constexpr char enter[] = "<enter picture>";
constexpr char red[] = "\x1b[31m";
constexpr char reset[] = "\x1b[0m\x1b[?25h";

enum class Order { consoleFirst, pictureFirst, consoleOnly, pictureClosed };

const char* nameOf(Order order) {
    switch (order) {
    case Order::consoleFirst: return "console first";
    case Order::pictureFirst: return "picture first";
    case Order::consoleOnly: return "no picture";
    case Order::pictureClosed: return "picture closed again";
    }
    return "";
}

void openPicture() { terminal::owner().screenOpened(leave, sizeof leave - 1, enter, sizeof enter - 1); }

// In the child: the terminal on standard input and output, as the program has
// it at its key wait, with the console and the picture registered in order.
void takeTerminal(const TestPty& pty, Order order) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    dup2(pty.slave, STDIN_FILENO);
    dup2(pty.slave, STDOUT_FILENO);
    if (order == Order::pictureFirst) openPicture();
    terminal::watchInput(STDIN_FILENO);
    terminal::watchOutput(STDOUT_FILENO);
    terminal::useKeyMode(true);
    terminal::colourInForce(red);
    if (order == Order::consoleFirst || order == Order::pictureClosed) openPicture();
    if (order == Order::pictureClosed) terminal::owner().screenClosed();
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(TerminalOwner, AnEndingSignalLeavesThePictureOnceAndRestoresTheTerminal) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGABRT, SIGSEGV}) {
        for (Order order : {Order::consoleFirst, Order::pictureFirst, Order::consoleOnly, Order::pictureClosed}) {
            SCOPED_TRACE(std::string(strsignal(signalNumber)) + ", " + nameOf(order));
            TestPty pty;
            ASSERT_TRUE(pty.open());
            const int status = inChild([&] {
                takeTerminal(pty, order);
                ASSERT_EQ(pty.localModes() & ICANON, 0u) << "in key mode before the signal";
                raise(signalNumber);
            });
            ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
            EXPECT_EQ(WTERMSIG(status), signalNumber);
            const bool pictureUp = order == Order::consoleFirst || order == Order::pictureFirst;
            const std::string expected = std::string(pictureUp ? leave : "") + reset + "\r\n";
            const std::string shown = pty.shown();
            EXPECT_EQ(shown, expected);
            EXPECT_LE(count(shown, leave), 1u);
            EXPECT_EQ(pty.localModes(), pty.initial.c_lflag) << "line mode and echo as found";
        }
    }
}

// Standard output's reader gone (as the console finds it when a write fails
// with EPIPE, SIGPIPE being ignored): the picture's screen is left and the
// terminal given back before SIGPIPE ends the program, quietly.
TEST(TerminalOwner, AReaderThatWentAwayEndsTheRunAsSigpipeWithTheTerminalGivenBack) {
    for (Order order : {Order::consoleFirst, Order::consoleOnly}) {
        SCOPED_TRACE(nameOf(order));
        TestPty pty;
        ASSERT_TRUE(pty.open());
        const int status = inChild([&] {
            signal(SIGPIPE, SIG_IGN);
            takeTerminal(pty, order);
            ASSERT_EQ(pty.localModes() & ICANON, 0u) << "in key mode before the reader goes";
            terminal::endForGoneReader();
        });
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGPIPE);
        EXPECT_EQ(pty.shown(), std::string(order == Order::consoleFirst ? leave : "") + reset);
        EXPECT_EQ(pty.localModes(), pty.initial.c_lflag) << "line mode and echo as found";
    }
}

// Ctrl-Z: the shell gets the terminal as it was found, the picture's screen
// left; resuming sets key mode, the colour and the picture's screen again and
// has the picture drawn again.
TEST(TerminalOwner, CtrlZGivesTheTerminalBackAndResumingTakesItAgain) {
    for (Order order : {Order::consoleFirst, Order::pictureFirst, Order::consoleOnly}) {
        SCOPED_TRACE(nameOf(order));
        TestPty pty;
        ASSERT_TRUE(pty.open());
        const bool pictureUp = order != Order::consoleOnly;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(30);
            setpgid(0, 0);  // a group of its own that the test, not a shell, resumes
            takeTerminal(pty, order);
            raise(SIGTSTP);
            // Resumed.
            const bool keys = (pty.localModes() & ICANON) == 0;
            const bool redraw = terminal::owner().resized() && terminal::owner().screenLost();
            const bool once = !terminal::owner().resized() && !terminal::owner().screenLost();
            const char* verdict = keys && (redraw == pictureUp) && once ? "|resumed" : "|wrong";
            terminal::owner().writeOut(verdict, std::strlen(verdict));
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
        ASSERT_TRUE(WIFSTOPPED(status));
        EXPECT_EQ(pty.shown(), std::string(pictureUp ? leave : "") + reset);
        EXPECT_EQ(pty.localModes(), pty.initial.c_lflag) << "the shell gets line mode";
        kill(pid, SIGCONT);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(exitedCleanly(status));
        EXPECT_EQ(pty.shown(), std::string(red) + (pictureUp ? enter : "") + "|resumed");
    }
}

TEST(TerminalOwner, ResizesAreReportedOnlyWhileAPictureIsUp) {
    EXPECT_TRUE(exitedCleanly(inChild([] {
        struct sigaction before {};
        sigaction(SIGWINCH, nullptr, &before);
        openPicture();
        EXPECT_FALSE(terminal::owner().resized());
        raise(SIGWINCH);
        raise(SIGWINCH);
        EXPECT_TRUE(terminal::owner().resized());
        EXPECT_FALSE(terminal::owner().resized()) << "once for all resizes since asked";
        EXPECT_FALSE(terminal::owner().screenLost());
        raise(SIGWINCH);
        openPicture();  // opening again starts afresh
        EXPECT_FALSE(terminal::owner().resized());
        terminal::owner().screenClosed();
        struct sigaction after {};
        sigaction(SIGWINCH, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << "the handling found is back";
        raise(SIGWINCH);
        EXPECT_FALSE(terminal::owner().resized());
    })));
}

TEST(TerminalOwner, WriteAllWaitsForASlowReaderAndLosesNothing) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    std::string data(1 << 20, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 23);
    std::string received;
    std::thread reader([&] {
        char chunk[16384];
        ssize_t n = 0;
        while ((n = ::read(fds[0], chunk, sizeof chunk)) > 0) {
            received.append(chunk, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    writeAll(fds[1], data.data(), data.size());
    close(fds[1]);
    reader.join();
    close(fds[0]);
    EXPECT_EQ(received.size(), data.size());
    EXPECT_TRUE(received == data);
}
}  // namespace
