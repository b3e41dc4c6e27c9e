#pragma once
// The other ways people write a star's designation, as keys of nameKey:
// the constellation in the genitive ("alf Centauri" for "alf Cen"), a number
// with leading zeros ("HIP 027989"), and a double star by its system's name
// ("alf Cen" for the components alf1Cen and alf2Cen).

#include <string>
#include <string_view>

// The IAU abbreviation and the Latin genitive of each of the 88 constellations.
struct ConstellationGenitive {
    const char* abbreviation;  // "Cen"
    const char* genitive;      // "Centauri"
};
constexpr int genitiveCount = 88;
extern const ConstellationGenitive constellationGenitives[genitiveCount];

// The key with the constellation's genitive at its end replaced by the key of
// its abbreviation, the longest genitive that fits ("alfcentauri" is
// "alfcen"); empty when it ends with none, or with nothing before it.
std::string genitiveAbbreviated(std::string_view key);

// The key with leading zeros dropped from each of its runs of digits, keeping
// a lone 0: "hip027989" is "hip27989".
std::string withoutLeadingZeros(std::string_view key);

// True when designationKey is a component of the system that queryKey names:
// a letter designation with a component number ("alf1cen", "xi2sgr") that is
// queryKey once the number is left out ("alfcen", "xisgr").
bool isComponentOf(std::string_view designationKey, std::string_view queryKey);
