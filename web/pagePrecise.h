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

// The precise model, or null where this program has not got it.
std::unique_ptr<EphemerisModel> pagePreciseModel();

// Gives model, made by pagePreciseModel, the motions of MOTIONS.DAT for the
// catalogue's stars (their HIP numbers from stars). False with the reason when
// they cannot be read; the stars then keep still, as in the program.
bool pageStarMotions(EphemerisModel& model, CatalogueFile& files, const char* catalogueName,
                     const std::vector<NamedStar>& stars, std::string& reason);
