#pragma once
// The precise model in the page. ERFA is compiled into the page's second
// program only (nocta-precise.wasm), which the page loads for an address that
// asks for --precise, so that the default page's download stays as small as it
// was. Each program is linked with one of withPrecise.cpp and withoutPrecise.cpp.

#include <memory>
#include <string>
#include <vector>

#include "catalogue/CatalogueFile.h"
#include "driver/EphemerisModel.h"
#include "names/starNames.h"

// Whether this program has the precise model.
bool preciseBuiltIn();

// The precise model with the motions of MOTIONS.DAT for the catalogue's stars
// (their HIP numbers from stars), or null where it is not built in. When the
// motions cannot be read the model keeps the stars still and unread says why.
std::unique_ptr<EphemerisModel> pagePreciseModel(CatalogueFile& files, const char* catalogueName,
                                                 const std::vector<NamedStar>& stars, std::string& unread);
