#pragma once
// The values a finished map's line shows ("12/23/2026 19:00 UT, centre 4.32 h
// +18.75°, 35° wide. Keys: ..."), and the map the command line draws for them
// in batch use, for the tests that move a map and compare.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/RunProgram.h"

struct ShownValues {
    std::string date, time, ra, dec, width;
};

// The values of the first map's line in text; false when there is none.
inline bool readShownValues(const std::string& text, ShownValues& values) {
    static const std::regex line(R"((\d{1,2}/\d{1,2}/\d{4}) (\d\d:\d\d[:.0-9]*) UT, centre ([0-9.]+) h ([-+][0-9.]+)°, ([0-9.]+)° wide)");
    std::smatch match;
    if (!std::regex_search(text, match, line)) return false;
    values = {match[1], match[2], match[3], match[4], match[5]};
    return true;
}

// The options that ask for those values.
inline std::vector<std::string> optionsOf(const ShownValues& values) {
    return {"--date=" + values.date, "--time=" + values.time, "--ra=" + values.ra, "--dec=" + values.dec,
            "--width=" + values.width};
}

// The values of a view from the ground on its map's line ("52.52° N, 13.405°
// E, 1/3/2027 20:00 UT, azimuth 157.5°, altitude 90°, 263.6° wide"), its
// place given by coordinates on UT: zenith, or the azimuth and altitude faced.
struct GroundValues {
    std::string date, time, azimuth, altitude, width;
};
inline bool readGroundValues(const std::string& text, GroundValues& values) {
    static const std::regex line(
        R"((\d{1,2}/\d{1,2}/\d{4}) (\d\d:\d\d[:.0-9]*) UT, (zenith|azimuth ([0-9.]+)°, altitude (-?[0-9.]+)°), ([0-9.]+)° wide)");
    std::smatch match;
    if (!std::regex_search(text, match, line)) return false;
    values = {match[1], match[2], match[4], match[5], match[6]};
    return true;
}
inline std::vector<std::string> optionsOf(const GroundValues& values) {
    std::vector<std::string> options = {"--date=" + values.date, "--time=" + values.time, "--width=" + values.width};
    if (values.azimuth.empty()) options.push_back("--center=zenith");
    else options.insert(options.end(), {"--azimuth=" + values.azimuth, "--altitude=" + values.altitude});
    return options;
}

// The map the command line draws for values (with the extra options), saved
// as PNG in folder/name: its path, empty when it was not drawn.
template <typename Values>
inline std::string batchMapOf(const Values& values, const std::string& folder, const std::string& name,
                              const std::vector<std::string>& extra = {}) {
    const std::string maps = folder + "/" + name;
    std::filesystem::create_directories(maps);
    std::vector<std::string> arguments = optionsOf(values);
    arguments.insert(arguments.end(), {"--display=none", "--no-sound", "--save-maps=" + maps});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    runProgram(NOCTA_BINARY, arguments, "", folder);
    const std::string png = maps + "/map-001.png";
    return std::filesystem::exists(png) ? png : std::string();
}

// Seconds since midnight of a shown time "HH:MM" or "HH:MM:SS", -1 for another text.
inline int secondsOf(const std::string& time) {
    int h = 0, m = 0, s = 0;
    return std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s) >= 2 ? h * 3600 + m * 60 + s : -1;
}

// Seconds since midnight UT now, as a live map's line shows its time.
inline int utSecondsNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
}
