#pragma once
// Where the running program lives, so that its installed files are found
// relative to it wherever the installation was put.

#include <string>

// The folder holding the executable, or "" when it cannot be told.
std::string executableFolder();
