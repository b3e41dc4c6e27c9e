// Placeholder until PNG saving lands.
#include "platform/pngSaver.h"

namespace {
class NoSaver final : public MapObserver {
public:
    void mapFinished(const Screen&) override {}
};
}  // namespace

std::unique_ptr<MapObserver> makePngSaver(const std::string&, Console&) { return std::make_unique<NoSaver>(); }
