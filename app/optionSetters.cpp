#include "app/optionSetters.h"

#include "app/observerOptions.h"
#include "display/picture.h"
#include "driver/liveClock.h"
#include "ephemeris/decimal.h"
#include "names/faintStars.h"
#include "observer/readObserverTime.h"
#include "platform/console/messages.h"

namespace {
// Label limits beyond these name every star or none: typing errors.
constexpr double brightestLabelLimit = -30.0;
constexpr double faintestLabelLimit = 30.0;
}  // namespace

bool setCentre(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (given.value.find_first_not_of(" \t") == std::string_view::npos) {
        reason = "a name is needed";
        return false;
    }
    // The zenith and the directions are views from the ground, not names in the sky.
    GroundView view = GroundView::none;
    double azimuth = 0.0;
    if (groundViewNamed(given.value, view, azimuth)) {
        line.centreName.clear();
        line.observer.view = view;
        line.observer.viewName = std::string(given.value);
        if (view == GroundView::facing) line.observer.azimuthDegrees = azimuth;
        else line.observer.azimuthDegrees.reset();
        return true;
    }
    if (!line.observer.viewName.empty()) {
        line.observer.view = GroundView::none;
        line.observer.viewName.clear();
        line.observer.azimuthDegrees.reset();
    }
    line.centreName = std::string(given.value);
    return true;
}

bool setDate(CommandLine& line, const OptionGiven& given, std::string& reason) {
    const ReadDate read = readCalendarDate(given.value);
    if (!read.ok) {
        reason = read.reason;
        return false;
    }
    if (read.today) line.request.date.reset();
    else line.request.date = ChartDate{double(read.month), double(read.day), double(read.year)};
    if (!read.timed && !line.timeFromDate) return true;
    // A Julian Day names the time of day as well; one given after it is not overridden by it.
    if (read.timed && line.request.dayFraction && !line.timeFromDate) {
        reason = "--date=" + escapeControls(given.value) + " gives the time of day too; leave out --time";
        return false;
    }
    line.timeFromDate = read.timed;
    if (read.timed) line.request.dayFraction = read.dayFraction;
    else line.request.dayFraction.reset();
    return true;
}

bool setTime(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (line.timeFromDate) {
        reason = "--time: the Julian Day of --date gives the time of day already; leave out --time";
        return false;
    }
    // Read again once a place or a zone is known, on its clock; "now" and a
    // time marked UT ("21:00Z") are read then too.
    const bool clockTime = readNumber<readTimeOfDay, &CommandLine::request, &ChartRequest::dayFraction>(line, given, reason);
    if (!clockTime && !readObserverTime(given.value).ok) return false;
    reason.clear();
    line.observer.time = std::string(given.value);
    return true;
}

bool setLive(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (!given.hasValue) {
        line.request.liveSeconds = defaultLiveSeconds;
        return true;
    }
    // Digits only: whole seconds, as the help shows them.
    const std::string_view value = given.value;
    long long seconds = 0;
    const bool digits = !value.empty() && value.size() <= 6 && value.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits)
        for (const char c : value) seconds = seconds * 10 + (c - '0');
    if (!digits || seconds < shortestLiveSeconds || seconds > longestLiveSeconds) {
        reason = "whole seconds from 1 to 86400 are needed";
        return false;
    }
    line.request.liveSeconds = static_cast<int>(seconds);
    return true;
}

bool setGrid(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (given.hasValue && given.value != "altaz") {
        reason = "not a kind of grid";
        return false;
    }
    line.pictures.grid = true;
    line.observer.altAzGrid = given.hasValue;
    return true;
}

bool setDisplay(CommandLine& line, const OptionGiven& given, std::string& reason) {
    const std::string_view value = given.value;
    if (value == "auto") line.display = DisplayMode::automatic;
    else if (value == "window") line.display = DisplayMode::window;
    else if (value == "terminal") line.display = DisplayMode::terminal;
    else if (value == "none") line.display = DisplayMode::none;
    else {
        reason = "not a display";
        return false;
    }
    return true;
}

bool setSaveMaps(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (given.value.empty()) {
        reason = "a folder is needed";
        return false;
    }
    line.saveMapsDir = std::string(given.value);
    return true;
}

bool setSaveScale(CommandLine& line, const OptionGiven& given, std::string& reason) {
    // Digits only: a whole number, as the help shows it.
    const std::string_view value = given.value;
    int scale = 0;
    const bool digits =
        !value.empty() && value.size() <= 2 && value.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits)
        for (const char c : value) scale = scale * 10 + (c - '0');
    if (!digits || scale < 1 || scale > largestPictureScale) {
        reason = "not a scale";
        return false;
    }
    line.pictures.saveScale = scale;
    return true;
}

bool setLabels(CommandLine& line, const OptionGiven& given, std::string& reason) {
    line.extras.labels = true;
    if (!given.hasValue) return true;
    double limit = 0.0;
    if (!parseDecimal(given.value, limit)) {
        reason = "not a magnitude";
        return false;
    }
    if (!(limit >= brightestLabelLimit && limit <= faintestLabelLimit)) {
        reason = "a magnitude from -30 to 30 is needed";
        return false;
    }
    line.extras.labelMagnitude = limit;
    return true;
}

bool setPaper(CommandLine& line, const OptionGiven& given, std::string& reason) {
    if (!paperNamed(given.value, line.pictures.page.paper)) {
        reason = "not a paper";
        return false;
    }
    line.pictures.pageGiven = true;
    return true;
}

// --portrait, and --landscape (the default) as its other form.

bool setStarScale(CommandLine& line, const OptionGiven& given, std::string& reason) {
    double scale = 0.0;
    if (!parseDecimal(given.value, scale)) {
        reason = "not a number";
        return false;
    }
    if (!(scale >= smallestStarScale && scale <= largestStarScale)) {
        reason = "a factor from 0.25 to 4 is needed";
        return false;
    }
    line.pictures.starScale = scale;
    line.pictures.starScaleGiven = true;
    return true;
}

bool setStars(CommandLine& line, const OptionGiven& given, std::string& reason) {
    double limit = 0.0;
    if (!parseDecimal(given.value, limit)) {
        reason = "not a magnitude";
        return false;
    }
    if (!(limit >= brightestLabelLimit && limit <= faintestStarMagnitude)) {
        reason = "a magnitude up to 8 is needed";
        return false;
    }
    line.sky.stars = limit;
    return true;
}

bool setDeepSky(CommandLine& line, const OptionGiven& given, std::string& reason) {
    line.sky.deepSky = true;
    DeepSkySelection& selection = line.sky.deepSkySelection;
    selection = DeepSkySelection{};
    if (!given.hasValue) return true;
    if (given.value == "all") {
        selection.all = true;
        return true;
    }
    double limit = 0.0;
    if (!parseDecimal(given.value, limit)) {
        reason = "not a magnitude or all";
        return false;
    }
    if (!(limit >= brightestLabelLimit && limit <= faintestLabelLimit)) {
        reason = "a magnitude from -30 to 30 is needed";
        return false;
    }
    selection.byDefault = false;
    selection.limit = limit;
    return true;
}

bool setBoundaries(CommandLine& line, const OptionGiven& given, std::string&) {
    line.pictures.boundaries = given.on;
    line.sky.boundaries = given.on;
    return true;
}

bool setList(CommandLine& line, const OptionGiven& given, std::string& reason) {
    line.extras.list = true;
    if (!given.hasValue || given.value == "text") {
        line.extras.listFormat = ListFormat::text;
    } else if (given.value == "tsv") {
        line.extras.listFormat = ListFormat::tsv;
    } else {
        reason = "not a form of the list";
        return false;
    }
    return true;
}
