// POSIX reading of the catalogue file.
#include "platform/catalogueFile.h"

#include "platform/executablePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {
class DiskCatalogue final : public CatalogueFile {
public:
    explicit DiskCatalogue(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    ~DiskCatalogue() override { close(); }

    bool open(const char* name, std::string& reason) override {
        close();
        const std::string bare = name;
        if (bare.find('/') != std::string::npos || folders_.empty()) return openPath(bare, reason) == 0;
        for (std::size_t i = 0; i < folders_.size(); ++i) {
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
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return static_cast<long>(got);
            if (errno == EINTR) continue;
            reason = std::strerror(errno);
            return -1;
        }
    }

    void close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // The name as given when it was found in the current directory, else the
    // path it was found at.
    std::string displayName(const char* name) override { return path_.empty() ? std::string(name) : path_; }

private:
    // Opens path for reading: 0, or the error number with its reason. Either
    // way path_ names the file tried.
    int openPath(const std::string& path, std::string& reason) {
        path_ = path;
        // Non-blocking, so that a FIFO without a writer cannot hold up the open.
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
        const int flags = fcntl(fd, F_GETFL);
        if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        fd_ = fd;
        return 0;
    }

    std::vector<std::string> folders_;
    std::string path_;  // where the file was opened, or failed other than by missing
    int fd_ = -1;
};
}  // namespace

std::unique_ptr<CatalogueFile> makeCatalogueFile(std::vector<std::string> folders) {
    return std::make_unique<DiskCatalogue>(std::move(folders));
}

std::unique_ptr<CatalogueFile> makeCatalogueFile() {
    return makeCatalogueFile({"", executableFolder() + "/" NOCTA_RELATIVE_DATA_DIR, NOCTA_DATA_DIR, NOCTA_SOURCE_DIR});
}
