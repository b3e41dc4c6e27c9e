#include "app/optionTable.h"

#include <array>

#include "app/observerOptions.h"
#include "app/optionSetters.h"
#include "app/options.h"
#include "display/picture.h"
#include "ephemeris/decimal.h"
#include "observer/readObserverTime.h"
#include "platform/console/messages.h"
#include "names/faintStars.h"
#include "request/readValues.h"

namespace {

using enum OptionArgument;
using enum OptionGroup;

constexpr OptionRow rows[] = {
    {.name = "center", .argument = required, .valueName = "NAME", .forms = "Orion, Betelgeuse or Jupiter",
     .example = "--center=Orion", .group = map,
     .help = "centre on a body (Sun, Moon, Mercury ... Pluto), a star\n"
             "(Betelgeuse, alf Ori), a constellation (Orion, Ori) or a\n"
             "deep-sky object (M 31, NGC 7000, Pleiades); a\n"
             "constellation or an object fills the map unless --width\n"
             "is given",
     .set = setCentre},
    {.name = "ra", .argument = required, .valueName = "RA", .forms = "5h35m or 5:35", .example = "--ra=5h35m",
     .group = map,
     .help = "right ascension of the centre in hours: 5.58, 5:35:12\n"
             "or 5h35m12s",
     .set = readNumber<readRightAscension, &CommandLine::request, &ChartRequest::centreRaHours>},
    {.name = "dec", .argument = required, .valueName = "DEC", .forms = "-5d23m or -5:23", .example = "--dec=-5d23m",
     .group = map,
     .help = "declination of the centre in degrees: -5.4, -5:23:30\n"
             "or -5d23m30s",
     .set = readNumber<readDeclination, &CommandLine::request, &ChartRequest::centreDecDegrees>},
    {.name = "width", .argument = required, .valueName = "DEGREES", .forms = "40 or 40d", .example = "--width=40",
     .group = map, .help = "width of the field, above 0 and at most 360 (default 90)",
     .set = readNumber<readWidth, &CommandLine::request, &ChartRequest::widthDegrees>},
    {.name = "date", .argument = required, .valueName = "DATE", .forms = "2026-12-22, 12/22/2026 or today",
     .example = "--date=2026-12-22", .group = map,
     .help = "2026-12-22, 12/22/2026 or today (the default), in the\n"
             "Gregorian calendar; or a Julian Day, JD2461409.5,\n"
             "which gives the time too",
     .set = setDate},
    {.name = "time", .argument = required, .valueName = "HH:MM", .forms = "18:00 or 21:30", .example = "--time=21:30",
     .group = map,
     .help = "the time of day, in UT, for which the Sun, the Moon and\n"
             "the planets are computed (default 18:00); with --place\n"
             "or --tz the local time, 21:30Z or 21:30 UT a UT one;\n"
             "now for the present",
     .set = setTime},
    {.name = "live", .argument = optional, .valueName = "SECONDS", .forms = "--live or --live=10", .example = "--live=10",
     .group = map,
     .help = "with --time=now: the map follows the clock, drawn again\n"
             "every SECONDS (1 to 86400, default 60) while it is up;\n"
             "moving it keeps that, ] and [ stop it until T",
     .set = setLive},
    {.name = "frame", .offName = "no-frame", .group = map, .help = "a line round the map (the default), or none",
     .set = switchOn<&CommandLine::request, &ChartRequest::frameLine>},
    {.name = "beep", .offName = "no-beep", .group = map, .help = "a tone for each star plotted, or none (the default)",
     .set = switchOn<&CommandLine::request, &ChartRequest::beepPerStar>},
    {.name = "figures", .group = map, .help = "the constellation figures, under the stars",
     .set = switchOn<&CommandLine::pictures, &PictureOptions::figures>},
    {.name = "grid", .argument = optional, .valueName = "altaz", .forms = "--grid or --grid=altaz",
     .example = "--grid=altaz", .group = map,
     .help = "lines of right ascension and declination at a spacing\n"
             "that suits the width, and the ecliptic, under the stars;\n"
             "altaz: lines of altitude and azimuth (with --place)",
     .set = setGrid},
    {.name = "boundaries", .group = map, .help = "the constellation boundaries, dotted, under the stars",
     .set = setBoundaries},
    {.name = "milky-way", .group = map, .help = "the Milky Way in dim shades, under everything else",
     .set = switchOn<&CommandLine::sky, &ExtraSkyOptions::milkyWay>},
    {.name = "stars", .argument = required, .valueName = "MAG", .forms = "a magnitude up to 8, as 6.5",
     .example = "--stars=6.5", .group = map,
     .help = "the fainter stars too, down to magnitude MAG (at most 8),\n"
             "under the catalogue's",
     .set = setStars},
    {.name = "deep-sky", .argument = optional, .valueName = "MAG", .forms = "--deep-sky, --deep-sky=8 or --deep-sky=all",
     .example = "--deep-sky=8", .group = map,
     .help = "the Messier objects and the brighter NGC and IC objects,\n"
             "a symbol for each type; MAG: those of magnitude MAG or\n"
             "brighter; all: dark nebulae and those of no known\n"
             "magnitude too",
     .set = setDeepSky},
    {.name = "place", .argument = required, .valueName = "PLACE", .forms = "Berlin, \"Paris, FR\" or 52.52,13.405",
     .example = "--place=Berlin", .group = place,
     .help = "the sky from a place: a city (Berlin, \"Portland, OR\")\n"
             "or latitude and longitude (52.52,13.405, 52.52N,13.4E);\n"
             "the date and time are then its local time, and the list\n"
             "gives altitudes, rising and setting, and the night",
     .set = setPlace},
    {.name = "elevation", .argument = required, .valueName = "METRES", .forms = "34 or 1200",
     .example = "--elevation=1200", .group = place, .help = "the place's height in metres (default: the city's, or 0)",
     .set = setElevation},
    {.name = "tz", .argument = required, .valueName = "ZONE", .forms = "Europe/Berlin, UTC or Asia/Kathmandu",
     .example = "--tz=Europe/Berlin", .group = place,
     .help = "the time zone of --date and --time (default the city's,\n"
             "UT for coordinates): Europe/Berlin, UTC, Asia/Kolkata",
     .set = setZone},
    {.name = "azimuth", .argument = required, .valueName = "DEGREES", .forms = "180 or 135.5",
     .example = "--azimuth=135", .group = place,
     .help = "face this azimuth (from north through east), the zenith\n"
             "up; --center=N, NE, E, SE, S, SW, W or NW does the same,\n"
             "and --center=zenith shows the whole sky above the place",
     .set = setAzimuth},
    {.name = "altitude", .argument = required, .valueName = "DEGREES", .forms = "30 or 45.5", .example = "--altitude=45",
     .group = place, .help = "the altitude of the centre when facing a direction\n(default 30)",
     .set = setAltitude},
    {.name = "horizon", .group = place,
     .help = "the horizon and the points N, E, S and W, nothing\n"
             "below it (the default facing a direction or the zenith)",
     .set = setHorizon},
    {.name = "precise", .group = map,
     .help = "the bodies and the stars as they stand in the sky, from\n"
             "the ERFA library, instead of the 1980 model",
     .set = switchOn<&CommandLine::precise>},

    {.name = "display", .argument = required, .valueName = "MODE", .forms = "auto, window, terminal or none",
     .example = "--display=terminal", .group = showingAndSaving,
     .help = "where the map is shown: auto (the default), window,\n"
             "terminal or none",
     .set = setDisplay},
    {.name = "save-maps", .argument = required, .valueName = "DIR", .forms = "--save-maps=maps",
     .example = "--save-maps=maps", .group = showingAndSaving,
     .help = "save every finished map as DIR/map-001.png, ...",
     .set = setSaveMaps},
    {.name = "save-scale", .argument = required, .valueName = "N", .forms = "a whole number from 1 to 8",
     .example = "--save-scale=2", .group = showingAndSaving,
     .help = "saved maps with square pixels, N x 640 x 480 (N 1 to 8),\n"
             "each screen pixel a block of whole pixels",
     .set = setSaveScale},
    {.name = "caption", .group = showingAndSaving,
     .help = "a strip below each saved map: date, time, centre, width,\n"
             "model and version",
     .set = switchOn<&CommandLine::pictures, &PictureOptions::caption>},
    {.name = "print", .group = showingAndSaving,
     .help = "saved maps for paper: black on white, the stars as discs\n"
             "by magnitude, with a legend, a compass and a scale",
     .set = switchOn<&CommandLine::pictures, &PictureOptions::print>},
    {.name = "save-svg", .group = showingAndSaving, .help = "a vector chart beside each saved map, DIR/map-001.svg",
     .set = switchOn<&CommandLine::pictures, &PictureOptions::svg>},
    {.name = "save-pdf", .group = showingAndSaving,
     .help = "a chart on a page beside each saved map, DIR/map-001.pdf,\n"
             "with a legend, a compass, a scale and a title block",
     .set = switchOn<&CommandLine::pictures, &PictureOptions::pdf>},
    {.name = "paper", .argument = required, .valueName = "SIZE", .forms = "a4, a3, letter or tabloid",
     .example = "--paper=a3", .group = showingAndSaving,
     .help = "the page of --save-pdf: a4 (the default), a3, letter or\n"
             "tabloid",
     .set = setPaper},
    {.name = "portrait", .group = showingAndSaving, .help = "the page of --save-pdf upright",
     .set = setOrientation<true>},
    {.name = "landscape", .group = showingAndSaving, .help = "the page of --save-pdf on its side (the default)",
     .set = setOrientation<false>},
    {.name = "star-scale", .argument = required, .valueName = "F", .forms = "a factor from 0.25 to 4",
     .example = "--star-scale=1.5", .group = showingAndSaving,
     .help = "the size of the stars' discs in --save-svg, --save-pdf\n"
             "and --print, times F (default 1)",
     .set = setStarScale},
    {.name = "no-sound", .group = showingAndSaving, .help = "no tones, and no waiting for them",
     .set = switchOff<&CommandLine::sound>},
    {.name = "labels", .argument = optional, .valueName = "MAG", .forms = "--labels or --labels=2.5",
     .example = "--labels=2.5", .group = showingAndSaving,
     .help = "names on each map: every body, and the stars of\n"
             "magnitude MAG or brighter (default 1.5)",
     .set = setLabels},
    {.name = "list", .argument = optional, .valueName = "tsv", .forms = "--list or --list=tsv",
     .example = "--list=tsv", .group = showingAndSaving,
     .help = "after each map, what it shows: the bodies (position,\n"
             "pixel or why not on the map, the Moon's age and phase)\n"
             "and the named stars; tsv: tab-separated, for scripts",
     .set = setList},
    {.name = "tsv", .group = showingAndSaving,
     .help = "every table as tab-separated values, for scripts: the\n"
             "list (--list --tsv is --list=tsv) and the reports",
     .set = switchOn<&CommandLine::almanac, &AlmanacOptions::tsv>},
    {.name = "tonight", .group = reports,
     .help = "the night that begins on --date at --place (default\n"
             "tonight): sunset, twilights and sunrise, the Moon, the\n"
             "planets more than 10 degrees up in the dark and the\n"
             "constellations high at its middle, on the local clock",
     .set = switchOn<&CommandLine::almanac, &AlmanacOptions::tonight>},
    {.name = "events", .argument = required, .valueName = "RANGE",
     .forms = "2027, 2027-03 or 2027-03-01..2027-06-30", .example = "--events=2027-03", .group = reports,
     .help = "the Moon's phases, equinoxes and solstices, conjunctions,\n"
             "oppositions, greatest elongations, perigees and apogees\n"
             "of a year, a month, a day or a range (2027-03..2027-06),\n"
             "local with --place or --tz, else UT",
     .set = setEvents},
    {.name = "help", .letter = 'h', .group = showingAndSaving, .help = "show this help and exit",
     .set = switchOn<&CommandLine::help>},
    {.name = "version", .letter = 'V', .group = showingAndSaving, .help = "show the version and exit",
     .set = switchOn<&CommandLine::version>},
};
static_assert(std::size(rows) <= mostOptionRows, "the parser makes room for mostOptionRows rows");

// --help around the rows.
constexpr std::string_view usageIntroduction =
    "Usage: nocta [OPTION]...\n"
    "Plots a stereographic map of the sky with the stars of NOCTA.DAT, the Sun,\n"
    "the Moon and the planets for a date and a field that you choose.\n"
    "\n"
    "Give the field (--center, or --ra with --dec) and NOCTA draws that map at once,\n"
    "without asking anything, using the defaults for whatever was not given (frame\n"
    "on, beep off, today, 18:00 UT, width 90); options given without a field only\n"
    "change the defaults that the dialogue offers.\n";
struct GroupHeading {
    OptionGroup group;
    std::string_view heading;
};
constexpr GroupHeading groupHeadings[] = {
    {map, "The map:\n"}, {place, "From a place:\n"},
    {reports, "Reports, printed instead of a map:\n"}, {showingAndSaving, "Showing and saving:\n"}};
constexpr std::string_view usageEnd =
    "\n"
    "An option's value may also follow as the next argument: --center Orion\n"
    "(the optional values of --labels, --list and --live only after =: --labels=2).\n"
    "\n"
    "Examples:\n"
    "  nocta --center=Orion\n"
    "  nocta --center=Jupiter --date=2026-12-22 --time=21:30\n"
    "  nocta --ra=5h35m --dec=-5d23m --width=30 --no-frame\n"
    "  nocta --center=Betelgeuse --display=none --save-maps=maps </dev/null\n"
    "\n"
    "Keys: X ends a map being drawn; N asks for another map; Q quits.\n"
    "Once a map is drawn in a window, the terminal or the page: the arrows move the\n"
    "view, + (or =) and - zoom in and out, ] and [ step the time, } and { change\n"
    "the step (1 min, 10 min, 1 h, 1 day, 1 sidereal day, 7 days, 1 month, 1 year),\n"
    "T goes to the present, S saves the map (with --save-maps), L, F and G turn the\n"
    "labels, the figures and the grid on and off; a drag pans, the wheel zooms and\n"
    "a click centres. The title shows the values to give to the command line.\n"
    "Answers may be piped in: the dialogue then reads one answer per line.\n";

// Where an option's description starts in --help, counted from the line's
// start; a switch and its negative form need more room, and all such pairs
// line up.
constexpr std::size_t descriptionColumn = 21;
constexpr std::size_t pairDescriptionColumn = 23;
constexpr std::size_t leastGap = 2;  // blanks between the option and its description, at least

// Text written into chars, or only counted while chars is null.
struct TextOut {
    char* chars = nullptr;
    std::size_t size = 0;
    constexpr void put(std::string_view text) {
        for (const char c : text) {
            if (chars != nullptr) chars[size] = c;
            ++size;
        }
    }
    constexpr void blanks(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) put(" ");
    }
};

// One row as --help lists it: "  -h, --help", "--center=NAME", "--labels[=MAG]"
// or "--frame, --no-frame", then its description's lines.
constexpr void putRow(TextOut& out, const OptionRow& row) {
    const std::size_t start = out.size;
    out.put("  ");
    if (row.letter != 0) {
        const char letter[] = {'-', row.letter, ',', ' '};
        out.put(std::string_view(letter, sizeof letter));
    }
    out.put("--");
    out.put(row.name);
    if (row.argument == required) {
        out.put("=");
        out.put(row.valueName);
    } else if (row.argument == optional) {
        out.put("[=");
        out.put(row.valueName);
        out.put("]");
    }
    if (row.offName != nullptr) {
        out.put(", --");
        out.put(row.offName);
    }
    const std::size_t column = row.offName != nullptr ? pairDescriptionColumn : descriptionColumn;
    const std::size_t width = out.size - start;
    out.blanks(width + leastGap > column ? leastGap : column - width);
    for (const char* c = row.help; *c != '\0'; ++c) {
        out.put(std::string_view(c, 1));
        if (*c == '\n') out.blanks(column);
    }
    out.put("\n");
}

constexpr void putUsage(TextOut& out) {
    out.put(usageIntroduction);
    for (const GroupHeading& group : groupHeadings) {
        out.put("\n");
        out.put(group.heading);
        for (const OptionRow& row : rows) {
            if (row.group == group.group) putRow(out, row);
        }
    }
    out.put(usageEnd);
}

constexpr std::size_t usageSize() {
    TextOut counted;
    putUsage(counted);
    return counted.size;
}

constexpr auto usageChars = [] {
    std::array<char, usageSize() + 1> chars{};  // and the terminating zero
    TextOut out{chars.data()};
    putUsage(out);
    return chars;
}();
}  // namespace

std::span<const OptionRow> optionRows() { return rows; }

const char* const usageText = usageChars.data();
