// Input from a terminal: answers are edited by the terminal itself in line
// mode; in key mode each key press is read as it is made, a function key's
// whole escape sequence counting as one key.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "display/Console.h"
#include "platform/console/consoleInput.h"
#include "platform/console/keySequence.h"
#include "platform/console/mouseReport.h"
#include "platform/console/consoleOutput.h"
#include "platform/console/presenterWait.h"
#include "platform/console/terminal.h"

namespace {
constexpr int cursorReportTimeoutMs = 250;
constexpr char escape = 27;
constexpr int escapeSequenceGapMs = 10;  // the bytes of one key's sequence arrive together
constexpr int longestEscapeSequence = 32;
constexpr std::size_t mostKeysTypedAhead = 64;
constexpr std::size_t maxLineBytes = 4096;  // of an answer line; the rest is dropped

long long monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000LL + now.tv_nsec / 1000000L;
}

class TerminalInput final : public ConsoleInput {
public:
    explicit TerminalInput(int fd) : fd_(fd) { terminal::watchInput(fd); }

    void prepareAnswer() override {
        setKeyMode(false);
        typeAhead_.clear();
    }

    // Ctrl-D after part of a line ends the input as Ctrl-D on an empty one does.
    bool readAnswer(int maxLength, std::string& answer, ConsoleOutput& output) override {
        std::string line;
        for (;;) {
            char c = 0;
            if (readByte(c) <= 0) return false;
            if (c == '\n') break;
            if (line.size() < maxLineBytes) line.push_back(c);
        }
        // Mouse reports the terminal sent just before a picture switched them
        // off are no part of what was typed.
        removeMouseReports(line);
        answer = line.substr(0, static_cast<std::size_t>(maxLength > 0 ? maxLength : 0));
        // The terminal echoed the line and its Enter; where that left the
        // cursor depends on the editing, so the row must be asked for.
        output.answerEchoedByTerminal();
        return true;
    }

    void prepareKeys() override { setKeyMode(true); }

    bool keyTypedAhead() const override { return !typeAhead_.empty(); }

    bool keyPressed(ConsoleOutput& output) override {
        setKeyMode(true);
        output.flush();
        return inputReady(0);
    }

    int readKey(PresenterWait& wait) override { return nextKey(wait, -1); }
    int readKeyWithin(PresenterWait& wait, int timeoutMs) override { return nextKey(wait, timeoutMs); }

    // ESC [ 6 n; keys typed before the answer are kept for readKey.
    bool askCursor(ConsoleOutput& output, int& row, int& column) override {
        output.flush();
        setKeyMode(true);
        output.emit("\x1b[6n");
        output.flush();
        std::string reply;
        while (inputReady(cursorReportTimeoutMs) && !inputEnded_) {
            char c = 0;
            if (readByte(c) <= 0) break;
            if (reply.empty() && c != escape) {
                if (typeAhead_.size() < mostKeysTypedAhead) typeAhead_.push_back(c);
                continue;
            }
            reply.push_back(c);
            if (c == 'R' || reply.size() > 32) break;
        }
        int reportedRow = 0;
        int reportedColumn = 0;
        if (std::sscanf(reply.c_str(), "\x1b[%d;%dR", &reportedRow, &reportedColumn) != 2 || reportedRow < 1) {
            return false;
        }
        row = reportedRow;
        column = reportedColumn;
        return true;
    }

private:
    void setKeyMode(bool keys) {
        if (keyMode_ == keys) return;
        terminal::useKeyMode(keys);
        keyMode_ = keys;
    }

    // The next key, as readKey; with timeoutMs >= 0, noKeyYet once that
    // long has passed without one.
    int nextKey(PresenterWait& wait, int timeoutMs) {
        const long long deadline = timeoutMs >= 0 ? monotonicMs() + timeoutMs : -1;
        for (;;) {
            if (wait.keyHeld() || wait.poll()) return wait.takeKey();
            if (!typeAhead_.empty()) {
                const int key = static_cast<unsigned char>(typeAhead_.front());
                typeAhead_.erase(0, 1);
                return key;
            }
            const long long left = deadline < 0 ? -1 : deadline - monotonicMs();
            if (deadline >= 0 && left <= 0) return noKeyYet;
            if (keyOrWake(wait, static_cast<int>(left))) {
                char c = 0;
                if (readByte(c) <= 0) return noMoreKeys;
                if (c == escape) {
                    // A mouse report is passed on, and counts as the ESC key
                    // that every other sequence counts as, unless it moves the
                    // map; so do the arrows and the keypad's keys.
                    const std::string sequence = readEscapeSequence();
                    MouseReport report;
                    if (readMouseReport(sequence, report)) {
                        wait.pointerAtCell(report.column, report.row);
                        if (wait.pointerActionAtCell(report.column, report.row, report.button, report.released))
                            return keyMapMove;
                    } else if (const int key = keyOfSequence(sequence); key != 0) {
                        return key;
                    }
                }
                return static_cast<unsigned char>(c);
            }
        }
    }

    // 1, or 0 at the end of input, -1 on an error.
    int readByte(char& c) {
        if (terminal::takeHeldInput(c)) return 1;
        if (inputEnded_) return 0;
        for (;;) {
            const ssize_t got = ::read(fd_, &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) inputEnded_ = true;
            return static_cast<int>(got);
        }
    }

    bool inputReady(int timeoutMs) {
        if (inputEnded_ || terminal::inputHeld()) return true;  // the next read reports the end at once
        pollfd descriptor{fd_, POLLIN, 0};
        for (;;) {
            const int ready = ::poll(&descriptor, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            return ready > 0;
        }
    }

    // Blocks until a key can be read (true), or the presenter has something to
    // do or its service interval has passed (false): nothing runs meanwhile.
    // Blocks at most limitMs when that is >= 0, which ends a wait for a time.
    bool keyOrWake(PresenterWait& wait, int limitMs) {
        if (inputEnded_ || terminal::inputHeld()) return true;
        pollfd descriptors[3] = {{fd_, POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLIN, 0}};
        int wake[2] = {-1, -1};
        const int wakeCount = wait.wakeDescriptors(wake);
        for (int i = 0; i < wakeCount; ++i) descriptors[1 + i].fd = wake[i];
        // Waiting for ever: first for a while with the speaker fed, then without.
        const int interval = wait.serviceIntervalMs();
        const int serviceTimeout = interval < 0 ? wait.restAfterMs() : interval;
        const bool limited = limitMs >= 0 && (serviceTimeout < 0 || limitMs < serviceTimeout);
        const int timeout = limited ? limitMs : serviceTimeout;
        for (;;) {
            const int ready = ::poll(descriptors, static_cast<nfds_t>(1 + wakeCount), timeout);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0 && interval < 0 && !limited) wait.rest();
            if (ready <= 0) return false;
            if (wakeCount > 0) wait.wakeSeen();
            return descriptors[0].revents != 0;
        }
    }

    // A function or cursor key sends ESC and more; the whole sequence is one key,
    // ESC, so that its later bytes (the Q of F2's ESC O Q) are not read as keys.
    // Returns the bytes after the ESC.
    std::string readEscapeSequence() {
        std::string sequence;
        char c = 0;
        if (!inputReady(escapeSequenceGapMs) || readByte(c) <= 0) return sequence;
        sequence.push_back(c);
        if (c != '[' && c != 'O') return sequence;  // Alt with a key: ESC and that key
        const bool controlSequence = c == '[';
        for (int i = 0; i < longestEscapeSequence && inputReady(escapeSequenceGapMs) && readByte(c) > 0; ++i) {
            sequence.push_back(c);
            // A control sequence ends at its final byte; SS3 is one byte long.
            if (!controlSequence || (c >= '@' && c <= '~')) return sequence;
        }
        return sequence;
    }

    int fd_;
    std::string typeAhead_;
    bool inputEnded_ = false;
    bool keyMode_ = false;
};
}  // namespace

std::unique_ptr<ConsoleInput> makeTerminalInput(int fd) { return std::make_unique<TerminalInput>(fd); }
