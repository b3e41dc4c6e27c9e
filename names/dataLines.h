#pragma once
// The lines of a data file beside the catalogue (the catalogue itself, the
// constellations, the figures), split as the catalogue loader splits them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "catalogue/DataFile.h"

// Characters of a line that are kept; the rest of a longer line is dropped.
constexpr std::size_t dataLineColumns = 4096;

// Opens the file of that name and gives each of its lines to take, without the
// line end: CR LF, LF and CR all end a line, a Ctrl-Z ends the data, and a last
// line without a line end counts unless the file's read limit cut it. False, with the reason (the file's name
// first), when the file cannot be opened or read.
bool readDataLines(DataFile& file, const char* name, const std::function<void(std::string_view)>& take,
                   std::string& reason);

// The next field of a line, separated by blanks, taken off the front of rest;
// empty when only blanks are left.
std::string_view takeField(std::string_view& rest);

// The length of the UTF-8 sequence at text[at] when it is well formed (no
// overlong form, no surrogate, at most U+10FFFF) and stands for a printable
// character, U+00A0 or above; else 0 (also at or past the end).
std::size_t printableSequenceLength(std::string_view text, std::size_t at);

// A name read from a data file, safe to write to a terminal, a title or a
// tab-separated list: printable ASCII and UTF-8 sequences of printable
// characters are kept, a tab becomes a space, and every other byte (control
// characters, C1 controls, bytes that are not UTF-8) becomes '?'. A catalogue
// from anywhere can then not send escape sequences through the names.
std::string printableName(std::string_view text);
