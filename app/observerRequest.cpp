#include "app/observerRequest.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "names/closestNames.h"
#include "names/coordinates.h"
#include "names/places.h"
#include "observer/observerInstant.h"
#include "observer/readObserverTime.h"
#include "platform/console/messages.h"

namespace {
constexpr int usageStatus = 2;
constexpr int unreadableStatus = 1;
constexpr long long secondsPerDay = 86400;
// Without --time the bodies are computed for 18:00, on the place's clock.
constexpr int defaultSecondsOfDay = 18 * 3600;

bool problemOf(ObserverProblem& problem, std::string message, int exitCode) {
    problem = {std::move(message), exitCode};
    return false;
}

std::string quoted(std::string_view text) { return "\"" + escapeControls(text) + "\""; }

// "52.52° N", "13.405° E": degrees with the digits they need, to a ten-thousandth.
std::string angleText(double degrees, char positive, char negative) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::fabs(degrees));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + "\xC2\xB0 " + (degrees < 0 ? negative : positive);
}

// The place of line.observer.place into run: by its coordinates, or by name.
bool readPlace(const CommandLine& line, DataFile& files, ObserverRun& run, std::string& zoneName,
               ObserverProblem& problem) {
    const std::string& text = line.observer.place;
    GroundPoint point;
    std::string error;
    switch (readCoordinates(text, "--place", point, error)) {
    case CoordinatesText::invalid: return problemOf(problem, escapeControls(error), usageStatus);
    case CoordinatesText::read:
        run.observer = {point.latitudeDegrees, point.longitudeDegrees, 0.0};
        run.placeName = angleText(point.latitudeDegrees, 'N', 'S') + ", " + angleText(point.longitudeDegrees, 'E', 'W');
        return true;
    case CoordinatesText::notCoordinates: break;
    }
    const PlaceAnswer answer = findPlace(files, placesFileName, text);
    switch (answer.outcome) {
    case PlaceOutcome::unreadable:
        return problemOf(problem, "--place: cannot read the places: " + escapeControls(answer.reason),
                         unreadableStatus);
    case PlaceOutcome::unknown: {
        std::string message = "--place: no place called " + quoted(text);
        if (!answer.suggestions.empty()) message += "; did you mean " + joinedAlternatives(answer.suggestions) + "?";
        return problemOf(problem, escapeControls(message), usageStatus);
    }
    case PlaceOutcome::found: break;
    }
    const Place& place = answer.place;
    run.observer = {place.latitudeDegrees, place.longitudeDegrees, place.elevationMetres};
    run.placeName = place.name;
    zoneName = place.zone;
    if (!answer.namesakes.empty()) {
        run.notes.push_back(escapeControls("--place: " + quoted(text) + " is taken as " + placeLabel(place) +
                                           "; there are also " + namesakesText(answer.namesakes) +
                                           " (name the region or country to choose)"));
    }
    return true;
}

// The zone of --tz, else that of the place (the gazetteer's), else UT.
bool readZone(const CommandLine& line, const std::string& placeZone, ObserverRun& run, ObserverProblem& problem) {
    const std::string& given = line.observer.zone;
    if (given.empty() && placeZone.empty()) return true;
    const ZoneFound found = findZone(given.empty() ? placeZone : given);
    if (found.ok) {
        run.zone = found.zone;
        return true;
    }
    if (!given.empty()) return problemOf(problem, "--tz: " + found.reason, usageStatus);
    return problemOf(problem, "--place: the time zone of " + escapeControls(run.placeName) + ", " + placeZone + ": " +
                                  found.reason,
                     unreadableStatus);
}

// The first map's date and time of day in UT, from an instant.
void requestInstant(ChartRequest& request, long long utSeconds) {
    const CivilTime ut = civilOfSeconds(utSeconds);
    request.date = ChartDate{double(ut.month), double(ut.day), double(ut.year)};
    const long long secondOfDay = ((utSeconds % secondsPerDay) + secondsPerDay) % secondsPerDay;
    request.dayFraction = static_cast<double>(secondOfDay) / static_cast<double>(secondsPerDay);
}

// --time read without a place or a zone: now, or a UT time with its mark.
bool readUniversalTime(CommandLine& line, long long nowUtSeconds, ObserverProblem& problem) {
    if (!line.observer.time) return true;
    const ObserverTime time = readObserverTime(*line.observer.time);
    if (!time.ok || time.kind == TimeKind::local) return true;  // read as the time of day already
    if (line.timeFromDate) {
        return problemOf(problem, "--time: the Julian Day of --date gives the time of day already; leave out --time",
                         usageStatus);
    }
    if (time.kind == TimeKind::now) {
        if (!isWithinDates(nowUtSeconds)) return problemOf(problem, "--time=now: the clock is not set", 1);
        requestInstant(line.request, nowUtSeconds);
    } else {
        line.request.dayFraction = time.secondsOfDay / static_cast<double>(secondsPerDay);
    }
    return true;
}

// The instant of --date and --time on the zone's clock.
bool readInstant(CommandLine& line, long long nowUtSeconds, ObserverRun& run, ObserverProblem& problem) {
    ChartRequest& request = line.request;
    if (line.timeFromDate) {
        // A Julian Day is an instant already.
        if (line.observer.time) {
            return problemOf(problem, "--time: the Julian Day of --date gives the time of day already; leave out --time",
                             usageStatus);
        }
        const CivilTime day{int(request.date->year), int(request.date->month), int(request.date->day), 0, 0, 0};
        run.utSeconds = secondsOfCivil(day) + std::llround(*request.dayFraction * static_cast<double>(secondsPerDay));
        return true;
    }
    ObserverTime time;
    if (line.observer.time) {
        time = readObserverTime(*line.observer.time);
        if (!time.ok) return problemOf(problem, "--time: " + time.reason, usageStatus);
    } else {
        time = {true, TimeKind::local, defaultSecondsOfDay, ""};
    }
    int year = 0, month = 0, day = 0;
    if (request.date) {
        year = int(request.date->year);
        month = int(request.date->month);
        day = int(request.date->day);
    } else if (time.kind != TimeKind::now) {
        // Today on the zone's clock, or on UT for a time marked UT.
        const ZoneTimeFound today = zoneTimeAt(time.kind == TimeKind::universal ? Zone{} : run.zone, nowUtSeconds);
        if (!today.ok) return problemOf(problem, "--date=today: " + today.reason, 1);
        year = today.time.civil.year;
        month = today.time.civil.month;
        day = today.time.civil.day;
    }
    const ObserverInstant instant = observerInstant(run.zone, year, month, day, time, nowUtSeconds);
    if (!instant.ok) return problemOf(problem, "--time: " + instant.reason, usageStatus);
    if (!instant.note.empty()) run.notes.push_back("--time: " + instant.note);
    run.utSeconds = instant.utSeconds;
    return true;
}
}  // namespace

bool observerNeedsZones(const CommandLine& line) {
    if (!line.observer.zone.empty()) return true;
    if (line.observer.place.empty()) return false;
    GroundPoint point;
    std::string error;
    return readCoordinates(line.observer.place, "--place", point, error) == CoordinatesText::notCoordinates;
}

bool readObserverRun(CommandLine& line, DataFile& files, long long nowUtSeconds, ObserverRun& run,
                     ObserverProblem& problem) {
    run = ObserverRun{};
    const ObserverOptions& options = line.observer;
    std::string error;
    if (!observerOptionsConsistent(line, error)) return problemOf(problem, error, usageStatus);
    if (!options.localTime()) return readUniversalTime(line, nowUtSeconds, problem);
    run.localTime = true;
    std::string placeZone;
    if (!options.place.empty()) {
        run.hasPlace = true;
        if (!readPlace(line, files, run, placeZone, problem)) return false;
        if (options.elevationMetres) run.observer.elevationMetres = *options.elevationMetres;
    }
    if (!readZone(line, placeZone, run, problem) || !readInstant(line, nowUtSeconds, run, problem)) return false;
    requestInstant(line.request, run.utSeconds);

    run.view = options.view;
    if (options.azimuthDegrees) run.azimuthDegrees = *options.azimuthDegrees;
    if (options.altitudeDegrees) run.altitudeDegrees = *options.altitudeDegrees;
    run.horizon = run.hasPlace && (options.horizon || options.view != GroundView::none);
    run.widthGiven = line.request.widthDegrees.has_value();
    if (run.view == GroundView::zenith && !run.widthGiven) line.request.widthDegrees = zenithViewWidth;
    line.pictures.horizon = run.horizon;
    run.altAzGrid = options.altAzGrid;
    line.pictures.altAzGrid = options.altAzGrid;
    return true;
}
