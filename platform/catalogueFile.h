#pragma once
// The catalogue on disk: the current directory first, then the copy installed
// with the program (or, for a binary in the build tree, the repository's copy).

#include <memory>

#include "catalogue/CatalogueFile.h"

std::unique_ptr<CatalogueFile> makeCatalogueFile();
