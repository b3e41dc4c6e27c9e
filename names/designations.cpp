#include "names/designations.h"

#include <cstddef>

#include "names/closestNames.h"

const ConstellationGenitive constellationGenitives[genitiveCount] = {
    {"And", "Andromedae"},        {"Ant", "Antliae"},           {"Aps", "Apodis"},
    {"Aqr", "Aquarii"},           {"Aql", "Aquilae"},           {"Ara", "Arae"},
    {"Ari", "Arietis"},           {"Aur", "Aurigae"},           {"Boo", "Bootis"},
    {"Cae", "Caeli"},             {"Cam", "Camelopardalis"},    {"Cnc", "Cancri"},
    {"CVn", "Canum Venaticorum"}, {"CMa", "Canis Majoris"},     {"CMi", "Canis Minoris"},
    {"Cap", "Capricorni"},        {"Car", "Carinae"},           {"Cas", "Cassiopeiae"},
    {"Cen", "Centauri"},          {"Cep", "Cephei"},            {"Cet", "Ceti"},
    {"Cha", "Chamaeleontis"},     {"Cir", "Circini"},           {"Col", "Columbae"},
    {"Com", "Comae Berenices"},   {"CrA", "Coronae Australis"}, {"CrB", "Coronae Borealis"},
    {"Crv", "Corvi"},             {"Crt", "Crateris"},          {"Cru", "Crucis"},
    {"Cyg", "Cygni"},             {"Del", "Delphini"},          {"Dor", "Doradus"},
    {"Dra", "Draconis"},          {"Equ", "Equulei"},           {"Eri", "Eridani"},
    {"For", "Fornacis"},          {"Gem", "Geminorum"},         {"Gru", "Gruis"},
    {"Her", "Herculis"},          {"Hor", "Horologii"},         {"Hya", "Hydrae"},
    {"Hyi", "Hydri"},             {"Ind", "Indi"},              {"Lac", "Lacertae"},
    {"Leo", "Leonis"},            {"LMi", "Leonis Minoris"},    {"Lep", "Leporis"},
    {"Lib", "Librae"},            {"Lup", "Lupi"},              {"Lyn", "Lyncis"},
    {"Lyr", "Lyrae"},             {"Men", "Mensae"},            {"Mic", "Microscopii"},
    {"Mon", "Monocerotis"},       {"Mus", "Muscae"},            {"Nor", "Normae"},
    {"Oct", "Octantis"},          {"Oph", "Ophiuchi"},          {"Ori", "Orionis"},
    {"Pav", "Pavonis"},           {"Peg", "Pegasi"},            {"Per", "Persei"},
    {"Phe", "Phoenicis"},         {"Pic", "Pictoris"},          {"Psc", "Piscium"},
    {"PsA", "Piscis Austrini"},   {"Pup", "Puppis"},            {"Pyx", "Pyxidis"},
    {"Ret", "Reticuli"},          {"Sge", "Sagittae"},          {"Sgr", "Sagittarii"},
    {"Sco", "Scorpii"},           {"Scl", "Sculptoris"},        {"Sct", "Scuti"},
    {"Ser", "Serpentis"},         {"Sex", "Sextantis"},         {"Tau", "Tauri"},
    {"Tel", "Telescopii"},        {"Tri", "Trianguli"},         {"TrA", "Trianguli Australis"},
    {"Tuc", "Tucanae"},           {"UMa", "Ursae Majoris"},     {"UMi", "Ursae Minoris"},
    {"Vel", "Velorum"},           {"Vir", "Virginis"},          {"Vol", "Volantis"},
    {"Vul", "Vulpeculae"},
};

namespace {
// A component number has one digit or two.
constexpr std::size_t longestComponentNumber = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

// The length of nameKey(name) when key ends with it, else npos: read from the
// ends without making the name's key, since every query looks at all 88.
std::size_t endingKeyLength(std::string_view key, std::string_view name) {
    std::size_t matched = 0;
    for (std::size_t i = name.size(); i-- > 0;) {
        auto c = static_cast<unsigned char>(name[i]);
        const bool kept = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!kept) continue;
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
        if (matched == key.size() || static_cast<unsigned char>(key[key.size() - 1 - matched]) != c)
            return std::string_view::npos;
        ++matched;
    }
    return matched;
}
}  // namespace

std::string genitiveAbbreviated(std::string_view key) {
    const ConstellationGenitive* longest = nullptr;
    std::size_t longestSize = 0;
    for (const ConstellationGenitive& c : constellationGenitives) {
        const std::size_t length = endingKeyLength(key, c.genitive);
        if (length != std::string_view::npos && length > longestSize) {
            longest = &c;
            longestSize = length;
        }
    }
    // "centauri" alone is a genitive, not a star of Taurus.
    if (longest == nullptr || longestSize == key.size()) return {};
    return std::string(key.substr(0, key.size() - longestSize)) + nameKey(longest->abbreviation);
}

std::string withoutLeadingZeros(std::string_view key) {
    std::string result;
    result.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const bool startsNumber = i == 0 || !isDigit(key[i - 1]);
        // A zero that starts a number and has a digit after it says nothing.
        if (key[i] == '0' && startsNumber && i + 1 < key.size() && isDigit(key[i + 1])) {
            while (i + 1 < key.size() && key[i] == '0' && isDigit(key[i + 1])) ++i;
        }
        result.push_back(key[i]);
    }
    return result;
}

bool isComponentOf(std::string_view designationKey, std::string_view queryKey) {
    std::size_t letters = 0;
    while (letters < designationKey.size() && isLetter(designationKey[letters])) ++letters;
    std::size_t digitsEnd = letters;
    while (digitsEnd < designationKey.size() && isDigit(designationKey[digitsEnd])) ++digitsEnd;
    const std::size_t digits = digitsEnd - letters;
    // The constellation follows the number: "h12345", a number alone, is no component.
    if (letters == 0 || digits == 0 || digits > longestComponentNumber || digitsEnd == designationKey.size() ||
        !isLetter(designationKey[digitsEnd]))
        return false;
    const std::string_view rest = designationKey.substr(digitsEnd);
    return queryKey.size() == letters + rest.size() && queryKey.substr(0, letters) == designationKey.substr(0, letters) &&
           queryKey.substr(letters) == rest;
}
