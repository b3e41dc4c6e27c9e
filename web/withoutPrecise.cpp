// The page's default program: the 1980 model only, without ERFA.

#include "web/pagePrecise.h"

std::unique_ptr<EphemerisModel> pagePreciseModel() { return nullptr; }

bool pageStarMotions(EphemerisModel&, CatalogueFile&, const char*, const std::vector<NamedStar>&, std::string&) {
    return false;
}
