#include "platform/consoleOutput.h"

#include "platform/terminal.h"

void ConsoleOutput::flush() {
    if (buffer_.empty()) return;
    terminal::writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
}
