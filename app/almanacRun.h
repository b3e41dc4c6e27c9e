#pragma once
// The report that --tonight or --events prints instead of a map: the place
// and its clock read from the options as for a map, then the night's plan or
// the almanac's events over the days asked for, from the precise model, as
// text for a reader or (--tsv) as tab-separated values.

#include <string>
#include <vector>

#include "app/options.h"
#include "catalogue/DataFile.h"

struct AlmanacPage {
    bool ok = false;
    std::string text;                // the whole report, when ok
    std::vector<std::string> notes;  // for standard error, one line each: a place's namesakes
    std::string message;             // when not ok: one line, without the program's name
    int exitCode = 0;                // when not ok: 2 for options that cannot be used, 1 for data not read
};

// The report line asks for (line.almanac.reports(), the options checked by
// almanacOptionsConsistent), the place and the names read from files, "today"
// being the zone's date at nowUtSeconds (whole seconds from 1970, UT).
AlmanacPage almanacPage(CommandLine& line, DataFile& files, long long nowUtSeconds);
