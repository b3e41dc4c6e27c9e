// The console's text on a terminal: ANSI sequences for colours, clearing and
// cursor moves. The cursor's row is followed from what is written and asked of
// the terminal only when that cannot tell it.
#include <sys/ioctl.h>

#include <cstdio>

#include "platform/console/consoleInput.h"
#include "platform/console/consoleOutput.h"
#include "platform/console/terminal.h"

namespace {
constexpr char backspace = 8;

// EGA colour numbers to ANSI colour numbers (0 black, 1 blue, ..., 4 red, ...).
constexpr int ansiColourOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class AnsiOutput final : public ConsoleOutput {
public:
    explicit AnsiOutput(int fd) : ConsoleOutput(fd) { terminal::watchOutput(fd); }

    void clearScreen() override {
        emit("\x1b[2J\x1b[H");
        column_ = 1;
        row_ = 1;
        rowKnown_ = true;
    }

    void setTextColour(int colour) override {
        colour &= 15;
        char sequence[16];
        const int base = colour >= 8 ? 90 : 30;
        std::snprintf(sequence, sizeof sequence, "\x1b[%dm", base + ansiColourOf[colour & 7]);
        emit(sequence);
        terminal::colourInForce(sequence);
    }

    void cursorTo(int column, int row) override {
        if (column < 1) column = 1;
        if (row < 1) row = 1;
        char sequence[32];
        std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row, column);
        emit(sequence);
        column_ = column;
        row_ = row;
    }

    void writeChar(char c) override {
        emit(std::string_view(&c, 1));
        if (c != backspace) ++column_;
        else if (column_ > 1) --column_;
    }

    void endLine() override {
        emit("\r\n");
        column_ = 1;
        ++row_;
    }

    // Since a clear, every character written is known: the row is known too
    // unless a line may have wrapped or the screen may have scrolled, or the user
    // has typed since. Only then is the terminal asked, so that keys typed ahead
    // at start-up are not caught in the answer to the question.
    int cursorRow(ConsoleInput& input) override {
        int row = 0;
        int column = 0;
        if (!rowCertain() && input.askCursor(*this, row, column)) {
            row_ = row;
            column_ = column;
            rowKnown_ = true;
        }
        return row_;
    }

private:
    bool rowCertain() const {
        if (!rowKnown_) return false;
        winsize size{};
        if (ioctl(fd(), TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
        return column_ <= size.ws_col && row_ <= size.ws_row;
    }
};
}  // namespace

std::unique_ptr<ConsoleOutput> makeAnsiOutput(int fd) { return std::make_unique<AnsiOutput>(fd); }
