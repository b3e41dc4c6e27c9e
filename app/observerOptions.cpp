#include "app/observerOptions.h"

#include <cmath>

#include "app/options.h"
#include "ephemeris/decimal.h"
#include "names/closestNames.h"
#include "request/readValues.h"

namespace {
// The elevations a place on the Earth, or above it, may have: metres.
constexpr double lowestElevation = -1000.0;
constexpr double highestElevation = 100000.0;
constexpr double degreesPerTurn = 360.0;

struct Direction {
    const char* letters;
    const char* word;
    double azimuthDegrees;
};
constexpr Direction directions[] = {
    {"n", "north", 0.0},       {"ne", "northeast", 45.0}, {"e", "east", 90.0},  {"se", "southeast", 135.0},
    {"s", "south", 180.0},     {"sw", "southwest", 225.0}, {"w", "west", 270.0}, {"nw", "northwest", 315.0},
};

bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Degrees as a plain decimal number, a degree sign or "d" after it allowed.
bool readDegrees(std::string_view text, double& degrees) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    for (const std::string_view mark : {std::string_view("\xC2\xB0"), std::string_view("deg"), std::string_view("d")}) {
        if (text.size() > mark.size() && text.substr(text.size() - mark.size()) == mark) {
            text.remove_suffix(mark.size());
            break;
        }
    }
    return parseDecimal(text, degrees) && std::isfinite(degrees);
}
}  // namespace

bool groundViewNamed(std::string_view name, GroundView& view, double& azimuthDegrees) {
    const std::string key = nameKey(name);
    if (key == "zenith") {
        view = GroundView::zenith;
        return true;
    }
    for (const Direction& d : directions) {
        if (key == d.letters || key == d.word) {
            view = GroundView::facing;
            azimuthDegrees = d.azimuthDegrees;
            return true;
        }
    }
    return false;
}

bool setPlace(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (blank(given.value)) {
        reason = "a place is needed";
        return false;
    }
    line.observer.place = std::string(given.value);
    return true;
}

bool setElevation(CommandLine& line, const OptionGiven& given, std::string& reason) {
    std::string_view value = given.value;
    if (value.size() > 1 && value.back() == 'm') value.remove_suffix(1);
    double metres = 0.0;
    if (!parseDecimal(value, metres) || !std::isfinite(metres)) {
        reason = "not a height in metres";
        return false;
    }
    if (metres < lowestElevation || metres > highestElevation) {
        reason = "a height from -1000 to 100000 metres is needed";
        return false;
    }
    line.observer.elevationMetres = metres;
    return true;
}

bool setZone(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (blank(given.value)) {
        reason = "a time zone is needed";
        return false;
    }
    line.observer.zone = std::string(given.value);
    return true;
}

bool setAzimuth(CommandLine& line, const OptionGiven& given, std::string& reason) {
    double degrees = 0.0;
    if (!readDegrees(given.value, degrees)) {
        reason = "not an angle in degrees";
        return false;
    }
    if (degrees < 0.0 || degrees > degreesPerTurn) {
        reason = "an azimuth from 0 to 360 degrees is needed";
        return false;
    }
    line.observer.view = GroundView::facing;
    line.observer.viewName.clear();
    line.observer.azimuthDegrees = degrees == degreesPerTurn ? 0.0 : degrees;
    return true;
}

bool setAltitude(CommandLine& line, const OptionGiven& given, std::string& reason) {
    const ReadValue read = readDeclination(given.value);
    if (!read.ok) {
        reason = read.reason;
        return false;
    }
    line.observer.altitudeDegrees = read.value;
    return true;
}

bool setHorizon(CommandLine& line, const OptionGiven&, std::string&) {
    line.observer.horizon = true;
    return true;
}

namespace {
std::string viewOption(const ObserverOptions& o) {
    return !o.viewName.empty() ? "--center=" + o.viewName : "--azimuth";
}
}  // namespace

bool observerCentreConsistent(const CommandLine& line, std::string& error) {
    const ObserverOptions& o = line.observer;
    const bool coordinate = line.request.centreRaHours.has_value() || line.request.centreDecDegrees.has_value();
    if (o.view != GroundView::none && (!line.centreName.empty() || coordinate)) {
        error = viewOption(o) + " and " + (coordinate ? "--ra/--dec" : "--center") +
                " both give the centre of the field; give one or the other";
    }
    return error.empty();
}

bool observerOptionsConsistent(const CommandLine& line, std::string& error) {
    const ObserverOptions& o = line.observer;
    if (o.altitudeDegrees && o.view != GroundView::facing) {
        error = "--altitude raises a view facing a direction; give --center=S (or N, E, W ...) or --azimuth too";
    } else if (o.place.empty() && o.view != GroundView::none) {
        error = viewOption(o) + " is a view from a place; give --place too";
    } else if (o.place.empty() && o.horizon) {
        error = "--horizon is a place's horizon; give --place too";
    } else if (o.place.empty() && o.altAzGrid) {
        error = "--grid=altaz is a place's altitude and azimuth; give --place too";
    } else if (o.place.empty() && o.elevationMetres) {
        error = "--elevation is a place's height; give --place too";
    }
    return error.empty();
}
