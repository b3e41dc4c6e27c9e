// The page's program with the precise model, over ERFA compiled from source.

#include "precise/PreciseModel.h"
#include "web/pagePrecise.h"

bool preciseBuiltIn() { return true; }

std::unique_ptr<EphemerisModel> pagePreciseModel(CatalogueFile& files, const char* catalogueName,
                                                 const std::vector<NamedStar>& stars, std::string& unread) {
    auto model = std::make_unique<PreciseModel>();
    // Without their motions the stars keep still, as in the program.
    if (loadStarMotions(*model, files, catalogueName, stars, unread)) unread.clear();
    return model;
}
