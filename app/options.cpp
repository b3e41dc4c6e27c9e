#include "app/options.h"

#include <getopt.h>

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "ephemeris/decimal.h"
#include "names/closestNames.h"
#include "platform/diskCatalogue.h"
#include "platform/messages.h"
#include "request/readValues.h"

const char usageText[] =
    "Usage: nocta [OPTION]...\n"
    "Plots a stereographic map of the sky with the stars of NOCTA.DAT, the Sun,\n"
    "the Moon and the planets for a date and a field that you choose.\n"
    "\n"
    "Give the field (--center, or --ra with --dec) and NOCTA draws that map at once,\n"
    "without asking anything, using the defaults for whatever was not given (frame\n"
    "on, beep off, today, 18:00 UT, width 90); options given without a field only\n"
    "change the defaults that the dialogue offers.\n"
    "\n"
    "The map:\n"
    "  --center=NAME      centre on a body (Sun, Moon, Mercury ... Pluto), a star\n"
    "                     (Betelgeuse, alf Ori) or a constellation (Orion, Ori);\n"
    "                     a constellation fills the map unless --width is given\n"
    "  --ra=RA            right ascension of the centre in hours: 5.58, 5:35:12\n"
    "                     or 5h35m12s\n"
    "  --dec=DEC          declination of the centre in degrees: -5.4, -5:23:30\n"
    "                     or -5d23m30s\n"
    "  --width=DEGREES    width of the field, above 0 and at most 360 (default 90)\n"
    "  --date=DATE        2026-12-22, 12/22/2026 or today (the default), in the\n"
    "                     Gregorian calendar; or a Julian Day, JD2461409.5,\n"
    "                     which gives the time too\n"
    "  --time=HH:MM       the time of day, in UT, for which the Sun, the Moon and\n"
    "                     the planets are computed (default 18:00)\n"
    "  --frame, --no-frame  a line round the map (the default), or none\n"
    "  --beep, --no-beep    a tone for each star plotted, or none (the default)\n"
    "  --figures          the constellation figures, under the stars\n"
    "  --grid             lines of right ascension and declination at a spacing\n"
    "                     that suits the width, and the ecliptic, under the stars\n"
    "  --precise          the bodies and the stars as they stand in the sky, from\n"
    "                     the ERFA library, instead of the 1980 model\n"
    "\n"
    "Showing and saving:\n"
    "  --display=MODE     where the map is shown: auto (the default), window,\n"
    "                     terminal or none\n"
    "  --save-maps=DIR    save every finished map as DIR/map-001.png, ...\n"
    "  --save-scale=N     saved maps with square pixels, N x 640 x 480 (N 1 to 8),\n"
    "                     each screen pixel a block of whole pixels\n"
    "  --caption          a strip below each saved map: date, time, centre, width,\n"
    "                     model and version\n"
    "  --print            saved maps black on white, for paper\n"
    "  --save-svg         a vector chart beside each saved map, DIR/map-001.svg\n"
    "  --no-sound         no tones, and no waiting for them\n"
    "  --labels[=MAG]     names on each map: every body, and the stars of\n"
    "                     magnitude MAG or brighter (default 1.5)\n"
    "  --list[=tsv]       after each map, what it shows: the bodies (position,\n"
    "                     pixel or why not on the map, the Moon's age and phase)\n"
    "                     and the named stars; tsv: tab-separated, for scripts\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "An option's value may also follow as the next argument: --center Orion\n"
    "(the optional values of --labels and --list only after =: --labels=2).\n"
    "\n"
    "Examples:\n"
    "  nocta --center=Orion\n"
    "  nocta --center=Jupiter --date=2026-12-22 --time=21:30\n"
    "  nocta --ra=5h35m --dec=-5d23m --width=30 --no-frame\n"
    "  nocta --center=Betelgeuse --display=none --save-maps=maps </dev/null\n"
    "\n"
    "Keys: X ends a map being drawn; N asks for another map; Q quits.\n"
    "Answers may be piped in: the dialogue then reads one answer per line.\n";

namespace {
// getopt_long's codes for the long options; above every character.
enum OptionCode : int {
    help = 'h',
    version = 'V',
    display = 256,
    saveMaps,
    noSound,
    date,
    time,
    ra,
    dec,
    width,
    center,
    frame,
    noFrame,
    beep,
    noBeep,
    labels,
    list,
    precise,
    figures,
    grid,
    saveScale,
    caption,
    print,
    saveSvg,
};

constexpr option longOptions[] = {
    {"display", required_argument, nullptr, display}, {"save-maps", required_argument, nullptr, saveMaps},
    {"no-sound", no_argument, nullptr, noSound},      {"help", no_argument, nullptr, help},
    {"version", no_argument, nullptr, version},       {"date", required_argument, nullptr, date},
    {"time", required_argument, nullptr, time},       {"ra", required_argument, nullptr, ra},
    {"dec", required_argument, nullptr, dec},         {"width", required_argument, nullptr, width},
    {"center", required_argument, nullptr, center},   {"frame", no_argument, nullptr, frame},
    {"no-frame", no_argument, nullptr, noFrame},      {"beep", no_argument, nullptr, beep},
    {"no-beep", no_argument, nullptr, noBeep},        {"labels", optional_argument, nullptr, labels},
    {"list", optional_argument, nullptr, list},       {"precise", no_argument, nullptr, precise},
    {"figures", no_argument, nullptr, figures},       {"grid", no_argument, nullptr, grid},
    {"save-scale", required_argument, nullptr, saveScale}, {"caption", no_argument, nullptr, caption},
    {"print", no_argument, nullptr, print},           {"save-svg", no_argument, nullptr, saveSvg},
    {nullptr, 0, nullptr, 0},
};
// "+": the scan stops at the first argument that is not an option, so that an
// argument is reported beside the option before it; ":" then: a missing value
// is told apart from an unknown option.
constexpr char shortOptions[] = "+:hV";

// Accepted forms shown with each option's error, and the whole option with a
// value for one that was given none.
struct Example {
    int code;
    const char* forms;
    const char* sample;
};
constexpr Example examples[] = {
    {display, "auto, window, terminal or none", "--display=terminal"},
    {saveMaps, "--save-maps=maps", "--save-maps=maps"},
    {date, "2026-12-22, 12/22/2026 or today", "--date=2026-12-22"},
    {time, "18:00 or 21:30", "--time=21:30"},
    {ra, "5h35m or 5:35", "--ra=5h35m"},
    {dec, "-5d23m or -5:23", "--dec=-5d23m"},
    {width, "40 or 40d", "--width=40"},
    {center, "Orion, Betelgeuse or Jupiter", "--center=Orion"},
    {labels, "--labels or --labels=2.5", "--labels=2.5"},
    {list, "--list or --list=tsv", "--list=tsv"},
    {saveScale, "a whole number from 1 to 8", "--save-scale=2"},
};

// Label limits beyond these name every star or none: typing errors.
constexpr double brightestLabelLimit = -30.0;
constexpr double faintestLabelLimit = 30.0;

const Example* exampleOf(int code) {
    for (const Example& e : examples) {
        if (e.code == code) return &e;
    }
    return nullptr;
}

std::string optionName(int code) {
    for (const option& o : longOptions) {
        if (o.name != nullptr && o.val == code) return std::string("--") + o.name;
    }
    return std::string("-") + static_cast<char>(code);
}

// The text in quotes, its control characters shown escaped.
std::string quoted(std::string_view text) { return "\"" + escapeControls(text) + "\""; }

std::string cannotRead(int code, std::string_view value, const std::string& reason) {
    const Example* example = exampleOf(code);
    return optionName(code) + ": cannot read " + quoted(value) + ": " + reason +
           (example != nullptr ? std::string(" (try ") + example->forms + ")" : "");
}

std::vector<std::string> longOptionNames() {
    std::vector<std::string> names;
    for (const option& o : longOptions) {
        if (o.name != nullptr) names.push_back(std::string("--") + o.name);
    }
    return names;
}

// The option with an optional value that the argument names, in full or
// shortened, when it has no "=value"; else null.
const option* optionalValueOption(std::string_view argument) {
    if (argument.size() <= 2 || argument.substr(0, 2) != "--" || argument.find('=') != std::string_view::npos)
        return nullptr;
    for (const option& o : longOptions) {
        if (o.name == nullptr || o.has_arg != optional_argument) continue;
        if (std::string_view(o.name).substr(0, argument.size() - 2) == argument.substr(2)) return &o;
    }
    return nullptr;
}

// The message for an option that getopt_long does not know: the closest known
// ones, or those it could abbreviate.
std::string unknownOption(std::string_view given) {
    const std::string_view name = given.substr(0, given.find('='));
    std::vector<std::string> starting;
    if (name.size() > 2 && name.substr(0, 2) == "--") {
        for (const std::string& known : longOptionNames()) {
            if (known.compare(0, name.size(), name) == 0) starting.push_back(known);
        }
    }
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
    const std::string_view name = given.substr(0, given.find('='));
    const std::string asLong = "-" + std::string(name);
    std::vector<std::string> meant;
    for (const std::string& known : longOptionNames()) {
        if (known == asLong) meant = {known};
        if (known == asLong) break;
        if (known.compare(0, asLong.size(), asLong) == 0) meant.push_back(known);
    }
    if (meant.empty()) meant = closestNames(asLong, longOptionNames());
    std::string message = "unknown option '" + escapeControls(name) + "'";
    if (!meant.empty()) message += "; did you mean " + joinedAlternatives(meant) + "?";
    return message + " (nocta --help lists them)";
}

bool setValue(CommandLine& line, int code, const char* argument, std::string& error) {
    const std::string_view value = argument != nullptr ? argument : "";
    switch (code) {
    case display:
        if (value == "auto") line.display = DisplayMode::automatic;
        else if (value == "window") line.display = DisplayMode::window;
        else if (value == "terminal") line.display = DisplayMode::terminal;
        else if (value == "none") line.display = DisplayMode::none;
        else {
            error = cannotRead(code, value, "not a display");
            return false;
        }
        return true;
    case saveMaps:
        if (value.empty()) {
            error = cannotRead(code, value, "a folder is needed");
            return false;
        }
        line.saveMapsDir = std::string(value);
        return true;
    case date: {
        const ReadDate read = readCalendarDate(value);
        if (!read.ok) {
            error = cannotRead(code, value, read.reason);
            return false;
        }
        if (read.today) line.request.date.reset();
        else line.request.date = ChartDate{double(read.month), double(read.day), double(read.year)};
        if (!read.timed && !line.timeFromDate) return true;
        // A Julian Day names the time of day as well; one given after it is not overridden by it.
        if (read.timed && line.request.dayFraction && !line.timeFromDate) {
            error = "--date=" + escapeControls(value) + " gives the time of day too; leave out --time";
            return false;
        }
        line.timeFromDate = read.timed;
        if (read.timed) line.request.dayFraction = read.dayFraction;
        else line.request.dayFraction.reset();
        return true;
    }
    case labels: {
        line.extras.labels = true;
        if (argument == nullptr) return true;
        double limit = 0.0;
        if (!parseDecimal(value, limit)) {
            error = cannotRead(code, value, "not a magnitude");
            return false;
        }
        if (!(limit >= brightestLabelLimit && limit <= faintestLabelLimit)) {
            error = cannotRead(code, value, "a magnitude from -30 to 30 is needed");
            return false;
        }
        line.extras.labelMagnitude = limit;
        return true;
    }
    case list:
        line.extras.list = true;
        if (argument == nullptr || value == "text") {
            line.extras.listFormat = ListFormat::text;
        } else if (value == "tsv") {
            line.extras.listFormat = ListFormat::tsv;
        } else {
            error = cannotRead(code, value, "not a form of the list");
            return false;
        }
        return true;
    case saveScale: {
        // Digits only: a whole number, as the help shows it.
        int scale = 0;
        const bool digits =
            !value.empty() && value.size() <= 2 && value.find_first_not_of("0123456789") == std::string_view::npos;
        if (digits)
            for (const char c : value) scale = scale * 10 + (c - '0');
        if (!digits || scale < 1 || scale > largestPictureScale) {
            error = cannotRead(code, value, "not a scale");
            return false;
        }
        line.pictures.saveScale = scale;
        return true;
    }
    case center:
        if (value.find_first_not_of(" \t") == std::string_view::npos) {
            error = cannotRead(code, value, "a name is needed");
            return false;
        }
        line.centreName = std::string(value);
        return true;
    default:
        break;
    }
    ReadValue read;
    std::optional<double>* target = nullptr;
    switch (code) {
    case time:
        if (line.timeFromDate) {
            error = "--time: the Julian Day of --date gives the time of day already; leave out --time";
            return false;
        }
        read = readTimeOfDay(value);
        target = &line.request.dayFraction;
        break;
    case ra:
        read = readRightAscension(value);
        target = &line.request.centreRaHours;
        break;
    case dec:
        read = readDeclination(value);
        target = &line.request.centreDecDegrees;
        break;
    case width:
        read = readWidth(value);
        target = &line.request.widthDegrees;
        break;
    default:
        return true;
    }
    if (!read.ok) {
        error = cannotRead(code, value, read.reason);
        return false;
    }
    *target = read.value;
    return true;
}
}  // namespace

bool parseCommandLine(int argc, char** argv, CommandLine& line, std::string& error) {
    opterr = 0;
    optind = 0;  // a fresh scan, also when called again
    for (;;) {
        const int element = optind == 0 ? 1 : optind;  // where the next option is read from
        const int code = getopt_long(argc, argv, shortOptions, longOptions, nullptr);
        if (code == -1) break;
        switch (code) {
        case help:
            line.help = true;
            return true;
        case version:
            line.version = true;
            return true;
        case noSound:
            line.sound = false;
            break;
        case figures:
            line.pictures.figures = true;
            break;
        case grid:
            line.pictures.grid = true;
            break;
        case caption:
            line.pictures.caption = true;
            break;
        case print:
            line.pictures.print = true;
            break;
        case saveSvg:
            line.pictures.svg = true;
            break;
        case frame:
        case noFrame:
            line.request.frameLine = code == frame;
            break;
        case beep:
        case noBeep:
            line.request.beepPerStar = code == beep;
            break;
        case precise:
            line.precise = true;
            break;
        case ':': {
            const Example* example = exampleOf(optopt);
            error = optionName(optopt) + " needs a value";
            if (example != nullptr) error += std::string(" (try ") + example->sample + ")";
            return false;
        }
        case '?':
            // -h and -V are always known, so 'h' or 'V' here is --help=... or --version=...
            if (optopt >= display || optopt == help || optopt == version)
                error = optionName(optopt) + " takes no value";
            else if (optopt != 0 && element < argc && argv[element][0] == '-' && argv[element][1] == optopt &&
                     argv[element][2] != '\0')
                // The unknown letter began a word: one dash before a long option's name.
                error = singleDashOption(argv[element]);
            else if (optopt != 0) error = unknownOption(std::string("-") + static_cast<char>(optopt));
            else error = unknownOption(argv[optind - 1]);
            return false;
        default:
            if (!setValue(line, code, optarg, error)) return false;
            break;
        }
    }
    if (optind < argc) {
        error = "unexpected argument " + quoted(argv[optind]);
        if (const option* optional = optionalValueOption(optind > 1 ? argv[optind - 1] : "")) {
            // An optional value cannot be the next argument, or "--labels" could not be followed by anything.
            error += std::string(" (--") + optional->name + " takes its value after =, as in --" + optional->name +
                     "=" + escapeControls(argv[optind]) + ")";
        } else {
            error += " (nocta takes options only; nocta --help lists them)";
        }
        return false;
    }
    if (line.pictures.reshapesSavedMaps() && line.saveMapsDir.empty()) {
        const char* given = line.pictures.saveScale != 0 ? "--save-scale"
                            : line.pictures.caption      ? "--caption"
                            : line.pictures.print        ? "--print"
                                                         : "--save-svg";
        error = std::string(given) + " shapes the saved maps; give --save-maps=DIR too";
        return false;
    }
    const bool coordinate = line.request.centreRaHours.has_value() || line.request.centreDecDegrees.has_value();
    if (!line.centreName.empty() && coordinate) {
        error = "--center and --ra/--dec both give the centre of the field; give one or the other";
        return false;
    }
    line.request.drawAtOnce = !line.centreName.empty() ||
                              (line.request.centreRaHours.has_value() && line.request.centreDecDegrees.has_value());
    return true;
}

bool centreNeedsNames(const CommandLine& line) {
    SkyObject found;
    return !line.centreName.empty() && !findSkyObject(SkyNames{}, line.centreName, found);
}

bool resolveCentre(CommandLine& line, const SkyNames& names, const std::string& unreadable, std::string& error) {
    if (line.centreName.empty()) return true;
    SkyObject found;
    if (!findSkyObject(names, line.centreName, found)) {
        error = "--center: no object called " + quoted(line.centreName);
        const std::vector<std::string> near = suggestSkyNames(names, line.centreName);
        if (!near.empty()) error += "; did you mean " + joinedAlternatives(near) + "?";
        if (!unreadable.empty()) error += " (names unavailable: " + escapeControls(unreadable) + ")";
        return false;
    }
    ChartRequest& request = line.request;
    switch (found.kind) {
    case SkyObjectKind::body:
        request.centreSlot = found.bodySlot;
        break;
    case SkyObjectKind::star: {
        const NamedStar& star = names.stars[found.index];
        request.centreSlot = star.slot;
        request.centreRaHours = star.raHours;
        request.centreDecDegrees = star.decDegrees;
        break;
    }
    case SkyObjectKind::constellation: {
        const Constellation& c = names.constellations[found.index];
        request.centreRaHours = c.raHours;
        request.centreDecDegrees = c.decDegrees;
        request.centreForJ2000 = true;
        if (!request.widthDegrees) request.widthDegrees = c.widthDegrees;
        break;
    }
    }
    return true;
}

bool resolveCentreFromFiles(CommandLine& line, std::string& error) {
    SkyNames names;
    std::string unreadable;
    if (centreNeedsNames(line)) {
        const std::unique_ptr<CatalogueFile> files = makeCatalogueFile();
        std::string reason;
        if (!readConstellations(*files, constellationFileName, names.constellations, reason)) unreadable = reason;
        // A file that opens but holds nothing usable is as good as missing, and
        // it shadows the one installed: say which it was.
        else if (names.constellations.empty()) unreadable = files->displayName(constellationFileName) + ": no usable line";
        if (!readStarNames(*files, "NOCTA.DAT", names.stars, reason))
            unreadable += (unreadable.empty() ? "" : "; ") + reason;
        else line.starNamesRead = true;
    }
    const bool resolved = resolveCentre(line, names, unreadable, error);
    if (line.starNamesRead) line.starNames = std::move(names.stars);
    return resolved;
}
