#pragma once
// The comparison key of a place's name, where accents do not matter either:
// "São Paulo", "Sao Paulo" and "sao-paulo" have one key.

#include <string>
#include <string_view>

// nameKey (names/closestNames.h) with the Latin letters that carry accents
// written as their plain letters ("ü" as "u", "ß" as "ss", "ł" as "l"), and
// the marks that are no letters left out as ASCII punctuation is (the
// typographic apostrophe, dashes, a combining accent). A name in plain ASCII
// has the same key as nameKey gives it.
std::string foldedKey(std::string_view name);

// Whether foldedKey(name) == key, given up at the first difference: for
// comparing a key with many names.
bool hasFoldedKey(std::string_view name, std::string_view key);
