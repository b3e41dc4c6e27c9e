#include "names/skyNames.h"

#include <algorithm>
#include <unordered_set>

#include "names/closestNames.h"
#include "names/designations.h"

namespace {
constexpr int16_t bodyCount = 10;
constexpr const char* bodyNames[bodyCount] = {"Sun",    "Mercury", "Venus",   "Mars",  "Jupiter",
                                              "Saturn", "Uranus",  "Neptune", "Pluto", "Moon"};

// Greek letters spelt out, and the three letters the catalogue writes.
struct GreekLetter {
    const char* word;
    const char* letters;
};
constexpr GreekLetter greekLetters[] = {
    {"alpha", "alf"},   {"beta", "bet"},  {"gamma", "gam"}, {"delta", "del"},   {"epsilon", "eps"},
    {"zeta", "zet"},    {"theta", "the"}, {"iota", "iot"},  {"kappa", "kap"},   {"lambda", "lam"},
    {"omicron", "omi"}, {"sigma", "sig"}, {"upsilon", "ups"}, {"omega", "ome"},
};

bool findByKey(const SkyNames& names, const std::string& key, SkyObject& found) {
    if (key.empty()) return false;
    for (int16_t slot = 0; slot < bodyCount; ++slot) {
        if (nameKey(bodyNames[slot]) == key) {
            found = {SkyObjectKind::body, slot, 0, bodyNames[slot]};
            return true;
        }
    }
    for (std::size_t i = 0; i < names.constellations.size(); ++i) {
        const Constellation& c = names.constellations[i];
        if (nameKey(c.name) == key || nameKey(c.abbreviation) == key) {
            found = {SkyObjectKind::constellation, -1, i, c.name};
            return true;
        }
    }
    // Of several stars with the name, the brightest; of equals, the first.
    const NamedStar* best = nullptr;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < names.stars.size(); ++i) {
        const NamedStar& s = names.stars[i];
        if (!s.properName.empty() && nameKey(s.properName) == key &&
            (best == nullptr || s.magnitude < best->magnitude)) {
            best = &s;
            bestIndex = i;
        }
    }
    if (best != nullptr) {
        found = {SkyObjectKind::star, -1, bestIndex, best->properName};
        return true;
    }
    for (std::size_t i = 0; i < names.stars.size(); ++i) {
        const NamedStar& s = names.stars[i];
        if ((!s.designation.empty() && nameKey(s.designation) == key) || (!s.hip.empty() && nameKey(s.hip) == key)) {
            found = {SkyObjectKind::star, -1, i, s.designation.empty() ? s.hip : s.designation};
            return true;
        }
    }
    return false;
}

// A double star by its system's name: the brightest of the components that
// share the letter and the constellation ("alf Cen" is alf1Cen, not alf2Cen);
// of equals, the first.
bool findSystemByKey(const SkyNames& names, const std::string& key, SkyObject& found) {
    if (key.empty()) return false;
    const NamedStar* best = nullptr;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < names.stars.size(); ++i) {
        const NamedStar& s = names.stars[i];
        if (!s.designation.empty() && isComponentOf(nameKey(s.designation), key) &&
            (best == nullptr || s.magnitude < best->magnitude)) {
            best = &s;
            bestIndex = i;
        }
    }
    if (best == nullptr) return false;
    found = {SkyObjectKind::star, -1, bestIndex, best->designation};
    return true;
}

// The keys a query may stand for, in the order they are tried: as typed; with
// a Greek letter spelt out abbreviated; then each of those with leading zeros
// dropped and with the constellation's genitive abbreviated.
std::vector<std::string> queryKeys(std::string_view query) {
    const std::string key = nameKey(query);
    std::vector<std::string> keys{key};
    for (const GreekLetter& greek : greekLetters) {
        const std::string_view word = greek.word;
        if (key.size() > word.size() && key.compare(0, word.size(), word) == 0) {
            keys.push_back(greek.letters + key.substr(word.size()));
            break;
        }
    }
    const std::size_t typed = keys.size();
    for (std::size_t i = 0; i < typed; ++i) {
        const std::string zeros = withoutLeadingZeros(keys[i]);
        const std::string genitive = genitiveAbbreviated(zeros);
        if (zeros != keys[i]) keys.push_back(zeros);
        if (!genitive.empty()) keys.push_back(genitive);
    }
    return keys;
}
}  // namespace

const char* bodyName(int16_t slot) { return slot >= 0 && slot < bodyCount ? bodyNames[slot] : nullptr; }

bool findSkyObject(const SkyNames& names, std::string_view query, SkyObject& found) {
    const std::vector<std::string> keys = queryKeys(query);
    for (const std::string& key : keys)
        if (findByKey(names, key, found)) return true;
    for (const std::string& key : keys)
        if (findSystemByKey(names, key, found)) return true;
    return false;
}

std::vector<std::string> allSkyNames(const SkyNames& names) {
    std::vector<std::string> all;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second) all.push_back(name);
    };
    for (const char* body : bodyNames) add(body);
    for (const Constellation& c : names.constellations) {
        add(c.name);
        add(c.abbreviation);
    }
    for (const NamedStar& s : names.stars) add(s.properName);
    for (const NamedStar& s : names.stars) add(s.designation);
    return all;
}

std::vector<std::string> suggestSkyNames(const SkyNames& names, std::string_view query) {
    constexpr std::size_t abbreviationLength = 3;
    std::vector<std::string> candidates;
    const bool withAbbreviations = nameKey(query).size() <= abbreviationLength;
    for (const char* body : bodyNames) candidates.push_back(body);
    for (const Constellation& c : names.constellations) {
        candidates.push_back(c.name);
        if (withAbbreviations) candidates.push_back(c.abbreviation);
    }
    for (const NamedStar& s : names.stars) {
        if (!s.properName.empty()) candidates.push_back(s.properName);
    }
    for (const NamedStar& s : names.stars) {
        if (!s.designation.empty()) candidates.push_back(s.designation);
    }
    return closestNames(query, candidates);
}
