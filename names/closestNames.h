#pragma once
// Names as people type them: the comparison key of a name, and the names
// closest to one that matched nothing, for "did you mean".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The name with case and spacing gone: ASCII letters in lower case and digits
// kept, other ASCII characters (blanks, "-", "'", ".") dropped, other bytes
// kept as they are. "Alf Ori" and "alfori" have the same key.
std::string nameKey(std::string_view name);

// Edits between two texts (insert, delete, replace a character, or swap two
// neighbours), the optimal string alignment distance.
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidates closest to query by the edit distance of their keys, at most
// most of them, in the candidates' order, each once: those at the smallest
// distance within a few edits (more for longer names), else those that begin
// with the query. Empty when none is near, and for a query of more than 64
// letters and digits.
std::vector<std::string> closestNames(std::string_view query, const std::vector<std::string>& candidates,
                                      std::size_t most = 3);

// "A", "A or B", "A, B or C".
std::string joinedAlternatives(const std::vector<std::string>& names);
