#include "platform/files/pictureSaver.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/console/messages.h"
#include "platform/files/pngEncoder.h"
#include "platform/files/safeFile.h"
#include "platform/modules/sheetModule.h"

namespace {
constexpr char outOfMemory[] = "out of memory";

// The file names of map number n: map-00n.png, map-00n.svg and map-00n.pdf.
struct MapFileNames {
    explicit MapFileNames(int n) {
        std::snprintf(png, sizeof png, "map-%03d.png", n);
        std::snprintf(vector, sizeof vector, "map-%03d.svg", n);
        std::snprintf(page, sizeof page, "map-%03d.pdf", n);
    }
    char png[32];
    char vector[32];
    char page[32];
};

class DiskPictureSaver final : public PictureSaver {
public:
    DiskPictureSaver(std::string folder, int messageFd) : folder_(std::move(folder)), messageFd_(messageFd) {}

    // The map keeps its number even when a file cannot be saved, so that
    // map-003.png is always the third map of the run.
    void saveMap(const SavedMap& map) override {
        const MapFileNames names(++mapNumber_);
        const char* const png = names.png;
        const char* const vector = names.vector;
        const char* const page = names.page;
        std::string error;
        if (!folderReady(error)) {
            fail(png, "cannot create the folder: " + error);
            if (map.svg != nullptr) fail(vector, "cannot create the folder: " + error);
            if (map.pdfSheet != nullptr) fail(page, "cannot create the folder: " + error);
            return;
        }
        savePng(map, png);
        if (map.svg != nullptr &&
            !replaceFile(folder_.c_str(), vector, reinterpret_cast<const unsigned char*>(map.svg->data()),
                         map.svg->size(), error))
            fail(vector, error);
        if (map.pdfSheet != nullptr) {
            if (!sheetPdf(*map.pdfSheet, map.page, pdf_, error)) fail(page, "cannot draw the page: " + error);
            else if (!replaceFile(folder_.c_str(), page, pdf_.data(), pdf_.size(), error)) fail(page, error);
        }
    }

    void mapOutOfMemory(bool svg, bool pdf) override {
        const MapFileNames names(++mapNumber_);
        fail(names.png, outOfMemory);
        if (svg) fail(names.vector, outOfMemory);
        if (pdf) fail(names.page, outOfMemory);
    }

    bool drawsSheets() const override { return true; }

    int failures() const override { return failures_; }

private:
    void savePng(const SavedMap& map, const char* png) {
        std::string error;
        if (map.paperSheet != nullptr) {
            if (!sheetGreyImage(*map.paperSheet, map.paperScale, grey_, error)) fail(png, "cannot draw the chart: " + error);
            else if (!encodeGreyImage(grey_, bytes_)) fail(png, outOfMemory);
            else if (!replaceFile(folder_.c_str(), png, bytes_.data(), bytes_.size(), error)) fail(png, error);
        } else if (map.picture == nullptr) {
            const std::size_t size = encoder_.encode(map.screen);
            if (size == 0) fail(png, outOfMemory);
            else if (!replaceFile(folder_.c_str(), png, encoder_.data(), size, error)) fail(png, error);
        } else if (!encodePicture(*map.picture, bytes_)) {
            fail(png, outOfMemory);
        } else if (!replaceFile(folder_.c_str(), png, bytes_.data(), bytes_.size(), error)) {
            fail(png, error);
        }
    }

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
    GreyImage grey_;
    std::vector<unsigned char> pdf_;
    int mapNumber_ = 0;
    int failures_ = 0;
};
}  // namespace

std::unique_ptr<PictureSaver> makePictureSaver(const std::string& folder, int messageFd) {
    return std::make_unique<DiskPictureSaver>(folder, messageFd);
}
