#include "names/places.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ephemeris/decimal.h"
#include "names/closestNames.h"
#include "names/dataLines.h"
#include "names/foldedKey.h"
#include "names/gazetteerText.h"

using namespace gazetteer;

namespace {
// A longer query, or one of more parts, names no place: the work stays small
// whatever is typed.
constexpr std::size_t longestQuery = 256;
constexpr std::size_t mostQueryParts = 4;
constexpr std::size_t mostSuggestions = 3;
// Bounds that every place on the Earth keeps.
constexpr double mostLatitude = 90.0;    // degrees
constexpr double mostLongitude = 180.0;  // degrees
constexpr double mostElevation = 1.0e4;  // metres, above or below the sea
constexpr double mostPopulation = 1.0e10;
constexpr std::size_t longestZone = 64;
constexpr std::string_view capitalCode = "PPLC";

// How a place matched the query: by its own name, or by one of its others.
enum MatchRank : std::size_t { ownName, otherName, matchRanks };

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// An IANA zone name, "America/Argentina/Buenos_Aires": parts of letters,
// digits, "_", "+" and "-" between single slashes, the first beginning with a
// letter. Nothing else, so that no name reaches outside the zone database.
bool isZoneName(std::string_view zone) {
    if (zone.empty() || zone.size() > longestZone || !isLetter(zone.front())) return false;
    for (std::size_t i = 0; i < zone.size(); ++i) {
        const char c = zone[i];
        if (c == '/') {
            if (i + 1 == zone.size() || zone[i + 1] == '/') return false;
        } else if (!(isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-')) {
            return false;
        }
    }
    return true;
}

bool numberWithin(std::string_view text, double most, double& value) {
    return parseDecimal(text, value) && value >= -most && value <= most;
}

// The place on a line of the gazetteer, without the names of its region and
// country; false when the line is not a well-formed place.
bool readPlaceLine(std::string_view line, Place& place) {
    std::string_view f[placeFields];
    if (splitFields(line, f, placeFields) != placeFields || f[kindField] != std::string_view(&placeKind, 1))
        return false;
    double population = 0.0;
    if (f[nameField].empty() || f[countryField].empty() ||
        !numberWithin(f[latitudeField], mostLatitude, place.latitudeDegrees) ||
        !numberWithin(f[longitudeField], mostLongitude, place.longitudeDegrees) ||
        !numberWithin(f[elevationField], mostElevation, place.elevationMetres) ||
        !numberWithin(f[populationField], mostPopulation, population) || population < 0 ||
        population != static_cast<double>(static_cast<int64_t>(population)) || !isZoneName(f[zoneField]))
        return false;
    place.name = printableName(f[nameField]);
    place.countryCode = printableName(f[countryField]);
    place.regionCode = printableName(f[regionField]);
    place.population = static_cast<int64_t>(population);
    place.zone = std::string(f[zoneField]);
    place.capital = f[featureField] == capitalCode;
    // A name of nothing a terminal can show is no name.
    return !place.name.empty() && !place.countryCode.empty();
}

// The comparison keys of the query's parts, and of the name the first parts
// make when the commas belong to the name ("Mianzhu, Deyang, Sichuan").
struct Query {
    std::vector<std::string> partKeys;
    std::vector<std::string> nameKeys;  // [s - 1]: the key of the first s parts; may be empty
};

bool readQuery(std::string_view text, Query& query) {
    if (text.size() > longestQuery) return false;
    std::string joined;
    for (;;) {
        if (query.partKeys.size() == mostQueryParts) return false;
        const std::size_t comma = text.find(',');
        query.partKeys.push_back(foldedKey(text.substr(0, comma)));
        joined += query.partKeys.back();
        query.nameKeys.push_back(joined);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return !query.partKeys.front().empty();
}

// A place that matched, with how many of the query's parts are its name.
struct Candidate {
    Place place;
    std::size_t parts = 0;
};

// The line of a country or region, by its key; empty when there is none.
std::string_view divisionLine(const Gazetteer& gazetteer, char kind, const std::string& key) {
    std::string_view found;
    gazetteer.forEachWithKey(kind, key, [&](std::string_view line, std::size_t) {
        if (found.empty()) found = line;
    });
    return found;
}

void nameDivisions(Place& place, const Gazetteer& gazetteer) {
    std::string_view f[mostCountryFields];
    const std::size_t count =
        splitFields(divisionLine(gazetteer, countryKind, place.countryCode), f, mostCountryFields);
    place.country = count > countryNamesFrom && count <= mostCountryFields ? printableName(f[countryNamesFrom]) : "";
    if (place.country.empty()) place.country = place.countryCode;  // a country without a name is its code
    const std::string_view region = divisionLine(gazetteer, regionKind, place.countryCode + '\t' + place.regionCode);
    if (splitFields(region, f, regionFields) == regionFields) place.region = printableName(f[regionFields - 1]);
}

// Whether a part of the query ("fr", "oregon", "or", "usa") names the place's
// country or region.
bool qualifierFits(const std::string& key, const Place& place, const Gazetteer& gazetteer) {
    if (key == foldedKey(place.countryCode) || (!place.regionCode.empty() && key == foldedKey(place.regionCode)) ||
        (!place.region.empty() && key == foldedKey(place.region)))
        return true;
    std::string_view f[mostCountryFields];
    const std::size_t count =
        splitFields(divisionLine(gazetteer, countryKind, place.countryCode), f, mostCountryFields);
    for (std::size_t i = countryNamesFrom; i < count && i < mostCountryFields; ++i) {
        if (foldedKey(f[i]) == key) return true;
    }
    return false;
}

bool fitsQualifiers(const Candidate& c, const Query& query, const Gazetteer& gazetteer) {
    for (std::size_t i = c.parts; i < query.partKeys.size(); ++i) {
        if (!query.partKeys[i].empty() && !qualifierFits(query.partKeys[i], c.place, gazetteer)) return false;
    }
    return true;
}

// The places whose own names or other names the query holds, each place once
// in each rank, with the most parts of the query it holds.
void findCandidates(const Gazetteer& gazetteer, const Query& query, std::vector<Candidate> (&candidates)[matchRanks]) {
    std::unordered_set<std::size_t> seen[matchRanks];  // the places' lines, by where they start
    const auto take = [&](MatchRank rank, std::size_t parts, std::string_view line, std::size_t start) {
        Candidate c;
        c.parts = parts;
        if (seen[rank].insert(start).second && readPlaceLine(line, c.place)) candidates[rank].push_back(std::move(c));
    };
    // A name line leads to the places of its key in its country and region.
    const auto takeNamed = [&](MatchRank rank, std::size_t parts, std::string_view nameLine) {
        std::string_view f[nameFields];
        if (splitFields(nameLine, f, nameFields) != nameFields) return;
        gazetteer.forEachWithKey(placeKind, f[placeKeyField], [&](std::string_view line, std::size_t start) {
            std::string_view p[placeFields];
            if (splitFields(line, p, placeFields) == placeFields && p[countryField] == f[aliasCountryField] &&
                p[regionField] == f[aliasRegionField])
                take(rank, parts, line, start);
        });
    };
    for (std::size_t parts = query.nameKeys.size(); parts >= 1; --parts) {
        const std::string& key = query.nameKeys[parts - 1];
        if (key.empty() || (parts > 1 && key == query.nameKeys[parts - 2])) continue;
        gazetteer.forEachWithKey(placeKind, key,
                                 [&](std::string_view line, std::size_t start) { take(ownName, parts, line, start); });
        gazetteer.forEachWithKey(ownNameKind, key,
                                 [&](std::string_view line, std::size_t) { takeNamed(ownName, parts, line); });
        gazetteer.forEachWithKey(otherNameKind, key,
                                 [&](std::string_view line, std::size_t) { takeNamed(otherName, parts, line); });
    }
}

// The most populous of the candidates with the most parts of the query as
// their name whose region and country fit the rest, and its namesakes.
bool chooseCandidate(std::vector<Candidate>& candidates, const Query& query, const Gazetteer& gazetteer,
                     PlaceAnswer& answer) {
    for (Candidate& c : candidates) nameDivisions(c.place, gazetteer);
    // Of equals, the gazetteer's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.place.population > b.place.population; });
    for (std::size_t parts = query.nameKeys.size(); parts >= 1; --parts) {
        std::vector<const Candidate*> fitting;
        for (const Candidate& c : candidates) {
            if (c.parts == parts && fitsQualifiers(c, query, gazetteer)) fitting.push_back(&c);
        }
        if (fitting.empty()) continue;
        answer.outcome = PlaceOutcome::found;
        answer.place = fitting.front()->place;
        std::unordered_set<std::string> labels{placeLabel(answer.place)};
        for (std::size_t i = 1; i < fitting.size(); ++i) {
            if (labels.insert(placeLabel(fitting[i]->place)).second) answer.namesakes.push_back(fitting[i]->place);
        }
        return true;
    }
    return false;
}

// The labels of the candidates with the most parts, most populous first, each
// once, at most mostSuggestions.
std::vector<std::string> namesakeLabels(const std::vector<Candidate>& candidates) {
    std::size_t mostParts = 0;
    for (const Candidate& c : candidates) mostParts = std::max(mostParts, c.parts);
    std::vector<std::string> labels;
    for (const Candidate& c : candidates) {
        const std::string label = placeLabel(c.place);
        if (c.parts == mostParts && labels.size() < mostSuggestions &&
            std::find(labels.begin(), labels.end(), label) == labels.end())
            labels.push_back(label);
    }
    return labels;
}

// The names in the gazetteer closest to the name part of the query, as
// closestNames finds them: the places' own names, the most populous first,
// then their other names.
std::vector<std::string> closestPlaceNames(const Gazetteer& gazetteer, const Query& query) {
    const std::string& key = query.partKeys.front();
    struct Entry {
        std::string key;
        std::string_view shown;
        int64_t population;
    };
    std::vector<Entry> entries;
    // Only names within a few letters of the query's length, or that begin
    // with it, can be near it (see closestNames): the others are not kept.
    constexpr std::size_t lengthSlack = 3;
    const auto add = [&](std::string_view text, int64_t population) {
        std::string k = foldedKey(text);
        const std::size_t gap = k.size() > key.size() ? k.size() - key.size() : key.size() - k.size();
        if (gap <= lengthSlack || k.compare(0, key.size(), key) == 0)
            entries.push_back({std::move(k), text, population});
    };
    gazetteer.forEachLine([&](std::string_view line) {
        if (line.size() < 2 || line[1] != '\t') return;
        std::string_view f[placeFields];
        double population = 0.0;
        if (line[0] == placeKind && splitFields(line, f, placeFields) == placeFields &&
            numberWithin(f[populationField], mostPopulation, population))
            add(f[nameField], static_cast<int64_t>(population));
        if (line[0] == ownNameKind || line[0] == otherNameKind) add(fieldFrom(line, 2), -1);
    });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.population > b.population; });
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const Entry& e : entries) keys.push_back(e.key);
    std::vector<std::string> shown;
    for (const std::string& near : closestNames(key, keys, mostSuggestions)) {
        const auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == near; });
        if (at == entries.end()) continue;
        std::string name = printableName(at->shown);
        if (std::find(shown.begin(), shown.end(), name) == shown.end()) shown.push_back(std::move(name));
    }
    return shown;
}
}  // namespace

std::string placeLabel(const Place& place) {
    std::string label = place.name;
    if (!place.region.empty() && foldedKey(place.region) != foldedKey(place.name)) label += ", " + place.region;
    return label + ", " + place.country;
}

std::string namesakesText(const std::vector<Place>& namesakes, std::size_t most) {
    std::string text;
    for (std::size_t i = 0; i < namesakes.size() && i < most; ++i) {
        if (i > 0) text += "; ";
        text += placeLabel(namesakes[i]);
    }
    if (namesakes.size() > most) text += " and " + std::to_string(namesakes.size() - most) + " more";
    return text;
}

std::string firstLineOutOfOrder(std::string_view text) {
    std::string previous;
    std::string found;
    Gazetteer(text).forEachLine([&](std::string_view line) {
        // The header's comments need no order among themselves.
        const bool comments =
            !line.empty() && line[0] == commentKind && !previous.empty() && previous[0] == commentKind;
        if (found.empty() && !previous.empty() && !comments && compareLine(line, previous[0], lineKey(previous)) < 0)
            found = std::string(line);
        if (!line.empty()) previous = std::string(line);
    });
    return found;
}

namespace {
// The answer to the query from the gazetteer's lines.
void answerFrom(const Gazetteer& gazetteer, const Query& query, PlaceAnswer& answer) {
    std::vector<Candidate> candidates[matchRanks];
    findCandidates(gazetteer, query, candidates);
    // Own names first, then other names.
    for (std::vector<Candidate>& ranked : candidates) {
        if (chooseCandidate(ranked, query, gazetteer, answer)) return;
    }
    // The name is known, but not in that region or country: its namesakes.
    for (const std::vector<Candidate>& ranked : candidates) {
        if (!ranked.empty()) {
            answer.suggestions = namesakeLabels(ranked);
            return;
        }
    }
    answer.suggestions = closestPlaceNames(gazetteer, query);
}

PlaceAnswer unreadableAnswer(std::string reason) {
    PlaceAnswer answer;
    answer.outcome = PlaceOutcome::unreadable;
    answer.reason = std::move(reason);
    return answer;
}
}  // namespace

PlaceAnswer findPlace(DataFile& file, const char* name, std::string_view queryText) {
    PlaceAnswer answer;
    Query query;
    if (!readQuery(queryText, query)) return answer;
    std::string failure;
    if (!file.open(name, failure)) return unreadableAnswer(file.displayName(name) + ": " + failure);
    // A file read at offsets is read only where the search looks (the
    // bundled one in 34 pages of its 655), else whole.
    std::size_t size = 0;
    if (file.openSize(size)) {
        const FileBlocks blocks(file, size);
        answerFrom(Gazetteer(blocks), query, answer);
        file.close();
        if (blocks.failed()) return unreadableAnswer(file.displayName(name) + ": " + blocks.reason());
        return answer;
    }
    std::unique_ptr<char[]> bytes;
    if (!readOpenWhole(file, name, bytes, size, failure)) return unreadableAnswer(failure);
    answerFrom(Gazetteer(std::string_view(bytes.get(), size)), query, answer);
    return answer;
}
