#include "app/namedCentre.h"

#include <string_view>
#include <vector>

#include "names/closestNames.h"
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

bool resolveCentre(CommandLine& line, const SkyNames& names, const std::string& unreadable, std::string& error) {
    if (line.centreName.empty()) return true;
    SkyObject found;
    if (!findSkyObject(names, line.centreName, found)) {
        error = "--center: no object called " + quoted(line.centreName);
        const std::vector<std::string> near = suggestSkyNames(names, line.centreName);
        if (!near.empty()) error += "; did you mean " + joinedAlternatives(near) + "?";
        if (!unreadable.empty()) error += " (names unavailable: " + escapeControls(unreadable) + ")";
        return false;
    }
    ChartRequest& request = line.request;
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
    const bool resolved = resolveCentre(line, names, unreadable, error);
    if (line.starNamesRead) line.starNames = std::move(names.stars);
    return resolved;
}
