#include "platform/console/consoleOutput.h"

#include <unistd.h>

#include <cerrno>

#include "platform/console/terminal.h"
#include "platform/console/textConsole.h"
#include "platform/writeAll.h"

namespace {
// The first failure to write the dialogue's text, for the exit status.
int outputFailure = 0;
}  // namespace

void ConsoleOutput::flush() {
    if (buffer_.empty()) return;
    const int failure = writeAll(fd_, buffer_.data(), buffer_.size());
    // Nobody reads on: the run ends here, as a filter's would.
    if (failure == EPIPE && fd_ == STDOUT_FILENO) terminal::endForGoneReader();
    if (failure != 0 && outputFailure == 0) outputFailure = failure;
    buffer_.clear();
}

int consoleOutputFailure() { return outputFailure; }
