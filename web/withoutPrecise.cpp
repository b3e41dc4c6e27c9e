// The page's default program: the 1980 model only, without ERFA.

#include "web/pagePrecise.h"

bool preciseBuiltIn() { return false; }

std::unique_ptr<EphemerisModel> pagePreciseModel(CatalogueFile&, const char*, const std::vector<NamedStar>&,
                                                 std::string&) {
    return nullptr;
}
