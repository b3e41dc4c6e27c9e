#pragma once
// The deep-sky objects of DEEPSKY.DAT (the Messier objects and the others of
// known magnitude) and DEEPSKYMORE.DAT (those without one, and the dark
// nebulae): one object a line in fixed columns (see the files' headers).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DataFile.h"

// The data files beside NOCTA.DAT.
constexpr char deepSkyFileName[] = "DEEPSKY.DAT";
constexpr char moreDeepSkyFileName[] = "DEEPSKYMORE.DAT";
// Objects kept from one file at most: the two hold about 3 400.
constexpr std::size_t deepSkyCapacity = 50000;

enum class DeepSkyType : uint8_t {
    galaxy,
    openCluster,
    globularCluster,
    nebula,
    planetaryNebula,
    supernovaRemnant,
    clusterWithNebula,
    darkNebula,
    asterism,
};

struct DeepSkyObject {
    std::string designation;       // "M 31", "NGC 7000"
    std::string otherDesignation;  // "NGC 224" for M 31; may be empty
    DeepSkyType type = DeepSkyType::galaxy;
    double magnitude = 0.0;        // not a number when not known
    double majorArcmin = 0.0;      // not a number when not known
    double minorArcmin = 0.0;      // the major axis again for a round object
    double positionAngle = 0.0;    // degrees from north through east; not a number when not known
    double raHours = 0.0;          // J2000, [0, 24)
    double decDegrees = 0.0;
    std::string name;              // "Andromeda Galaxy"; may be empty
    std::string alias;             // another name, "Andromeda"; may be empty
};

// The type's words in the list: "galaxy", "open cluster", ..., and the
// file's code ("gx", "oc", ...).
const char* deepSkyTypeName(DeepSkyType type);
// The Messier number of an object designated "M n", else 0.
int messierNumber(const DeepSkyObject& object);

// One object line; false when it is not one (a comment, an unknown type, a
// field that is not a number in range, no designation).
bool readDeepSkyLine(std::string_view line, DeepSkyObject& object);

// Every object line of the file, appended to objects, up to deepSkyCapacity
// in all; other lines are skipped. False with the reason when the file cannot
// be read.
bool readDeepSky(DataFile& file, const char* name, std::vector<DeepSkyObject>& objects, std::string& reason);

// Whether an object is shown by default (--deep-sky without a limit): every
// Messier object, and the others of magnitude 10 or brighter.
bool shownByDefault(const DeepSkyObject& object);
constexpr double defaultDeepSkyMagnitude = 10.0;
