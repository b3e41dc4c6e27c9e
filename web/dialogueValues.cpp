#include "web/dialogueValues.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "driver/projection.h"
#include "ephemeris/calendar.h"
#include "ephemeris/decimal.h"
#include "request/readValues.h"

namespace {
// Julian Day Numbers (the day from noon) of 0001-01-01 and 9999-12-31, the
// days --date names, and of 1970-01-01, the standard library's day 0.
constexpr double firstOptionDay = 1721426.0;
constexpr double lastOptionDay = 5373484.0;
constexpr double unixEpochDay = 2440588.0;
// julianDay gives 0h of a date, half a day before its Julian Day Number.
constexpr double midnightToNoon = 0.5;

// What stands in for a value its option refuses: one the option takes.
constexpr char raPlaceholder[] = "--ra=0";
constexpr char decPlaceholder[] = "--dec=0";
constexpr char widthPlaceholder[] = "--width=90";
constexpr char datePlaceholder[] = "--date=2000-01-01";

// The value of argument when it is "--name=value".
bool valueOf(std::string_view argument, std::string_view name, std::string_view& value) {
    if (argument.substr(0, 2) != "--" || argument.substr(2, name.size()) != name || argument.size() <= name.size() + 2 ||
        argument[name.size() + 2] != '=')
        return false;
    value = argument.substr(name.size() + 3);
    return true;
}

// True when argument names the option called name, in full or shortened.
bool namesOption(std::string_view argument, std::string_view name) {
    if (argument.substr(0, 2) != "--") return false;
    std::string_view given = argument.substr(2);
    given = given.substr(0, given.find('='));
    return !given.empty() && name.substr(0, given.size()) == given;
}

// True when an argument after the first names the option called name again.
bool givenAgain(const std::vector<std::string>& arguments, std::size_t first, std::string_view name) {
    for (std::size_t later = first + 1; later < arguments.size(); ++later) {
        if (namesOption(arguments[later], name)) return true;
    }
    return false;
}

// "M/D/Y", three decimal numbers as the dialogue's date holds them.
bool readFields(std::string_view text, ChartDate& fields) {
    double* targets[] = {&fields.month, &fields.day, &fields.year};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t slash = i < 2 ? text.find('/') : text.size();
        if (slash == std::string_view::npos || !parseDecimal(text.substr(0, slash), *targets[i])) return false;
        text.remove_prefix(i < 2 ? slash + 1 : slash);
    }
    return true;
}
}  // namespace

bool optionDateOf(const ChartDate& fields, CalendarDate& day) {
    const double midnight = julianDay(fields.year, fields.month, fields.day);
    const double dayNumber = midnight + midnightToNoon;
    if (!(dayNumber >= firstOptionDay && dayNumber <= lastOptionDay) || dayNumber != std::trunc(dayNumber)) return false;
    using namespace std::chrono;
    const year_month_day named{sys_days{days{static_cast<int>(dayNumber - unixEpochDay)}}};
    day = {static_cast<int>(named.year()), static_cast<int>(static_cast<unsigned>(named.month())),
           static_cast<int>(static_cast<unsigned>(named.day()))};
    // The day is the same to the chart only if its own formula says so.
    return julianDay(day.year, day.month, day.day) == midnight;
}

DialogueValues takeDialogueValues(std::vector<std::string>& arguments) {
    DialogueValues taken;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view value;
        double number = 0.0;
        if (valueOf(arguments[i], "ra", value)) {
            if (givenAgain(arguments, i, "ra") || readRightAscension(value).ok || !parseDecimal(value, number)) continue;
            taken.centreRaHours = number;
            arguments[i] = raPlaceholder;
        } else if (valueOf(arguments[i], "dec", value)) {
            if (givenAgain(arguments, i, "dec") || readDeclination(value).ok || !parseDecimal(value, number)) continue;
            taken.centreDecDegrees = number;
            arguments[i] = decPlaceholder;
        } else if (valueOf(arguments[i], "width", value)) {
            if (givenAgain(arguments, i, "width") || readWidth(value).ok || !parseDecimal(value, number) ||
                !std::isfinite(mapScaleFor(number)))
                continue;
            taken.widthDegrees = number;
            arguments[i] = widthPlaceholder;
        } else if (valueOf(arguments[i], "date", value)) {
            // A day that --date names is asked for as --date names it.
            ChartDate fields;
            CalendarDate named{};
            if (givenAgain(arguments, i, "date") || readCalendarDate(value).ok || !readFields(value, fields) ||
                optionDateOf(fields, named))
                continue;
            taken.date = fields;
            arguments[i] = datePlaceholder;
        }
    }
    return taken;
}

void applyDialogueValues(const DialogueValues& values, ChartRequest& request) {
    if (values.centreRaHours) request.centreRaHours = values.centreRaHours;
    if (values.centreDecDegrees) request.centreDecDegrees = values.centreDecDegrees;
    if (values.widthDegrees) request.widthDegrees = values.widthDegrees;
    if (values.date) request.date = values.date;
}
