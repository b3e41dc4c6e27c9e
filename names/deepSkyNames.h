#pragma once
// Finding a deep-sky object by what people call it, for --center: its
// designation ("M 31", "M31", "NGC 7000"), its other designation ("NGC 224"),
// its name ("Andromeda Galaxy", "Pleiades") or the other name it is known by.
// Case and spacing do not matter; a number may have leading zeros.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "names/deepSky.h"

// The index in objects of the object that has the name, the first of several;
// false when none has it.
bool findDeepSkyObject(std::span<const DeepSkyObject> objects, std::string_view query, std::size_t& index);

// The names findDeepSkyObject knows, each once, for suggestions: every
// object's designation, then the names and other names.
std::vector<std::string> deepSkyNames(std::span<const DeepSkyObject> objects);

// The field that shows an object whole: three times its size, and at least
// leastDeepSkyWidth degrees (also for an object whose size is not known).
constexpr double leastDeepSkyWidth = 5.0;
double deepSkyFieldWidth(const DeepSkyObject& object);
