#pragma once
// The options, one row each. The parser, --help, and the tests of the manual
// page and the completion all read these rows: an option is added as one row
// and the field of CommandLine that it sets.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct CommandLine;

// What an option takes after its name: nothing (a switch), a value it needs
// (after "=" or as the next argument), or a value it may have (only after "=").
enum class OptionArgument { none, required, optional };

// The part of --help that lists an option.
enum class OptionGroup { map, place, reports, showingAndSaving };

// One use of an option on the command line, as its row's setter gets it.
struct OptionGiven {
    std::string_view value;  // after "=" or the next argument; empty when none
    bool hasValue = false;   // false for a switch, and for an optional value left out
    bool on = true;          // false for a switch's negative form, --no-frame of --frame
};

// Puts what was given into line: true, or false with the reason the value
// cannot be read, in a few words ("not a display"). A reason that begins with
// "--" is a conflict between options, and is the whole message.
using OptionSetter = bool (*)(CommandLine& line, const OptionGiven& given, std::string& reason);

struct OptionRow {
    const char* name = "";            // the long name without "--": "center"
    char letter = 0;                  // the short form, 'h' for -h; 0 for none
    OptionArgument argument = OptionArgument::none;
    const char* offName = nullptr;    // a switch's negative form, "no-frame"; null for none
    const char* valueName = nullptr;  // the value in --help, NAME of --center=NAME
    const char* forms = nullptr;      // the accepted forms that the message of a value not read shows
    const char* example = nullptr;    // the option with a value, for the message of one given none
    OptionGroup group = OptionGroup::map;
    const char* help = "";            // the description in --help, its lines split by '\n'
    OptionSetter set = nullptr;
};

// The most rows the parser makes room for.
constexpr std::size_t mostOptionRows = 64;

// Every option, in the order --help lists them.
std::span<const OptionRow> optionRows();

// The text of --help, laid out from the rows.
extern const char* const usageText;
