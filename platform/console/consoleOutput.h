#pragma once
// The console's output half: where the dialogue's text goes and where the
// cursor is. A terminal gets ANSI sequences (ansiOutput.cpp); a file or pipe gets
// plain text, with cursor moves written as spaces (plainOutput.cpp). Both buffer
// their output and write it out through the terminal owner's writeAll.

#include <memory>
#include <string>
#include <string_view>

class ConsoleInput;

class ConsoleOutput {
public:
    explicit ConsoleOutput(int fd) : fd_(fd) {}
    virtual ~ConsoleOutput() = default;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // The meanings of Console's functions of the same names.
    virtual void clearScreen() = 0;
    virtual void setTextColour(int colour) = 0;
    virtual void cursorTo(int column, int row) = 0;
    virtual void writeChar(char c) = 0;
    virtual void endLine() = 0;
    // The cursor's row; a terminal whose input answers may be asked for it.
    virtual int cursorRow(ConsoleInput& input) = 0;

    // An answer the terminal echoed itself ended with Enter: the cursor is at
    // the start of the next row, which may since have scrolled.
    void answerEchoedByTerminal() {
        column_ = 1;
        ++row_;
        rowKnown_ = false;
    }

    // Others wrote lines on the same terminal (messages on standard error):
    // the cursor is at the start of a row no longer known.
    void linesWrittenBeside() {
        column_ = 1;
        rowKnown_ = false;
    }

    // Bytes written as they are, with no change to the cursor's place: the
    // escape sequences of a query, and the batch echo of an answer.
    void emit(std::string_view bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= flushSize) flush();
    }
    // Everything written so far is shown.
    void flush();

protected:
    int fd() const { return fd_; }

    int column_ = 1;
    int row_ = 1;
    bool rowKnown_ = false;  // row_ follows from what was written since a clear

private:
    static constexpr std::size_t flushSize = 8192;  // so that any line takes constant memory
    int fd_;
    std::string buffer_;
};

// ANSI sequences to a terminal on fd.
std::unique_ptr<ConsoleOutput> makeAnsiOutput(int fd);
// Plain text to a file or pipe on fd.
std::unique_ptr<ConsoleOutput> makePlainOutput(int fd);
