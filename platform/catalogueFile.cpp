// Placeholder until the catalogue file lands.
#include "platform/catalogueFile.h"

namespace {
class MissingCatalogue final : public CatalogueFile {
public:
    bool open(const char*, std::string& reason) override { reason = "No such file or directory"; return false; }
    long read(char*, std::size_t, std::string&) override { return 0; }
    void close() override {}
};
}  // namespace

std::unique_ptr<CatalogueFile> makeCatalogueFile() { return std::make_unique<MissingCatalogue>(); }
