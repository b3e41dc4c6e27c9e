#include "app/namedCentre.h"

#include <string_view>
#include <vector>

#include "names/closestNames.h"
#include "names/deepSkyNames.h"
#include "platform/console/messages.h"

namespace {
// The text in quotes, its control characters shown escaped.
std::string quoted(std::string_view text) { return "\"" + escapeControls(text) + "\""; }

// True when the query names a constellation by its own name or abbreviation:
// the stars are looked up after those, so that none can take the name first.
// (A name found only with its Greek letter spelt out may yet be a star's.)
bool constellationBeforeAnyStar(const SkyNames& names, std::string_view query) {
    SkyObject found;
    if (!findSkyObject(names, query, found) || found.kind != SkyObjectKind::constellation) return false;
    const Constellation& c = names.constellations[found.index];
    const std::string key = nameKey(query);
    return nameKey(c.name) == key || nameKey(c.abbreviation) == key;
}
}  // namespace

bool centreNeedsNames(const CommandLine& line) {
    SkyObject found;
    return !line.centreName.empty() && !findSkyObject(SkyNames{}, line.centreName, found);
}

bool resolveCentre(CommandLine& line, const SkyNames& names, const std::string& unreadable, std::string& error,
                   std::span<const DeepSkyObject> deepSky) {
    if (line.centreName.empty()) return true;
    SkyObject found;
    ChartRequest& request = line.request;
    if (!findSkyObject(names, line.centreName, found)) {
        std::size_t index = 0;
        if (findDeepSkyObject(deepSky, line.centreName, index)) {
            const DeepSkyObject& object = deepSky[index];
            request.centreRaHours = object.raHours;
            request.centreDecDegrees = object.decDegrees;
            request.centreForJ2000 = true;
            if (!request.widthDegrees) request.widthDegrees = deepSkyFieldWidth(object);
            return true;
        }
        error = "--center: no object called " + quoted(line.centreName);
        // The nearest of the sky's names and the deep-sky objects' together.
        std::vector<std::string> near = suggestSkyNames(names, line.centreName);
        if (!deepSky.empty()) {
            for (std::string& name : closestNames(line.centreName, deepSkyNames(deepSky))) near.push_back(std::move(name));
            near = closestNames(line.centreName, near);
        }
        if (!near.empty()) error += "; did you mean " + joinedAlternatives(near) + "?";
        if (!unreadable.empty()) error += " (names unavailable: " + escapeControls(unreadable) + ")";
        return false;
    }
    switch (found.kind) {
    case SkyObjectKind::body:
        request.centreSlot = found.bodySlot;
        break;
    case SkyObjectKind::star: {
        const NamedStar& star = names.stars[found.index];
        request.centreSlot = star.slot;
        request.centreRaHours = star.raHours;
        request.centreDecDegrees = star.decDegrees;
        break;
    }
    case SkyObjectKind::constellation: {
        const Constellation& c = names.constellations[found.index];
        request.centreRaHours = c.raHours;
        request.centreDecDegrees = c.decDegrees;
        request.centreForJ2000 = true;
        if (!request.widthDegrees) request.widthDegrees = c.widthDegrees;
        break;
    }
    }
    return true;
}

bool resolveCentreFromFiles(CommandLine& line, DataFile& files, std::string& error) {
    SkyNames names;
    std::string unreadable;
    if (centreNeedsNames(line)) {
        std::string reason;
        if (!readConstellations(files, constellationFileName, names.constellations, reason)) unreadable = reason;
        // A file that opens but holds nothing usable is as good as missing, and
        // it shadows the one installed: say which it was.
        else if (names.constellations.empty()) unreadable = files.displayName(constellationFileName) + ": no usable line";
        if (!constellationBeforeAnyStar(names, line.centreName)) {
            if (!readStarNames(files, catalogueFileName, names.stars, reason))
                unreadable += (unreadable.empty() ? "" : "; ") + reason;
            else line.starNamesRead = true;
        }
    }
    // The deep-sky objects only for a name that is no other's.
    std::vector<DeepSkyObject> deepSky;
    SkyObject found;
    if (centreNeedsNames(line) && !findSkyObject(names, line.centreName, found)) {
        for (const char* file : {deepSkyFileName, moreDeepSkyFileName}) {
            std::string reason;
            if (!readDeepSky(files, file, deepSky, reason)) unreadable += (unreadable.empty() ? "" : "; ") + reason;
        }
    }
    const bool resolved = resolveCentre(line, names, unreadable, error, deepSky);
    if (line.starNamesRead) line.starNames = std::move(names.stars);
    return resolved;
}
