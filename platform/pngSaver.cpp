// Saves every finished map as DIR/map-001.png, DIR/map-002.png, ...
#include "platform/pngSaver.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/messages.h"
#include "platform/pngEncoder.h"
#include "platform/safeFile.h"

namespace {
class PngSaver final : public MapSaver {
public:
    PngSaver(std::string folder, int messageFd) : folder_(std::move(folder)), messageFd_(messageFd) {}

    // The map keeps its number even when it cannot be saved, so that
    // map-003.png is always the third map of the run.
    void mapFinished(const Screen& screen) override {
        ++mapNumber_;
        char name[32];
        std::snprintf(name, sizeof name, "map-%03d.png", mapNumber_);
        std::string error;
        if (!folderReady(error)) return fail(name, "cannot create the folder: " + error);
        const std::size_t size = encoder_.encode(screen);
        if (size == 0) return fail(name, "out of memory");
        if (!replaceFile(folder_.c_str(), name, encoder_.data(), size, error)) fail(name, error);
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
    int mapNumber_ = 0;
    int failures_ = 0;
};
}  // namespace

std::unique_ptr<MapSaver> makePngSaver(const std::string& folder, int messageFd) {
    return std::make_unique<PngSaver>(folder, messageFd);
}
