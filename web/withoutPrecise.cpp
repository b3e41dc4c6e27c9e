// The page's default program: the 1980 model only, without ERFA.

#include "web/pagePrecise.h"

const PreciseModelMaker pagePreciseModel = nullptr;
const StarMotionsReader pageStarMotions = nullptr;
const AlmanacReporter pageAlmanacPage = nullptr;
