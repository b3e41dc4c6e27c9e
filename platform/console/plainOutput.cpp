// The console's text in a file or pipe: no escape sequences at all. A cursor
// move along the row becomes the spaces up to the column where the next
// character is written; a move to another row is not shown.
#include "platform/console/consoleInput.h"
#include "platform/console/consoleOutput.h"

namespace {
constexpr char backspace = 8;

class PlainOutput final : public ConsoleOutput {
public:
    using ConsoleOutput::ConsoleOutput;

    void clearScreen() override {
        column_ = 1;
        row_ = 1;
        rowKnown_ = true;
        pendingColumn_ = 0;
    }

    void setTextColour(int) override {}

    void cursorTo(int column, int) override { pendingColumn_ = column < 1 ? 1 : column; }

    void writeChar(char c) override {
        if (c == backspace) {
            const int from = pendingColumn_ > 0 ? pendingColumn_ : column_;
            pendingColumn_ = from > 1 ? from - 1 : 1;
            return;
        }
        for (; column_ < pendingColumn_; ++column_) emit(" ");
        pendingColumn_ = 0;
        emit(std::string_view(&c, 1));
        ++column_;
    }

    void endLine() override {
        emit("\n");
        column_ = 1;
        ++row_;
        pendingColumn_ = 0;
    }

    int cursorRow(ConsoleInput&) override { return row_; }

private:
    int pendingColumn_ = 0;  // the column the next character goes to, when moved
};
}  // namespace

std::unique_ptr<ConsoleOutput> makePlainOutput(int fd) { return std::make_unique<PlainOutput>(fd); }
