// Saves every finished map as DIR/map-001.png, DIR/map-002.png, ...
#include "platform/pngSaver.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/pngFile.h"

namespace {
class PngSaver final : public MapObserver {
public:
    PngSaver(std::string folder, Console& console) : folder_(std::move(folder)), console_(console) {}

    // The map keeps its number even when it cannot be saved, so that
    // map-003.png is always the third map of the run.
    void mapFinished(const Screen& screen) override {
        ++mapNumber_;
        char name[32];
        std::snprintf(name, sizeof name, "map-%03d.png", mapNumber_);
        const std::string path = (std::filesystem::path(folder_) / name).string();
        std::string error;
        std::error_code made;
        std::filesystem::create_directories(folder_, made);
        if (made) error = "cannot create the folder: " + made.message();
        else if (writeScreenPng(path, screen, error)) return;
        console_.writeText("Could not save the map as " + path + ": " + error);
        console_.endLine();
    }

private:
    std::string folder_;
    Console& console_;
    int mapNumber_ = 0;
};
}  // namespace

std::unique_ptr<MapObserver> makePngSaver(const std::string& folder, Console& console) {
    return std::make_unique<PngSaver>(folder, console);
}
