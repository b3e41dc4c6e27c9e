#pragma once
// The precise model in the page. ERFA is compiled into the page's second
// program only (nocta-precise.wasm), which the page loads for an address that
// asks for --precise, so that the default page's download stays as small as it
// was. Each program is linked with one of withPrecise.cpp and withoutPrecise.cpp,
// which give the page's sources of the chart (app/chartAssembly.h) their
// preciseModel and starMotions, and the reports of --tonight and --events
// (app/almanacRun.h), which are made with the precise model: all null in the
// default program.

#include <memory>
#include <string>
#include <vector>

#include "app/almanacRun.h"
#include "catalogue/DataFile.h"
#include "model/EphemerisModel.h"
#include "names/starNames.h"

using PreciseModelMaker = std::unique_ptr<EphemerisModel> (*)();
using StarMotionsReader = bool (*)(EphemerisModel& model, DataFile& files, const char* catalogueName,
                                   const std::vector<NamedStar>& stars, std::string& reason);

extern const PreciseModelMaker pagePreciseModel;
extern const StarMotionsReader pageStarMotions;
using AlmanacReporter = AlmanacPage (*)(CommandLine& line, DataFile& files, long long nowUtSeconds);
extern const AlmanacReporter pageAlmanacPage;
