#pragma once
// What each option's row does with its value: the setters of app/optionTable.cpp.

#include <string>
#include <string_view>

#include "app/optionTable.h"
#include "app/options.h"
#include "request/readValues.h"


// A switch: the field at the end of path becomes true, or false for the
// switch's negative form.
template <auto... path>
bool switchOn(CommandLine& line, const OptionGiven& given, std::string&) {
    (line .* ... .* path) = given.on;
    return true;
}

// A switch that turns its field off, as --no-sound does.
template <auto... path>
bool switchOff(CommandLine& line, const OptionGiven& given, std::string&) {
    (line .* ... .* path) = !given.on;
    return true;
}

// A value that read turns into the number at the end of path.
template <ReadValue (*read)(std::string_view), auto... path>
bool readNumber(CommandLine& line, const OptionGiven& given, std::string& reason) {
    const ReadValue number = read(given.value);
    if (!number.ok) {
        reason = number.reason;
        return false;
    }
    (line .* ... .* path) = number.value;
    return true;
}


bool setCentre(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setDate(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setTime(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setLive(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setGrid(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setDisplay(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setSaveMaps(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setSaveScale(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setLabels(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setPaper(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setStarScale(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setStars(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setDeepSky(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setBoundaries(CommandLine& line, const OptionGiven& given, std::string& reason);
bool setList(CommandLine& line, const OptionGiven& given, std::string& reason);

template <bool portrait>
bool setOrientation(CommandLine& line, const OptionGiven&, std::string&) {
    line.pictures.page.portrait = portrait;
    line.pictures.pageGiven = true;
    return true;
}
