// POSIX reading of the catalogue file.
#include "platform/files/diskCatalogue.h"

#include "names/constellations.h"
#include "names/figures.h"
#include "platform/modules/executablePath.h"
#include "platform/console/messages.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

namespace {
// A real catalogue is about 80 KB; reading stops here, so that a link to an
// endless device or a huge file cannot hold up the start.
constexpr std::size_t catalogueReadLimit = std::size_t{16} << 20;

long long monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits up to waitMs for fd to have something to read (or its end): false
// when nothing came in that time. A FIFO that has never had a writer never
// becomes readable, but its read ends at once without waiting.
bool readableWithin(int fd, int waitMs) {
    const long long deadline = monotonicMs() + waitMs;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const long long left = deadline - monotonicMs();
        const int result = poll(&ready, 1, left > 0 ? static_cast<int>(left) : 0);
        if (result > 0) return true;
        if (result == 0) return false;
        if (errno != EINTR) return true;  // the read that follows says what is wrong
    }
}

// What a data file of that name holds, for a message about it.
const char* contents(const std::string& name) {
    const std::string file = name.substr(name.rfind('/') + 1);
    if (file == constellationFileName) return "constellations";
    if (file == figureFileName) return "figures";
    return "stars";
}

bool firstLimitReport(const std::string& path) {
    static std::set<std::string> reported;
    return reported.insert(path).second;
}

class DiskCatalogue final : public DataFile {
public:
    DiskCatalogue(std::vector<std::string> folders, bool installedFolders, int waitMs)
        : folders_(std::move(folders)), installedFoldersPending_(installedFolders), waitMs_(waitMs) {}
    ~DiskCatalogue() override { close(); }

    bool open(const char* name, std::string& reason) override {
        close();
        bytesRead_ = 0;
        cut_ = false;
        const std::string bare = name;
        bare_ = bare;
        if (bare.find('/') != std::string::npos || folders_.empty()) return openPath(bare, reason) == 0;
        for (std::size_t i = 0;; ++i) {
            // Where the program is installed is looked up only when needed.
            if (i == folders_.size() && installedFoldersPending_) addInstalledFolders();
            if (i == folders_.size()) break;
            const std::string path = folders_[i].empty() ? bare : folders_[i] + "/" + bare;
            std::string failure;
            const int error = openPath(path, failure);
            if (error == 0) return true;
            // The first folder's reason stands when the file is nowhere.
            if (i == 0 || (error != ENOENT && error != ENOTDIR)) reason = failure;
            if (error != ENOENT && error != ENOTDIR) return false;
        }
        path_.clear();
        return false;
    }

    long read(char* buffer, std::size_t size, std::string& reason) override {
        if (fd_ < 0) return 0;
        if (bytesRead_ >= catalogueReadLimit) {
            // A file of exactly the limit has simply ended.
            char probe = 0;
            if (!cut_ && ::read(fd_, &probe, 1) == 1) {
                cut_ = true;
                // Once a run for each file, which may be read more than once.
                if (firstLimitReport(path_)) {
                    reportProblem("stopped reading " + escapeControls(path_) + " after 16 MiB; the " + contents(bare_) +
                                  " up to there are loaded");
                }
            }
            return 0;
        }
        if (size > catalogueReadLimit - bytesRead_) size = catalogueReadLimit - bytesRead_;
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) {
                bytesRead_ += static_cast<std::size_t>(got);
                return static_cast<long>(got);
            }
            if (errno == EINTR) continue;
            // A FIFO whose writer writes nothing would hold up the start for ever.
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (readableWithin(fd_, waitMs_)) continue;
                char text[64];
                std::snprintf(text, sizeof text, "nothing came in %g s; it was given up", waitMs_ / 1000.0);
                reason = text;
                return -1;
            }
            reason = std::strerror(errno);
            return -1;
        }
    }

    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    bool cutShort() const override { return cut_; }

    // A regular file within the read limit; a larger one is read in order, to the limit.
    bool openSize(std::size_t& size) override {
        struct stat info{};
        if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
            static_cast<unsigned long long>(info.st_size) > catalogueReadLimit)
            return false;
        size = static_cast<std::size_t>(info.st_size);
        return true;
    }

    long readAt(std::size_t offset, char* buffer, std::size_t size, std::string& reason) override {
        if (fd_ < 0 || offset >= catalogueReadLimit) return 0;
        if (size > catalogueReadLimit - offset) size = catalogueReadLimit - offset;
        for (;;) {
            const ssize_t got = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
            if (got >= 0) return static_cast<long>(got);
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            return -1;
        }
    }

    // The name as given when it was found in the current directory, else the
    // path it was found at.
    std::string displayName(const char* name) override { return path_.empty() ? std::string(name) : path_; }

private:
    // Opens path for reading: 0, or the error number with its reason. Either
    // way path_ names the file tried.
    int openPath(const std::string& path, std::string& reason) {
        path_ = path;
        // Non-blocking, so that a FIFO without a writer cannot hold up the open,
        // and a read that would wait waits only as long as read allows.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            reason = std::strerror(error);
            return error;
        }
        struct stat info{};
        if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            reason = std::strerror(EISDIR);
            return EISDIR;
        }
        fd_ = fd;
        return 0;
    }

    void addInstalledFolders() {
        installedFoldersPending_ = false;
        const std::string here = executableFolder();
        folders_.push_back(here + "/" NOCTA_RELATIVE_DATA_DIR);
        folders_.push_back(NOCTA_DATA_DIR);
#ifdef NOCTA_SOURCE_DIR
        // The source tree only for the program in its own build folder: a copy
        // installed or moved elsewhere must not read a path of the build machine,
        // which on another machine anybody may have made.
        if (!here.empty() && here == canonicalPath(NOCTA_BUILD_DIR)) folders_.push_back(NOCTA_SOURCE_DIR);
#endif
    }

#ifdef NOCTA_SOURCE_DIR
    // The path with its links resolved, as the executable's own path is; "" when
    // it does not resolve.
    static std::string canonicalPath(const char* path) {
        char* resolved = ::realpath(path, nullptr);
        if (resolved == nullptr) return {};
        std::string result = resolved;
        std::free(resolved);
        return result;
    }
#endif

    std::vector<std::string> folders_;
    bool installedFoldersPending_;
    int waitMs_;
    std::string bare_;  // the name asked for
    std::string path_;  // where the file was opened, or failed other than by missing
    int fd_ = -1;
    std::size_t bytesRead_ = 0;
    bool cut_ = false;  // more followed the limit
};
}  // namespace

std::unique_ptr<DataFile> makeDataFile(std::vector<std::string> folders, int waitMs) {
    return std::make_unique<DiskCatalogue>(std::move(folders), false, waitMs);
}

std::unique_ptr<DataFile> makeDataFile() {
    return std::make_unique<DiskCatalogue>(std::vector<std::string>{""}, true, catalogueWaitMs);
}
