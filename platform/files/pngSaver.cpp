// Saves every finished map as DIR/map-001.png, DIR/map-002.png, ...
#include "platform/files/pngSaver.h"

#include "platform/files/pictureSaver.h"

namespace {
// The exact screen is the picture saver's plainest form: one PNG a map, no
// picture made from it and no SVG beside it.
class PngSaver final : public MapSaver {
public:
    PngSaver(const std::string& folder, int messageFd) : files_(makePictureSaver(folder, messageFd)) {}

    void mapFinished(const Screen& screen) override { files_->saveMap(SavedMap{screen}); }
    int failures() const override { return files_->failures(); }

private:
    std::unique_ptr<PictureSaver> files_;
};
}  // namespace

std::unique_ptr<MapSaver> makePngSaver(const std::string& folder, int messageFd) {
    return std::make_unique<PngSaver>(folder, messageFd);
}
