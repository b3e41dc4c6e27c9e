#include "platform/files/safeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/writeAll.h"

namespace {
// Tries at a temporary name already taken before giving up.
constexpr int temporaryNameTries = 64;
constexpr std::size_t nameRoom = 256;

// Signals whose default action ends the process and that can be held off. The
// process's own faults (SIGSEGV and the like) are not held: they cannot wait.
constexpr int terminatingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,   SIGUSR1,
                                      SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL};

// Holds the terminating signals for as long as it lives; a signal that arrives
// meanwhile is delivered when it ends.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (int signalNumber : terminatingSignals) sigaddset(&held, signalNumber);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // A write past the file-size limit raises SIGXFSZ as well as failing with
    // EFBIG; the failure is reported, so the signal it raised is dropped.
    void dropOwnFileSizeSignal() {
        if (sigismember(&previous_, SIGXFSZ) == 1) return;
        sigset_t fileSize;
        sigemptyset(&fileSize);
        sigaddset(&fileSize, SIGXFSZ);
        const timespec noWait{0, 0};
        sigtimedwait(&fileSize, nullptr, &noWait);
    }

private:
    sigset_t previous_{};
};

void setReason(std::string& error, int number) { error = std::strerror(number); }

// The existing entry at name, if any, may be replaced: true, or false with the
// reason. Only a regular file that can be written is replaced.
bool mayReplace(int folderFd, const char* name, std::string& error) {
    struct stat info{};
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return true;
        setReason(error, errno);
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        error = "it is a symbolic link, which is not replaced";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it exists and is not a regular file";
        return false;
    }
    // Even where the user may write anything, a file with no write permission
    // at all was made read-only on purpose.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || faccessat(folderFd, name, W_OK, AT_EACCESS) != 0) {
        error = "the file is read-only";
        return false;
    }
    return true;
}

// A temporary name beside name that no other run can have chosen at the same
// moment: the process id and a changing number.
void temporaryName(char (&buffer)[nameRoom], const char* name, int attempt) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(attempt) << 20);
    std::snprintf(buffer, sizeof buffer, ".%s.%ld-%06lx", name, static_cast<long>(getpid()), mixed & 0xFFFFFFul);
}
}  // namespace

bool replaceFile(const char* folder, const char* name, const unsigned char* data, std::size_t size,
                 std::string& error) {
    if (std::strlen(name) + 32 > nameRoom || std::strchr(name, '/') != nullptr) {
        setReason(error, ENAMETOOLONG);
        return false;
    }
    const int folderFd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        setReason(error, errno);
        return false;
    }
    bool replaced = false;
    if (mayReplace(folderFd, name, error)) {
        HeldSignals held;
        char temporary[nameRoom];
        int fd = -1;
        int failure = 0;
        for (int attempt = 0; attempt < temporaryNameTries && fd < 0; ++attempt) {
            temporaryName(temporary, name, attempt);
            fd = ::openat(folderFd, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            failure = errno;
            if (fd < 0 && failure != EEXIST) break;
        }
        if (fd < 0) {
            setReason(error, failure);
        } else {
            failure = writeAll(fd, data, size);
            bool written = failure == 0;
            // A full disk or a quota may show only when the file is closed.
            if (::close(fd) != 0 && written) {
                failure = errno;
                written = false;
            }
            if (written && renameat(folderFd, temporary, folderFd, name) != 0) {
                failure = errno;
                written = false;
            }
            if (!written) {
                unlinkat(folderFd, temporary, 0);
                if (failure == EFBIG) held.dropOwnFileSizeSignal();
                setReason(error, failure);
            }
            replaced = written;
        }
    }
    ::close(folderFd);
    return replaced;
}
