#include "names/deepSky.h"

#include <cmath>
#include <limits>

#include "ephemeris/decimal.h"
#include "names/dataLines.h"

namespace {
// The columns, counted from 1 as the file's header counts them: first, last.
struct Columns {
    std::size_t first;
    std::size_t last;
};
constexpr Columns designationColumns{1, 16};
constexpr Columns otherColumns{18, 27};
constexpr Columns typeColumns{29, 31};
constexpr Columns magnitudeColumns{33, 36};
constexpr Columns majorColumns{38, 43};
constexpr Columns minorColumns{45, 50};
constexpr Columns angleColumns{52, 54};
constexpr Columns raColumns{56, 64};
constexpr Columns decColumns{66, 73};
constexpr std::size_t namesColumn = 75;
constexpr std::string_view aliasSeparator = " | ";

// Sizes beyond these are no object's: the largest, the Magellanic Clouds,
// span about 11 degrees.
constexpr double largestArcmin = 60.0 * 180.0;
constexpr double faintestMagnitude = 40.0;
constexpr double brightestMagnitude = -30.0;

struct TypeCode {
    const char* code;
    DeepSkyType type;
    const char* name;
};
constexpr TypeCode typeCodes[] = {
    {"gx", DeepSkyType::galaxy, "galaxy"},
    {"oc", DeepSkyType::openCluster, "open cluster"},
    {"gc", DeepSkyType::globularCluster, "globular cluster"},
    {"nb", DeepSkyType::nebula, "nebula"},
    {"pn", DeepSkyType::planetaryNebula, "planetary nebula"},
    {"snr", DeepSkyType::supernovaRemnant, "supernova remnant"},
    {"cn", DeepSkyType::clusterWithNebula, "cluster with nebula"},
    {"dn", DeepSkyType::darkNebula, "dark nebula"},
    {"ast", DeepSkyType::asterism, "asterism"},
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string_view columns(std::string_view line, Columns c) {
    if (c.first > line.size()) return {};
    return trimmed(line.substr(c.first - 1, c.last - c.first + 1));
}

// A field that may be blank: true with the value (not a number for blank),
// false when it holds something other than a number.
bool optionalNumber(std::string_view field, double& value) {
    if (field.empty()) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return parseDecimal(field, value);
}
}  // namespace

const char* deepSkyTypeName(DeepSkyType type) {
    for (const TypeCode& t : typeCodes)
        if (t.type == type) return t.name;
    return "object";
}

int messierNumber(const DeepSkyObject& object) {
    const std::string_view d = object.designation;
    if (d.size() < 3 || d.substr(0, 2) != "M ") return 0;
    int number = 0;
    for (const char c : d.substr(2)) {
        if (c < '0' || c > '9' || number > 1000) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool readDeepSkyLine(std::string_view line, DeepSkyObject& object) {
    if (line.empty() || line.front() == '*') return false;
    const std::string_view designation = columns(line, designationColumns);
    const std::string_view code = columns(line, typeColumns);
    if (designation.empty()) return false;
    const TypeCode* type = nullptr;
    for (const TypeCode& t : typeCodes)
        if (code == t.code) type = &t;
    if (type == nullptr) return false;
    DeepSkyObject read;
    if (!optionalNumber(columns(line, magnitudeColumns), read.magnitude) ||
        !optionalNumber(columns(line, majorColumns), read.majorArcmin) ||
        !optionalNumber(columns(line, minorColumns), read.minorArcmin) ||
        !optionalNumber(columns(line, angleColumns), read.positionAngle) ||
        !parseDecimal(columns(line, raColumns), read.raHours) || !parseDecimal(columns(line, decColumns), read.decDegrees))
        return false;
    if (!(read.raHours >= 0 && read.raHours < 24 && read.decDegrees >= -90 && read.decDegrees <= 90)) return false;
    if (!std::isnan(read.magnitude) && !(read.magnitude >= brightestMagnitude && read.magnitude <= faintestMagnitude))
        return false;
    // A size is both axes, each above 0 and within reason; else none.
    if (std::isnan(read.minorArcmin)) read.minorArcmin = read.majorArcmin;
    if (!(read.majorArcmin > 0 && read.majorArcmin <= largestArcmin && read.minorArcmin > 0 &&
          read.minorArcmin <= read.majorArcmin)) {
        read.majorArcmin = read.minorArcmin = std::numeric_limits<double>::quiet_NaN();
    }
    if (!(read.positionAngle >= 0 && read.positionAngle <= 360)) read.positionAngle = std::numeric_limits<double>::quiet_NaN();
    read.type = type->type;
    read.designation = printableName(designation);
    read.otherDesignation = printableName(columns(line, otherColumns));
    if (line.size() >= namesColumn) {
        const std::string_view names = trimmed(line.substr(namesColumn - 1));
        const std::size_t bar = names.find(aliasSeparator);
        read.name = printableName(trimmed(names.substr(0, bar)));
        if (bar != std::string_view::npos) read.alias = printableName(trimmed(names.substr(bar + aliasSeparator.size())));
    }
    object = std::move(read);
    return true;
}

bool readDeepSky(DataFile& file, const char* name, std::vector<DeepSkyObject>& objects, std::string& reason) {
    return readDataLines(
        file, name,
        [&](std::string_view line) {
            DeepSkyObject object;
            if (objects.size() < deepSkyCapacity && readDeepSkyLine(line, object)) objects.push_back(std::move(object));
        },
        reason);
}

bool shownByDefault(const DeepSkyObject& object) {
    return messierNumber(object) > 0 || object.magnitude <= defaultDeepSkyMagnitude;
}
