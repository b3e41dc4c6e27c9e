#pragma once
// The data files on disk: the current directory first, then the copies installed
// with the program (or, for a binary in the build tree, the repository's copy).

#include <memory>
#include <string>
#include <vector>

#include "catalogue/DataFile.h"

// How long a read waits for a file that gives nothing (a FIFO whose writer
// writes nothing) before it fails, in milliseconds.
constexpr int catalogueWaitMs = 10000;

// Looks in the current directory, then the install data directory, then the
// source tree.
std::unique_ptr<DataFile> makeDataFile();

// Looks for a bare name in each folder in turn ("" is the current directory);
// a name with a "/" is opened as it is. Only a missing file moves on to the
// next folder; any other failure is reported. A read that waits waitMs for
// data fails.
std::unique_ptr<DataFile> makeDataFile(std::vector<std::string> folders, int waitMs = catalogueWaitMs);
