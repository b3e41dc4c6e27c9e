#pragma once
// Finding what to centre a map on by its name: the Sun, the Moon and the
// planets, the constellations of CONSTELLATIONS.DAT and the stars of the
// catalogue. Case and spacing do not matter.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "names/constellations.h"
#include "names/starNames.h"

struct SkyNames {
    std::vector<Constellation> constellations;
    std::vector<NamedStar> stars;
};

enum class SkyObjectKind { body, constellation, star };

struct SkyObject {
    SkyObjectKind kind = SkyObjectKind::body;
    int16_t bodySlot = -1;  // a body: its slot, 0 the Sun to 9 the Moon
    std::size_t index = 0;  // a constellation or a star: its place in SkyNames
    std::string name;       // as the data write it: "Jupiter", "Orion", "Betelgeuse", "alf Ori"
};

// The English name of the body in slot 0..9, or nullptr.
const char* bodyName(int16_t slot);

// The object of that name: a body; else a constellation by name or IAU
// abbreviation; else a star by proper name (the brightest of several that
// share it), by designation or by HIP number ("HIP 27989", "HIP 027989"). A
// Greek letter may be spelt out and the constellation given in the genitive:
// "alpha Ori" and "Alpha Orionis" are "alf Ori". A double star's system name
// finds its brightest component: "alf Cen" is alf1Cen. False when nothing has
// the name.
bool findSkyObject(const SkyNames& names, std::string_view query, SkyObject& found);

// The names nearest to a query that found nothing, for "did you mean": at
// most three, from every name findSkyObject knows but the constellations'
// abbreviations, which are offered only for queries of three characters or
// fewer.
std::vector<std::string> suggestSkyNames(const SkyNames& names, std::string_view query);

// Every name findSkyObject knows, each once, bodies first, then the
// constellations' names and abbreviations, then the stars' proper names and
// designations, in the data's order: for suggestions and shell completion.
std::vector<std::string> allSkyNames(const SkyNames& names);
