// The page's program with the precise model, over ERFA compiled from source.

#include "precise/PreciseModel.h"
#include "web/pagePrecise.h"

std::unique_ptr<EphemerisModel> pagePreciseModel() { return std::make_unique<PreciseModel>(); }

bool pageStarMotions(EphemerisModel& model, CatalogueFile& files, const char* catalogueName,
                     const std::vector<NamedStar>& stars, std::string& reason) {
    return loadStarMotions(static_cast<PreciseModel&>(model), files, catalogueName, stars, reason);
}
