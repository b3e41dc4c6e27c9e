#pragma once
// The options of the sky from a place: where it is seen from (--place,
// --elevation), on whose clock (--tz, and --time read on it), which way the
// map looks (--center=zenith or a direction, --azimuth, --altitude), and what
// it draws of the ground (--horizon, --grid=altaz). As given; read into an
// observer and an instant by app/observerRequest.h once all are known.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/optionTable.h"

enum class GroundView : uint8_t {
    none,    // the field as given, equatorial
    zenith,  // the whole sky above the place, north up
    facing,  // towards an azimuth, the zenith up
};

struct ObserverOptions {
    std::string place;                      // --place as given; empty for none
    std::optional<double> elevationMetres;  // --elevation
    std::string zone;                       // --tz; empty for none
    std::optional<std::string> time;        // --time as given, read once the place is known
    GroundView view = GroundView::none;
    std::string viewName;                   // the --center that chose the view, "zenith" or "S"
    std::optional<double> azimuthDegrees;   // --azimuth, or the direction --center named
    std::optional<double> altitudeDegrees;  // --altitude
    bool horizon = false;                   // --horizon (a view from the ground has it anyway)
    bool altAzGrid = false;                 // --grid=altaz

    // A place or a zone was given: the date and time are read on its clock.
    bool localTime() const { return !place.empty() || !zone.empty(); }
};

// The view that a --center value names, "zenith" or a compass direction
// ("S", "NE", "south"; case does not matter), with its azimuth in degrees;
// false for any other name.
bool groundViewNamed(std::string_view name, GroundView& view, double& azimuthDegrees);

// The setters of the rows of app/optionTable.cpp.
bool setPlace(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setElevation(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setZone(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setAzimuth(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setAltitude(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setHorizon(CommandLine& line, const OptionGiven& given, std::string& reason);

// The checks across the options of a place, once all are read: a view is one
// centre of the field (observerCentreConsistent, with the other options'
// checks), and a view, a horizon, an alt-az grid or an elevation need a place
// (observerOptionsConsistent, as the place is read). False with the whole
// message.
bool observerCentreConsistent(const CommandLine& line, std::string& error);
bool observerOptionsConsistent(const CommandLine& line, std::string& error);
