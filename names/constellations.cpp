#include "names/constellations.h"

#include "ephemeris/decimal.h"
#include "names/dataLines.h"

namespace {
constexpr int numberFields = 3;  // right ascension, declination, width
}  // namespace

bool readConstellationLine(std::string_view line, Constellation& constellation) {
    if (line.empty() || line.front() == '*') return false;
    std::string_view rest = line;
    const std::string_view abbreviation = takeField(rest);
    double values[numberFields] = {};
    for (double& value : values) {
        if (!parseDecimal(takeField(rest), value)) return false;
    }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (abbreviation.empty() || rest.empty()) return false;
    if (!(values[0] >= 0 && values[0] < 24 && values[1] >= -90 && values[1] <= 90 && values[2] > 0 &&
          values[2] <= 360))
        return false;
    constellation.abbreviation = printableName(abbreviation);
    constellation.name = printableName(rest);
    constellation.raHours = values[0];
    constellation.decDegrees = values[1];
    constellation.widthDegrees = values[2];
    return true;
}

bool readConstellations(DataFile& file, const char* name, std::vector<Constellation>& constellations,
                        std::string& reason) {
    constellations.clear();
    return readDataLines(
        file, name,
        [&](std::string_view line) {
            Constellation constellation;
            if (readConstellationLine(line, constellation)) constellations.push_back(std::move(constellation));
        },
        reason);
}
