#include "names/closestNames.h"

#include <algorithm>

namespace {
// Edits allowed: one, and one more for every four characters of the query,
// up to this many.
constexpr std::size_t mostEdits = 3;
constexpr std::size_t charactersPerEdit = 4;
// A query shorter than this is not taken as the start of a name.
constexpr std::size_t shortestPrefix = 3;
// No name is anywhere near this long: a longer query gets no suggestion, and
// the comparisons stay short whatever is typed.
constexpr std::size_t longestQuery = 64;

bool isLetterOrDigit(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

std::string nameKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) key.push_back(c);
        else if (isLetterOrDigit(u)) key.push_back(u >= 'A' && u <= 'Z' ? static_cast<char>(u - 'A' + 'a') : c);
    }
    return key;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    // Three rows of the table: two back, one back, this one.
    std::vector<std::size_t> twoBack(b.size() + 1), oneBack(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) oneBack[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = oneBack[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({oneBack[j] + 1, row[j - 1] + 1, replace});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], twoBack[j - 2] + 1);
        }
        std::swap(twoBack, oneBack);
        std::swap(oneBack, row);
    }
    return oneBack[b.size()];
}

std::vector<std::string> closestNames(std::string_view query, const std::vector<std::string>& candidates,
                                      std::size_t most) {
    const std::string key = nameKey(query);
    if (key.size() > longestQuery) return {};
    const std::size_t allowed = std::min(mostEdits, 1 + key.size() / charactersPerEdit);
    struct Near {
        std::size_t distance;
        std::size_t index;
    };
    std::vector<Near> near;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::size_t distance = editDistance(key, nameKey(candidates[i]));
        if (distance <= allowed) near.push_back({distance, i});
    }
    if (near.empty() && key.size() >= shortestPrefix) {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (nameKey(candidates[i]).compare(0, key.size(), key) == 0) near.push_back({0, i});
        }
    }
    std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
    std::vector<std::string> names;
    for (const Near& n : near) {
        if (names.size() >= most || n.distance > near.front().distance) break;
        if (std::find(names.begin(), names.end(), candidates[n.index]) == names.end())
            names.push_back(candidates[n.index]);
    }
    return names;
}

std::string joinedAlternatives(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}
