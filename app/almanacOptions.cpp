#include "app/almanacOptions.h"

#include <string_view>

#include "almanac/events.h"
#include "app/options.h"

namespace {
constexpr long long secondsPerDay = 86400;
constexpr int lastMonth = 12;

// Digits only, as many as count: their value, else -1.
int digits(std::string_view text, std::size_t count) {
    if (text.size() != count) return -1;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int daysInMonth(int year, int month) {
    const CivilTime first{year, month, 1, 0, 0, 0};
    const CivilTime next = month == lastMonth ? CivilTime{year + 1, 1, 1, 0, 0, 0} : CivilTime{year, month + 1, 1, 0, 0, 0};
    if (!isValidCivil(next)) return 31;  // December of 9999
    return static_cast<int>((secondsOfCivil(next) - secondsOfCivil(first)) / secondsPerDay);
}

// One end of a range: "2027", "2027-03" or "2027-03-01", as its first and last day.
bool readDays(std::string_view text, CivilTime& first, CivilTime& last, std::string& reason) {
    const int year = digits(text.substr(0, 4), 4);
    int month = 0, day = 0;
    if (text.size() == 4) {
        first = {year, 1, 1, 0, 0, 0};
        last = {year, lastMonth, 31, 0, 0, 0};
    } else if (text.size() == 7 && text[4] == '-') {
        month = digits(text.substr(5), 2);
        first = {year, month, 1, 0, 0, 0};
        last = first;
        if (isValidCivil(first)) last.day = daysInMonth(year, month);
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        month = digits(text.substr(5, 2), 2);
        day = digits(text.substr(8), 2);
        first = last = {year, month, day, 0, 0, 0};
    } else {
        reason = "not a year, a month, a day or a range of them";
        return false;
    }
    if (year < 0 || month < 0 || day < 0) {
        reason = "not a year, a month, a day or a range of them";
        return false;
    }
    if (!isValidCivil(first)) {
        reason = std::string(text) + " is not a date";
        return false;
    }
    return true;
}
}  // namespace

bool readEventDays(std::string_view text, EventDays& days, std::string& reason) {
    const std::size_t dots = text.find("..");
    CivilTime unused;
    if (dots == std::string_view::npos) return readDays(text, days.first, days.last, reason);
    if (!readDays(text.substr(0, dots), days.first, unused, reason) ||
        !readDays(text.substr(dots + 2), unused, days.last, reason))
        return false;
    const long long span = (secondsOfCivil(days.last) - secondsOfCivil(days.first)) / secondsPerDay + 1;
    if (span < 1) {
        reason = "the range ends before it begins";
        return false;
    }
    if (static_cast<double>(span) > longestEventSpanDays) {
        reason = "a range of at most 3660 days (ten years) is needed";
        return false;
    }
    return true;
}

bool setEvents(CommandLine& line, const OptionGiven& given, std::string& reason) {
    EventDays days;
    if (!readEventDays(given.value, days, reason)) return false;
    line.almanac.events = days;
    return true;
}

bool almanacOptionsConsistent(const CommandLine& line, std::string& error) {
    const AlmanacOptions& a = line.almanac;
    const char* report = a.tonight ? "--tonight" : "--events";
    const bool field = !line.centreName.empty() || line.request.centreRaHours || line.request.centreDecDegrees ||
                       line.observer.view != GroundView::none;
    if (a.tsv && !a.reports() && !line.extras.list)
        error = "--tsv is the form of a table; give --list, --tonight or --events too";
    else if (!a.reports())
        return true;
    else if (a.tonight && a.events)
        error = "--tonight and --events are two reports; give one of them";
    else if (a.tonight && line.observer.place.empty())
        error = "--tonight needs a place: give --place too, as in --place=Berlin";
    else if (a.events && line.request.date)
        error = "--events gives its own dates; leave out --date";
    else if (line.observer.time)
        error = std::string(report) + (a.tonight ? " is the whole night" : " lists whole days") + "; leave out --time";
    else if (field || !line.saveMapsDir.empty() || line.extras.list || line.extras.labels ||
             line.display != DisplayMode::automatic)
        error = std::string(report) + " prints a report instead of a map; leave out the options of the map "
                "(--center, --ra, --dec, --save-maps, --list, --labels, --display)";
    return error.empty();
}
