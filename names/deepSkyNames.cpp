#include "names/deepSkyNames.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "names/closestNames.h"
#include "names/designations.h"

namespace {
// A field three times as wide as the object.
constexpr double fieldPerSize = 3.0;
constexpr double arcminPerDegree = 60.0;

bool matches(std::string_view name, const std::string& key) {
    return !name.empty() && (nameKey(name) == key || withoutLeadingZeros(nameKey(name)) == key);
}
// A designation of two objects written as one, "NGC 5194/5", stands for the
// first by itself too.
bool designationMatches(const std::string& designation, const std::string& key) {
    return matches(designation, key) || matches(std::string_view(designation).substr(0, designation.find('/')), key);
}
}  // namespace

bool findDeepSkyObject(std::span<const DeepSkyObject> objects, std::string_view query, std::size_t& index) {
    const std::string key = withoutLeadingZeros(nameKey(query));
    if (key.empty()) return false;
    // Designations first, then names: "M 45" before a name that reads the same.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const DeepSkyObject& o = objects[i];
            const bool found = pass == 0 ? designationMatches(o.designation, key) || designationMatches(o.otherDesignation, key)
                                         : matches(o.name, key) || matches(o.alias, key);
            if (found) {
                index = i;
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> deepSkyNames(std::span<const DeepSkyObject> objects) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    const auto add = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second) names.push_back(name);
    };
    for (const DeepSkyObject& o : objects) add(o.designation);
    for (const DeepSkyObject& o : objects) {
        add(o.name);
        add(o.alias);
    }
    return names;
}

double deepSkyFieldWidth(const DeepSkyObject& object) {
    const double width = fieldPerSize * object.majorArcmin / arcminPerDegree;
    return std::isfinite(width) ? std::clamp(width, leastDeepSkyWidth, 360.0) : leastDeepSkyWidth;
}
