#include "platform/textConsole.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {
constexpr char backspace = 8;
constexpr int starToneHoldMs = 20;
constexpr int presenterPollMs = 15;      // how often a window is serviced while waiting
constexpr int cursorReportTimeoutMs = 250;
constexpr char escape = 27;
constexpr int escapeSequenceGapMs = 10;   // the bytes of one key's sequence arrive together
constexpr int longestEscapeSequence = 32;

// ---- the terminal's saved state, restorable from a signal handler ----------

struct SavedTerminal {
    volatile sig_atomic_t saved = 0;          // input is a terminal and original holds its mode
    volatile sig_atomic_t modeChanged = 0;    // the console changed the terminal's mode
    volatile sig_atomic_t colourChanged = 0;  // the console changed the text colour
    volatile sig_atomic_t handlersSet = 0;
    int fd = -1;
    int outputFd = -1;                      // set only when output is a terminal
    termios original{};
    termios current{};                      // the mode the console is in now
    char colour[16] = {};                   // the colour sequence in force, if any
};
SavedTerminal savedTerminal;

constexpr char resetSequence[] = "\x1b[0m\x1b[?25h";

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// The terminal as it was found, without forgetting what the console had set,
// so that resuming after Ctrl-Z can set it again.
void giveTerminalBack() {
    if (savedTerminal.saved && savedTerminal.modeChanged) tcsetattr(savedTerminal.fd, TCSANOW, &savedTerminal.original);
    if (savedTerminal.outputFd >= 0 && savedTerminal.colourChanged) {
        writeAll(savedTerminal.outputFd, resetSequence, sizeof resetSequence - 1);
    }
}

void onFatalSignal(int signalNumber) {
    restoreTerminal();
    if (savedTerminal.outputFd >= 0) writeAll(savedTerminal.outputFd, "\r\n", 2);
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

// Ctrl-Z: the shell gets the terminal as it was found; on resuming, the
// console's own mode and colour come back.
void onStopSignal(int) {
    const int savedErrno = errno;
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
    errno = savedErrno;
}

// Remembers the terminal (input, output or both) so that interrupts, hang-ups,
// fatal errors and the end of the program leave it as it was found.
void watchTerminal(const ConsoleSetup& setup) {
    if (setup.terminalInput && !savedTerminal.saved && tcgetattr(setup.inputFd, &savedTerminal.original) == 0) {
        savedTerminal.fd = setup.inputFd;
        savedTerminal.current = savedTerminal.original;
        savedTerminal.saved = 1;
    }
    if (setup.terminalOutput) savedTerminal.outputFd = setup.outputFd;
    if ((!setup.terminalInput && !setup.terminalOutput) || savedTerminal.handlersSet) return;
    savedTerminal.handlersSet = 1;
    catchStopSignal();
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) {
        sigaction(signalNumber, &action, nullptr);
    }
    std::atexit(restoreTerminal);
}

// ---- output ------------------------------------------------------------------

// EGA colour numbers to ANSI colour numbers (0 black, 1 blue, ..., 4 red, ...).
constexpr int ansiColourOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class PlatformConsole final : public Console {
public:
    explicit PlatformConsole(const ConsoleSetup& setup) : setup_(setup) {
        watchTerminal(setup_);
    }
    ~PlatformConsole() override {
        flush();
        restoreTerminal();
    }

    void clearScreen() override {
        if (setup_.terminalOutput) emit("\x1b[2J\x1b[H");
        column_ = 1;
        row_ = 1;
        rowKnown_ = true;
        pendingColumn_ = 0;
    }

    void setTextColour(int colour) override {
        if (!setup_.terminalOutput) return;
        colour &= 15;
        char sequence[16];
        const int base = colour >= 8 ? 90 : 30;
        std::snprintf(sequence, sizeof sequence, "\x1b[%dm", base + ansiColourOf[colour & 7]);
        emit(sequence);
        std::memcpy(savedTerminal.colour, sequence, sizeof sequence);
        savedTerminal.colourChanged = 1;
    }

    void cursorTo(int column, int row) override {
        if (column < 1) column = 1;
        if (row < 1) row = 1;
        if (setup_.terminalOutput) {
            char sequence[32];
            std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
            emit(sequence);
            column_ = column;
            row_ = row;
        } else {
            pendingColumn_ = column;
        }
    }

    // Since a clear, every character written is known: the row is known too
    // unless a line may have wrapped or the screen may have scrolled, or the user
    // has typed since. Only then is the terminal asked, so that keys typed ahead
    // at start-up are not caught in the answer to the question.
    int cursorRow() override {
        if (setup_.terminalOutput && setup_.terminalInput && !rowCertain()) {
            int reported = 0;
            if (askCursorRow(reported)) {
                row_ = reported;
                rowKnown_ = true;
            }
        }
        return row_;
    }

    void writeText(std::string_view text) override {
        for (char c : text) writeChar(c);
    }

    void writeChar(char c) override {
        if (c == backspace) {
            if (setup_.terminalOutput) {
                emit(std::string_view(&c, 1));
                if (column_ > 1) --column_;
            } else {
                const int from = pendingColumn_ > 0 ? pendingColumn_ : column_;
                pendingColumn_ = from > 1 ? from - 1 : 1;
            }
            return;
        }
        if (!setup_.terminalOutput && pendingColumn_ > column_) {
            output_.append(static_cast<std::size_t>(pendingColumn_ - column_), ' ');
            column_ = pendingColumn_;
        }
        pendingColumn_ = 0;
        emit(std::string_view(&c, 1));
        ++column_;
    }

    void endLine() override {
        emit(setup_.terminalOutput ? "\r\n" : "\n");
        column_ = 1;
        ++row_;
        pendingColumn_ = 0;
    }

    bool readAnswer(int maxLength, std::string& answer) override {
        answer.clear();
        // The prompt appears only once the terminal edits lines again, so that
        // whatever is typed after it is read with line editing.
        if (setup_.terminalInput) {
            setKeyMode(false);
            typeAhead_.clear();
        }
        flush();
        bool sawAnything = false;
        bool pendingCr = false;
        for (;;) {
            char c = 0;
            const int got = nextInputByte(c);
            if (got <= 0) {
                // At a terminal, Ctrl-D after part of a line ends the input as
                // Ctrl-D on an empty one does; a piped last line still counts.
                if (setup_.terminalInput) return false;
                if (pendingCr) keepAnswerByte('\r', maxLength, answer);
                if (!sawAnything) return false;
                break;
            }
            sawAnything = true;
            if (c == '\n') break;
            if (pendingCr) {
                keepAnswerByte('\r', maxLength, answer);
                pendingCr = false;
            }
            if (c == '\r' && !setup_.terminalInput) {
                pendingCr = true;
                continue;
            }
            keepAnswerByte(c, maxLength, answer);
        }
        if (setup_.terminalInput) {
            // The terminal echoed the line and its Enter; where that left the
            // cursor depends on the editing, so the row must be asked for.
            column_ = 1;
            ++row_;
            rowKnown_ = false;
        } else {
            endLine();
            flush();
        }
        return true;
    }

    bool keyWaiting() override {
        if (presenterKey_ >= 0 || !typeAhead_.empty()) return true;
        if (pollPresenter()) return true;
        if (!setup_.terminalInput) return false;  // no key is pressed during a batch pass
        setKeyMode(true);
        flush();
        return inputReady(0);
    }

    int readKey() override {
        if (!setup_.terminalInput) {
            flush();
            return readKeyLine();
        }
        setKeyMode(true);
        flush();
        for (;;) {
            if (presenterKey_ >= 0 || pollPresenter()) {
                const int key = presenterKey_;
                presenterKey_ = -1;
                return key;
            }
            if (!typeAhead_.empty()) {
                const int key = static_cast<unsigned char>(typeAhead_.front());
                typeAhead_.erase(0, 1);
                return key;
            }
            if (inputReady(setup_.presenter != nullptr ? presenterPollMs : -1)) {
                char c = 0;
                const int got = readByte(c);
                if (got <= 0) return noMoreKeys;
                if (c == escape) skipEscapeSequence();
                return static_cast<unsigned char>(c);
            }
        }
    }

    void toneOn(int hz) override {
        if (setup_.sound != nullptr) setup_.sound->toneOn(hz);
    }
    void toneOff() override {
        if (setup_.sound != nullptr) setup_.sound->toneOff();
    }

    void pause(int milliseconds) override {
        flush();
        if (!setup_.waitPauses || milliseconds <= 0) return;
        sleepServicing(milliseconds);
    }

    void starToneHeld() override {
        if (setup_.sound == nullptr || !setup_.sound->audible() || !setup_.waitPauses) return;
        sleepServicing(starToneHoldMs);
    }

    CalendarDate todayDate() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr) return {1980, 1, 1};
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }

private:
    void emit(std::string_view text) {
        output_.append(text);
        if (output_.size() >= 8192) flush();
    }

    void flush() {
        if (output_.empty()) return;
        writeAll(setup_.outputFd, output_.data(), output_.size());
        output_.clear();
    }

    // Batch echo: the answer line exactly as read, through the output buffer,
    // which is written out as it fills, so that a line of any length takes
    // constant memory.
    void keepAnswerByte(char c, int maxLength, std::string& answer) {
        if (!setup_.terminalInput) emit(std::string_view(&c, 1));
        if (static_cast<int>(answer.size()) < maxLength) answer.push_back(c);
    }

    // One byte of input: 1, or 0 at the end of input, -1 on an error.
    int nextInputByte(char& c) {
        if (setup_.terminalInput) return readByte(c);
        if (bufferStart_ == bufferEnd_) {
            const int got = fill();
            if (got <= 0) return got;
        }
        c = buffer_[bufferStart_++];
        return 1;
    }

    int fill() {
        for (;;) {
            const ssize_t got = ::read(setup_.inputFd, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                inputEnded_ = true;
                return got < 0 ? -1 : 0;
            }
            bufferStart_ = 0;
            bufferEnd_ = static_cast<std::size_t>(got);
            return 1;
        }
    }

    int readByte(char& c) {
        if (inputEnded_) return 0;
        for (;;) {
            const ssize_t got = ::read(setup_.inputFd, &c, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) inputEnded_ = true;
            return static_cast<int>(got);
        }
    }

    // A function or cursor key sends ESC and more; the whole sequence is one key,
    // ESC, so that its later bytes (the Q of F2's ESC O Q) are not read as keys.
    void skipEscapeSequence() {
        char c = 0;
        if (!inputReady(escapeSequenceGapMs) || readByte(c) <= 0) return;
        if (c != '[' && c != 'O') return;  // Alt with a key: ESC and that key
        const bool controlSequence = c == '[';
        for (int i = 0; i < longestEscapeSequence && inputReady(escapeSequenceGapMs) && readByte(c) > 0; ++i) {
            // A control sequence ends at its final byte; SS3 is one byte long.
            if (!controlSequence || (c >= '@' && c <= '~')) return;
        }
    }

    // Batch key wait: each line's first character is a key; an empty line is none.
    int readKeyLine() {
        for (;;) {
            char c = 0;
            int got = nextInputByte(c);
            if (got <= 0) return noMoreKeys;
            if (c == '\n') continue;
            const int key = static_cast<unsigned char>(c);
            while ((got = nextInputByte(c)) > 0 && c != '\n') {
            }
            if (key == '\r') continue;  // a CR LF line is empty too
            return key;
        }
    }

    bool inputReady(int timeoutMs) {
        if (inputEnded_) return true;  // the next read reports the end at once
        pollfd descriptor{setup_.inputFd, POLLIN, 0};
        for (;;) {
            const int ready = ::poll(&descriptor, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            return ready > 0;
        }
    }

    bool pollPresenter() {
        if (setup_.presenter == nullptr) return false;
        if (presenterKey_ < 0) presenterKey_ = setup_.presenter->pollKey();
        return presenterKey_ >= 0;
    }

    void sleepServicing(int milliseconds) {
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        for (;;) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long elapsed = (now.tv_sec - start.tv_sec) * 1000L + (now.tv_nsec - start.tv_nsec) / 1000000L;
            const long left = milliseconds - elapsed;
            if (left <= 0) return;
            if (setup_.presenter != nullptr) pollPresenter();
            const long step = setup_.presenter != nullptr && left > presenterPollMs ? presenterPollMs : left;
            timespec wait{step / 1000, (step % 1000) * 1000000L};
            while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
            }
        }
    }

    // Key mode: single key presses, no echo, no Enter. Line mode: the terminal's
    // own editing, as it was found.
    void setKeyMode(bool keys) {
        if (!setup_.terminalInput || !savedTerminal.saved || keyMode_ == keys) return;
        termios mode = savedTerminal.original;
        if (keys) {
            mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
            mode.c_cc[VMIN] = 1;
            mode.c_cc[VTIME] = 0;
        }
        savedTerminal.current = mode;
        tcsetattr(setup_.inputFd, TCSANOW, &mode);
        savedTerminal.modeChanged = 1;
        keyMode_ = keys;
    }

    bool rowCertain() const {
        if (!rowKnown_) return false;
        winsize size{};
        if (ioctl(setup_.outputFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
        return column_ <= size.ws_col && row_ <= size.ws_row;
    }

    // Asks the terminal where the cursor is (ESC [ 6 n); keys typed meanwhile are
    // kept for readKey.
    bool askCursorRow(int& row) {
        flush();
        setKeyMode(true);
        emit("\x1b[6n");
        flush();
        std::string reply;
        while (inputReady(cursorReportTimeoutMs) && !inputEnded_) {
            char c = 0;
            if (readByte(c) <= 0) break;
            if (reply.empty() && c != '\x1b') {
                if (typeAhead_.size() < 64) typeAhead_.push_back(c);
                continue;
            }
            reply.push_back(c);
            if (c == 'R' || reply.size() > 32) break;
        }
        int reportedRow = 0;
        int reportedColumn = 0;
        if (std::sscanf(reply.c_str(), "\x1b[%d;%dR", &reportedRow, &reportedColumn) != 2 || reportedRow < 1) return false;
        row = reportedRow;
        column_ = reportedColumn;
        return true;
    }

    ConsoleSetup setup_;
    std::string output_;
    std::string typeAhead_;
    char buffer_[4096];
    std::size_t bufferStart_ = 0;
    std::size_t bufferEnd_ = 0;
    bool inputEnded_ = false;
    bool keyMode_ = false;
    int presenterKey_ = -1;
    int column_ = 1;
    int row_ = 1;
    bool rowKnown_ = false;  // row_ follows from what was written since a clear
    int pendingColumn_ = 0;  // plain output: the column the next character goes to
};
}  // namespace

std::unique_ptr<Console> makeConsole(const ConsoleSetup& setup) { return std::make_unique<PlatformConsole>(setup); }

void restoreTerminal() {
    giveTerminalBack();
    savedTerminal.modeChanged = 0;
    savedTerminal.colourChanged = 0;
}
