#pragma once
// The options of a place and its clock read into the run: where the sky is
// seen from, on which zone's clock the date and time are read, the instant of
// the first map in UT, and which way the map looks.

#include <string>
#include <vector>

#include "app/options.h"
#include "catalogue/DataFile.h"
#include "observer/Observer.h"
#include "observer/timeZone.h"

// The default direction and altitude of a view facing a direction, and the
// width of the zenith view: the whole sky down to the horizon, degrees.
constexpr double defaultFacingAzimuth = 180.0;
constexpr double defaultFacingAltitude = 30.0;
constexpr double zenithViewWidth = 180.0;

struct ObserverRun {
    bool localTime = false;  // a place or a zone was given: the times are its clock's
    bool hasPlace = false;
    Observer observer;
    std::string placeName;   // as the map's line names it: "Berlin", "52.52° N, 13.405° E"
    Zone zone;               // UT when none is given
    long long utSeconds = 0;  // the first map's instant, whole seconds from 1970
    GroundView view = GroundView::none;
    double azimuthDegrees = defaultFacingAzimuth;
    double altitudeDegrees = defaultFacingAltitude;
    bool horizon = false;     // drawn, and nothing below it
    bool altAzGrid = false;   // --grid=altaz
    bool widthGiven = false;  // --width: the view keeps it
    // For standard error, one line each: the namesakes of a place, a local
    // time that occurs twice.
    std::vector<std::string> notes;
};

// Why the options of a place cannot be followed: one line, without the
// program's name, and the exit status.
struct ObserverProblem {
    std::string message;
    int exitCode = 0;
};

// Reads line's observer options into run: the place by its coordinates, or
// by name from the gazetteer of files (opened only then), its zone (or that
// of --tz) and the instant of --date and --time on that zone's clock, "today"
// being its date at nowUtSeconds. Sets line.request's date, time of day (UT)
// and width for the first map, and line.pictures.horizon. Without a place or
// a zone only --time=now and a time marked UT are read here. False with the
// problem: usage errors (an unknown place, latitude 91, an unknown zone, a
// skipped local time) have status 2, a gazetteer or zone database that cannot
// be read status 1.
bool readObserverRun(CommandLine& line, DataFile& files, long long nowUtSeconds, ObserverRun& run,
                     ObserverProblem& problem);

// Whether the run needs the zone database: a place by name or a zone.
bool observerNeedsZones(const CommandLine& line);
