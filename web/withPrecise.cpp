// The page's program with the precise model, over ERFA compiled from source.

#include "precise/PreciseModel.h"
#include "web/pagePrecise.h"

const PreciseModelMaker pagePreciseModel = []() -> std::unique_ptr<EphemerisModel> {
    return std::make_unique<PreciseModel>();
};

// The model is the one pagePreciseModel made.
const StarMotionsReader pageStarMotions = [](EphemerisModel& model, DataFile& files, const char* catalogueName,
                                             const std::vector<NamedStar>& stars, std::string& reason) {
    return loadStarMotions(static_cast<PreciseModel&>(model), files, catalogueName, stars, reason);
};

const AlmanacReporter pageAlmanacPage = almanacPage;
