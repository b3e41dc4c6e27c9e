#include "platform/standardStreams.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {
int guardedDescriptors = 0;
bool brokenPipesIgnored = false;
void (*brokenPipeDisposition)(int) = SIG_DFL;
}  // namespace

int guardStandardDescriptors() {
    int closed = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        closed |= 1 << fd;
        // The lowest free number is taken, which is fd, as those below are open.
        const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            ::close(null);
        }
    }
    guardedDescriptors = closed;
    return closed;
}

void ignoreBrokenPipes() {
    const auto previous = signal(SIGPIPE, SIG_IGN);
    if (previous == SIG_ERR) return;
    brokenPipeDisposition = previous;
    brokenPipesIgnored = true;
}
