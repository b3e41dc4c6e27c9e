#include "app/options.h"

#include <getopt.h>

#include <array>
#include <string_view>
#include <vector>

#include "names/closestNames.h"
#include "observer/readObserverTime.h"
#include "platform/console/messages.h"

namespace {
// getopt_long's code for a row's long name: above every character, two for
// each row, the second for its negative form. A short form gives its letter.
constexpr int firstRowCode = 256;

// "Did you mean" has always offered the options in this order; a name not
// here follows in the rows' order.
constexpr std::string_view offeredFirst[] = {
    "display", "save-maps", "no-sound", "help", "version", "date", "time", "ra", "dec", "width", "center", "frame",
    "no-frame", "beep", "no-beep", "labels", "list", "precise", "figures", "grid", "save-scale", "caption", "print",
    "save-svg",
};

int hasArgument(OptionArgument argument) {
    switch (argument) {
    case OptionArgument::required:
        return required_argument;
    case OptionArgument::optional:
        return optional_argument;
    case OptionArgument::none:
        break;
    }
    return no_argument;
}

// The rows as getopt_long reads them.
struct GetoptRows {
    std::array<option, 2 * mostOptionRows + 1> longOptions{};  // ending in a zero entry
    // "+": the scan stops at the first argument that is not an option, so that
    // an argument is reported beside the option before it; ":" then: a missing
    // value is told apart from an unknown option. Then each short form.
    std::array<char, 3 + 3 * mostOptionRows> shortOptions{'+', ':'};
};

const GetoptRows& getoptRows() {
    static const GetoptRows built = [] {
        GetoptRows g;
        std::size_t longCount = 0;
        std::size_t shortCount = 2;
        const std::span<const OptionRow> rows = optionRows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const OptionRow& row = rows[i];
            const int code = firstRowCode + 2 * static_cast<int>(i);
            g.longOptions[longCount++] = {row.name, hasArgument(row.argument), nullptr, code};
            if (row.offName != nullptr) g.longOptions[longCount++] = {row.offName, no_argument, nullptr, code + 1};
            if (row.letter == 0) continue;
            g.shortOptions[shortCount++] = row.letter;
            if (row.argument != OptionArgument::none) g.shortOptions[shortCount++] = ':';
            if (row.argument == OptionArgument::optional) g.shortOptions[shortCount++] = ':';
        }
        return g;
    }();
    return built;
}

// The row that getopt_long's code stands for, and whether it is the row's
// name (not its negative form); null for a code of no row.
struct CodedRow {
    const OptionRow* row = nullptr;
    bool on = true;
};
CodedRow rowOfCode(int code) {
    const std::span<const OptionRow> rows = optionRows();
    if (code >= firstRowCode) {
        const auto index = static_cast<std::size_t>(code - firstRowCode) / 2;
        if (index < rows.size()) return {&rows[index], (code - firstRowCode) % 2 == 0};
        return {};
    }
    for (const OptionRow& row : rows) {
        if (code != 0 && row.letter == code) return {&row, true};
    }
    return {};
}

// The option as the messages name it: its long form.
std::string optionName(int code) {
    const CodedRow coded = rowOfCode(code);
    if (coded.row == nullptr) return std::string("-") + static_cast<char>(code);
    return std::string("--") + (coded.on ? coded.row->name : coded.row->offName);
}

// The text in quotes, its control characters shown escaped.
std::string quoted(std::string_view text) { return "\"" + escapeControls(text) + "\""; }

std::string cannotRead(const OptionRow& row, std::string_view value, const std::string& reason) {
    return std::string("--") + row.name + ": cannot read " + quoted(value) + ": " + reason +
           (row.forms != nullptr ? std::string(" (try ") + row.forms + ")" : "");
}

bool isLongName(std::string_view name) {
    for (const OptionRow& row : optionRows()) {
        if (name == row.name || (row.offName != nullptr && name == row.offName)) return true;
    }
    return false;
}

bool offeredFirstHas(std::string_view name) {
    for (const std::string_view first : offeredFirst) {
        if (name == first) return true;
    }
    return false;
}

// Every long name with its "--", in the order "did you mean" offers them.
std::vector<std::string> longOptionNames() {
    std::vector<std::string> names;
    for (const std::string_view name : offeredFirst) {
        if (isLongName(name)) names.push_back("--" + std::string(name));
    }
    for (const OptionRow& row : optionRows()) {
        for (const char* name : {row.name, row.offName}) {
            if (name != nullptr && !offeredFirstHas(name)) names.push_back(std::string("--") + name);
        }
    }
    return names;
}

// The row of an option with an optional value that the argument names, in
// full or shortened, when it has no "=value"; else null.
const OptionRow* optionalValueOption(std::string_view argument) {
    if (argument.size() <= 2 || argument.substr(0, 2) != "--" || argument.find('=') != std::string_view::npos)
        return nullptr;
    for (const OptionRow& row : optionRows()) {
        if (row.argument != OptionArgument::optional) continue;
        if (std::string_view(row.name).substr(0, argument.size() - 2) == argument.substr(2)) return &row;
    }
    return nullptr;
}

// The message for an option that getopt_long does not know: the closest known
// ones, or those it could abbreviate.
std::string unknownOption(std::string_view given) {
    // The value is cut off first, so that "--widht=40" is compared as "--widht". Without an "=",
    // find gives npos and substr keeps the whole text.
    const std::string_view name = given.substr(0, given.find('='));
    std::vector<std::string> starting;
    if (name.size() > 2 && name.substr(0, 2) == "--") {
        for (const std::string& known : longOptionNames()) {
            if (known.compare(0, name.size(), name) == 0) starting.push_back(known);
        }
    }
    // getopt_long accepts an abbreviation that fits one option, so several matches here mean that
    // it was ambiguous: "--save" could begin --save-maps, --save-scale or --save-svg, and all
    // three are offered.
    if (starting.size() > 1) {
        return "option '" + escapeControls(name) + "' is ambiguous; did you mean " + joinedAlternatives(starting) + "?";
    }
    // A single letter is too short to be near anything.
    const std::vector<std::string> near =
        name.size() > 2 ? closestNames(name, longOptionNames()) : std::vector<std::string>{};
    std::string message = "unknown option '" + escapeControls(name) + "'";
    if (!near.empty()) message += "; did you mean " + joinedAlternatives(near) + "?";
    return message + " (nocta --help lists them)";
}

// "-center=Orion": a long option with one dash, which getopt takes for -c
// followed by other letters. The message names what was typed and the long
// option meant, when the name with a second dash starts one or is near one.
std::string singleDashOption(std::string_view given) {
    // "-center=Orion" becomes "-center" here and "--center" in asLong. The message quotes the
    // first, as typed, and the search uses the second.
    const std::string_view name = given.substr(0, given.find('='));
    const std::string asLong = "-" + std::string(name);
    std::vector<std::string> meant;
    for (const std::string& known : longOptionNames()) {
        if (known == asLong) meant = {known};
        // An exact match replaces any longer names gathered so far and ends the search, so it is
        // offered alone.
        if (known == asLong) break;
        // A shortened name can gather several: "-save" offers the three options that begin with
        // --save.
        if (known.compare(0, asLong.size(), asLong) == 0) meant.push_back(known);
    }
    // Spelling neighbours are sought only when nothing begins with the name, so a plain
    // abbreviation is not mixed with guesses.
    if (meant.empty()) meant = closestNames(asLong, longOptionNames());
    std::string message = "unknown option '" + escapeControls(name) + "'";
    if (!meant.empty()) message += "; did you mean " + joinedAlternatives(meant) + "?";
    return message + " (nocta --help lists them)";
}

// The message for what getopt_long returned '?' for: an option not known, or
// one given a value it does not take. element is where it was read from.
std::string notUnderstood(int argc, char** argv, int element) {
    // A known code here is a switch given "=value" (a short form always has its letter known).
    if (rowOfCode(optopt).row != nullptr) return optionName(optopt) + " takes no value";
    // The unknown letter began a word: one dash before a long option's name.
    if (optopt != 0 && element < argc && argv[element][0] == '-' && argv[element][1] == optopt &&
        argv[element][2] != '\0')
        return singleDashOption(argv[element]);
    if (optopt != 0) return unknownOption(std::string("-") + static_cast<char>(optopt));
    return unknownOption(argv[optind - 1]);
}

// The checks across options, once all are read.
bool consistent(CommandLine& line, std::string& error) {
    if (line.pictures.reshapesSavedMaps() && line.saveMapsDir.empty()) {
        const char* given = line.pictures.saveScale != 0 ? "--save-scale"
                            : line.pictures.caption      ? "--caption"
                            : line.pictures.print        ? "--print"
                            : line.pictures.svg          ? "--save-svg"
                                                         : "--save-pdf";
        error = std::string(given) + " shapes the saved maps; give --save-maps=DIR too";
        return false;
    }
    // Options that shape a form not asked for would do nothing.
    if (line.pictures.pageGiven && !line.pictures.pdf) {
        error = "--paper, --portrait and --landscape shape the page of --save-pdf; give --save-pdf too";
        return false;
    }
    if (line.pictures.starScaleGiven && !line.pictures.savesCharts()) {
        error = "--star-scale sizes the stars of --save-svg, --save-pdf and --print; give one of them too";
        return false;
    }
    const bool coordinate = line.request.centreRaHours.has_value() || line.request.centreDecDegrees.has_value();
    if (!line.centreName.empty() && coordinate) {
        error = "--center and --ra/--dec both give the centre of the field; give one or the other";
        return false;
    }
    if (!observerCentreConsistent(line, error)) return false;
    if (line.request.liveSeconds > 0 && !(line.observer.time && readObserverTime(*line.observer.time).kind == TimeKind::now)) {
        error = "--live follows the clock from the present; give --time=now too";
        return false;
    }
    // --list --tsv is --list=tsv.
    if (line.almanac.tsv && line.extras.list) line.extras.listFormat = ListFormat::tsv;
    line.request.drawAtOnce = !line.centreName.empty() || line.observer.view != GroundView::none ||
                              (line.request.centreRaHours.has_value() && line.request.centreDecDegrees.has_value());
    return true;
}
}  // namespace

std::vector<std::string> optionNames() {
    std::vector<std::string> names = longOptionNames();
    for (std::string& name : names) name.erase(0, 2);
    return names;
}

bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
    const GetoptRows& rows = getoptRows();
    opterr = 0;
    optind = 0;  // a fresh scan, also when called again
    for (;;) {
        const int element = optind == 0 ? 1 : optind;  // where the next option is read from
        const int code = getopt_long(argc, argv, rows.shortOptions.data(), rows.longOptions.data(), nullptr);
        if (code == -1) break;
        if (code == ':') {
            const CodedRow coded = rowOfCode(optopt);
            error = optionName(optopt) + " needs a value";
            if (coded.row != nullptr && coded.row->example != nullptr)
                error += std::string(" (try ") + coded.row->example + ")";
            return false;
        }
        const CodedRow coded = rowOfCode(code);
        if (code == '?' || coded.row == nullptr) {
            error = notUnderstood(argc, argv, element);
            return false;
        }
        const OptionGiven given{optarg != nullptr ? optarg : "", optarg != nullptr, coded.on};
        std::string reason;
        if (!coded.row->set(line, given, reason)) {
            error = reason.starts_with("--") ? reason : cannotRead(*coded.row, given.value, reason);
            return false;
        }
        // Whatever follows is not read.
        if (line.help || line.version) return true;
    }
    if (optind < argc) {
        error = "unexpected argument " + quoted(argv[optind]);
        if (const OptionRow* optional = optionalValueOption(optind > 1 ? argv[optind - 1] : "")) {
            // An optional value cannot be the next argument, or "--labels" could not be followed by anything.
            error += std::string(" (--") + optional->name + " takes its value after =, as in --" + optional->name +
                     "=" + escapeControls(argv[optind]) + ")";
        } else {
            error += " (nocta takes options only; nocta --help lists them)";
        }
        return false;
    }
    return consistent(line, error);
}
