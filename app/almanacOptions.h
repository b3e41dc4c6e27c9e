#pragma once
// The options of the reports that are printed instead of a map: --tonight
// (the night at a place), --events=RANGE (the almanac's events) and --tsv
// (every table NOCTA writes as tab-separated values). As given; the reports
// are made by app/almanacRun.h.

#include <optional>
#include <string>

#include "app/optionTable.h"
#include "observer/civilTime.h"

// The days of --events, both included, on the run's clock.
struct EventDays {
    CivilTime first, last;  // dates only; the times of day are 0
};

struct AlmanacOptions {
    bool tonight = false;
    std::optional<EventDays> events;
    bool tsv = false;
    bool reports() const { return tonight || events.has_value(); }
};

// The days of text: a year (2027), a month (2027-03) or a day (2027-03-01),
// or a range of them (2027-03-01..2027-06-30, 2027-01..2027-12), from the
// first day of its start to the last of its end. False with the reason in a
// few words for a text of another form, a date that does not exist, a range
// that ends before it begins or one longer than the almanac searches.
bool readEventDays(std::string_view text, EventDays& days, std::string& reason);

// The setter of --events's row.
bool setEvents(CommandLine& line, const OptionGiven& given, std::string& reason);

// The checks across the options of a report, once all are read: --tsv shapes
// a table, a report needs a place (--tonight) or gives its own days
// (--events), and a report is printed instead of a map, so the options that
// ask for a map or its list are not given with it. False with the whole
// message. The page, which adds its own --save-maps, checks without it.
bool almanacOptionsConsistent(const CommandLine& line, std::string& error);
