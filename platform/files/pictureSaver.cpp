#include "platform/files/pictureSaver.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/console/messages.h"
#include "platform/files/pngEncoder.h"
#include "platform/files/safeFile.h"

namespace {
constexpr char outOfMemory[] = "out of memory";

// The file names of map number n: map-00n.png and map-00n.svg.
struct MapFileNames {
    explicit MapFileNames(int n) {
        std::snprintf(png, sizeof png, "map-%03d.png", n);
        std::snprintf(vector, sizeof vector, "map-%03d.svg", n);
    }
    char png[32];
    char vector[32];
};

class DiskPictureSaver final : public PictureSaver {
public:
    DiskPictureSaver(std::string folder, int messageFd) : folder_(std::move(folder)), messageFd_(messageFd) {}

    // The map keeps its number even when a file cannot be saved, so that
    // map-003.png is always the third map of the run.
    void saveMap(const Screen& screen, const Picture* picture, const std::string* svg) override {
        const MapFileNames names(++mapNumber_);
        const char* const png = names.png;
        const char* const vector = names.vector;
        std::string error;
        if (!folderReady(error)) {
            fail(png, "cannot create the folder: " + error);
            if (svg != nullptr) fail(vector, "cannot create the folder: " + error);
            return;
        }
        if (picture == nullptr) {
            const std::size_t size = encoder_.encode(screen);
            if (size == 0) fail(png, outOfMemory);
            else if (!replaceFile(folder_.c_str(), png, encoder_.data(), size, error)) fail(png, error);
        } else if (!encodePicture(*picture, bytes_)) {
            fail(png, outOfMemory);
        } else if (!replaceFile(folder_.c_str(), png, bytes_.data(), bytes_.size(), error)) {
            fail(png, error);
        }
        if (svg != nullptr &&
            !replaceFile(folder_.c_str(), vector, reinterpret_cast<const unsigned char*>(svg->data()), svg->size(),
                         error))
            fail(vector, error);
    }

    void mapOutOfMemory(bool svg) override {
        const MapFileNames names(++mapNumber_);
        fail(names.png, outOfMemory);
        if (svg) fail(names.vector, outOfMemory);
    }

    int failures() const override { return failures_; }

private:
    // The folder is made when it is missing, also when it went away mid-run.
    bool folderReady(std::string& error) {
        struct stat info{};
        if (::stat(folder_.c_str(), &info) == 0 || errno != ENOENT) return true;
        std::error_code made;
        std::filesystem::create_directories(folder_, made);
        if (made) error = made.message();
        return !made;
    }

    void fail(const char* name, const std::string& reason) {
        ++failures_;
        const std::string path = (std::filesystem::path(folder_) / name).string();
        reportProblem("could not save the map as " + escapeControls(path) + ": " + reason, messageFd_);
    }

    std::string folder_;
    int messageFd_;
    PngEncoder encoder_;
    HeapBytes bytes_;
    int mapNumber_ = 0;
    int failures_ = 0;
};
}  // namespace

std::unique_ptr<PictureSaver> makePictureSaver(const std::string& folder, int messageFd) {
    return std::make_unique<DiskPictureSaver>(folder, messageFd);
}
