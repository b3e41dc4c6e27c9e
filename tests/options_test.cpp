// The command line as main() reads it: every option in both spellings, the
// short options, the rule that a field draws at once, and the one-line message
// of everything it does not take.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/namedCentre.h"
#include "app/options.h"
#include "names/constellations.h"
#include "names/starNames.h"
#include "platform/files/diskCatalogue.h"

namespace {
struct Parsed {
    bool ok = false;
    CommandLine line;
    std::string error;
};

Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "nocta");
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.ok = parseCommandLine(static_cast<int>(arguments.size()), argv.data(), parsed.line, parsed.error);
    return parsed;
}

const SkyNames& bundledNames() {
    static const SkyNames names = [] {
        SkyNames n;
        std::string reason;
        auto file = makeDataFile({NOCTA_SOURCE_DIR});
        readStarNames(*file, "NOCTA.DAT", n.stars, reason);
        readConstellations(*file, constellationFileName, n.constellations, reason);
        return n;
    }();
    return names;
}
}  // namespace

// Each option with a value, written with "=" and as the next argument, gives
// the same result.
TEST(Options, BothSpellingsOfEveryValue) {
    const struct {
        const char* option;
        const char* value;
    } cases[] = {
        {"--display", "none"}, {"--save-maps", "maps"}, {"--date", "2026-12-22"}, {"--time", "21:30"},
        {"--ra", "5h35m"},     {"--dec", "-5:23"},     {"--width", "40"},        {"--center", "Orion"},
    };
    for (const auto& c : cases) {
        const Parsed joined = parse({std::string(c.option) + "=" + c.value});
        const Parsed apart = parse({c.option, c.value});
        ASSERT_TRUE(joined.ok) << c.option << ": " << joined.error;
        ASSERT_TRUE(apart.ok) << c.option << ": " << apart.error;
        EXPECT_EQ(joined.line.display, apart.line.display) << c.option;
        EXPECT_EQ(joined.line.saveMapsDir, apart.line.saveMapsDir) << c.option;
        EXPECT_EQ(joined.line.centreName, apart.line.centreName) << c.option;
        EXPECT_EQ(joined.line.request.dayFraction, apart.line.request.dayFraction) << c.option;
        EXPECT_EQ(joined.line.request.centreRaHours, apart.line.request.centreRaHours) << c.option;
        EXPECT_EQ(joined.line.request.centreDecDegrees, apart.line.request.centreDecDegrees) << c.option;
        EXPECT_EQ(joined.line.request.widthDegrees, apart.line.request.widthDegrees) << c.option;
        EXPECT_EQ(joined.line.request.date.has_value(), apart.line.request.date.has_value()) << c.option;
    }
    // A value that starts with "-" is still the value.
    const Parsed negative = parse({"--dec", "-5:23", "--ra", "5"});
    ASSERT_TRUE(negative.ok) << negative.error;
    EXPECT_NEAR(*negative.line.request.centreDecDegrees, -(5 + 23 / 60.0), 1e-12);
}

TEST(Options, ValuesGoIntoTheRequest) {
    const Parsed p = parse({"--date=12/22/2026", "--time=06:00", "--ra=4.9", "--dec=10", "--width=70d", "--no-frame",
                            "--beep", "--display=terminal", "--save-maps", "out", "--no-sound"});
    ASSERT_TRUE(p.ok) << p.error;
    const ChartRequest& r = p.line.request;
    ASSERT_TRUE(r.date.has_value());
    EXPECT_EQ(r.date->month, 12.0);
    EXPECT_EQ(r.date->day, 22.0);
    EXPECT_EQ(r.date->year, 2026.0);
    EXPECT_EQ(r.dayFraction, 0.25);
    EXPECT_EQ(r.centreRaHours, 4.9);
    EXPECT_EQ(r.centreDecDegrees, 10.0);
    EXPECT_EQ(r.widthDegrees, 70.0);
    EXPECT_EQ(r.frameLine, false);
    EXPECT_EQ(r.beepPerStar, true);
    EXPECT_TRUE(r.drawAtOnce);
    EXPECT_EQ(p.line.display, DisplayMode::terminal);
    EXPECT_EQ(p.line.saveMapsDir, "out");
    EXPECT_FALSE(p.line.sound);

    // Nothing given: nothing in the request, and the dialogue as always.
    const Parsed none = parse({});
    ASSERT_TRUE(none.ok);
    EXPECT_FALSE(none.line.request.drawAtOnce);
    EXPECT_FALSE(none.line.request.date || none.line.request.dayFraction || none.line.request.centreRaHours ||
                 none.line.request.frameLine || none.line.request.beepPerStar || none.line.request.widthDegrees);

    // The last of an option given twice counts; "today" is the console's date.
    const Parsed twice = parse({"--frame", "--no-frame", "--beep", "--no-beep", "--frame", "--date=2026-01-01",
                                "--date=today"});
    ASSERT_TRUE(twice.ok);
    EXPECT_EQ(twice.line.request.frameLine, true);
    EXPECT_EQ(twice.line.request.beepPerStar, false);
    EXPECT_FALSE(twice.line.request.date.has_value());

    // --live: 60 s without a value, whole seconds from 1 to 86400 with one; off without it.
    EXPECT_EQ(none.line.request.liveSeconds, 0);
    for (const auto& [given, seconds] : {std::pair{"--live", 60}, {"--live=1", 1}, {"--live=86400", 86400}, {"--live=007", 7}}) {
        const Parsed live = parse({"--time=now", given});
        ASSERT_TRUE(live.ok) << given << ": " << live.error;
        EXPECT_EQ(live.line.request.liveSeconds, seconds) << given;
    }

    // The model: the 1980 one unless --precise (or an abbreviation of it) is given.
    EXPECT_FALSE(none.line.precise);
    for (const char* spelling : {"--precise", "--pre"}) {
        const Parsed precise = parse({spelling, "--center=Jupiter"});
        ASSERT_TRUE(precise.ok) << precise.error;
        EXPECT_TRUE(precise.line.precise) << spelling;
        EXPECT_TRUE(precise.line.request.drawAtOnce);
    }
}

// A field is the centre by name, or both coordinates; anything less only sets
// the dialogue's defaults.
TEST(Options, AFieldDrawsAtOnce) {
    const struct {
        std::vector<std::string> arguments;
        bool drawAtOnce;
    } cases[] = {
        {{"--center=Orion"}, true},
        {{"--ra=5", "--dec=0"}, true},
        {{"--ra=5"}, false},
        {{"--dec=0"}, false},
        {{"--width=30", "--date=2026-12-22", "--time=20:00", "--no-frame", "--beep"}, false},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.arguments);
        ASSERT_TRUE(p.ok) << c.arguments[0] << ": " << p.error;
        EXPECT_EQ(p.line.request.drawAtOnce, c.drawAtOnce) << c.arguments[0];
    }
}

TEST(Options, ShortOptionsAndTheEndOfOptions) {
    EXPECT_TRUE(parse({"-h"}).line.help);
    EXPECT_TRUE(parse({"--help"}).line.help);
    EXPECT_TRUE(parse({"-V"}).line.version);
    EXPECT_TRUE(parse({"--version"}).line.version);
    EXPECT_TRUE(parse({"--no-sound", "--"}).ok);
    // An unambiguous abbreviation is the option.
    const Parsed abbreviated = parse({"--cent=Orion", "--wid", "30"});
    ASSERT_TRUE(abbreviated.ok) << abbreviated.error;
    EXPECT_EQ(abbreviated.line.centreName, "Orion");
    EXPECT_EQ(abbreviated.line.request.widthDegrees, 30.0);
}

// Each message is one line: it names the option, quotes the value and shows an
// accepted form.
TEST(Options, RejectedValuesAndOptions) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--ra=5h95m"}, "--ra: cannot read \"5h95m\": minutes must be below 60 (try 5h35m or 5:35)"},
        {{"--ra", "24"}, "--ra: cannot read \"24\": hours must be below 24 (try 5h35m or 5:35)"},
        {{"--dec=-95"}, "--dec: cannot read \"-95\": degrees must be from -90 to 90 (try -5d23m or -5:23)"},
        {{"--dec=-5:23:61"}, "--dec: cannot read \"-5:23:61\": seconds must be below 60 (try -5d23m or -5:23)"},
        {{"--width=0"}, "--width: cannot read \"0\": the width must be above 0 (try 40 or 40d)"},
        {{"--width=400"}, "--width: cannot read \"400\": the width must be at most 360 (try 40 or 40d)"},
        {{"--date=2026-02-30"},
         "--date: cannot read \"2026-02-30\": February 2026 has 28 days (try 2026-12-22, 12/22/2026 or today)"},
        {{"--date=2026-13-01"},
         "--date: cannot read \"2026-13-01\": the month must be from 1 to 12 (try 2026-12-22, 12/22/2026 or today)"},
        {{"--date=12/22/26"},
         "--date: cannot read \"12/22/26\": the year needs four digits (try 2026-12-22, 12/22/2026 or today)"},
        {{"--time=25:00"}, "--time: cannot read \"25:00\": hours must be below 24 (try 18:00 or 21:30)"},
        {{"--time=6pm"}, "--time: cannot read \"6pm\": expected HH:MM (try 18:00 or 21:30)"},
        {{"--display=fancy"},
         "--display: cannot read \"fancy\": not a display (try auto, window, terminal or none)"},
        {{"--save-maps="}, "--save-maps: cannot read \"\": a folder is needed (try --save-maps=maps)"},
        {{"--center="}, "--center: cannot read \"\": a name is needed (try Orion, Betelgeuse or Jupiter)"},
        {{"--center"}, "--center needs a value (try --center=Orion)"},
        {{"--ra"}, "--ra needs a value (try --ra=5h35m)"},
        {{"--save-maps"}, "--save-maps needs a value (try --save-maps=maps)"},
        {{"--frame=yes"}, "--frame takes no value"},
        {{"--no-sound=1"}, "--no-sound takes no value"},
        {{"--precise=yes"}, "--precise takes no value"},
        {{"--help=x"}, "--help takes no value"},
        {{"--vers=1"}, "--version takes no value"},
        {{"--centre=Orion"}, "unknown option '--centre'; did you mean --center? (nocta --help lists them)"},
        {{"--colour"}, "unknown option '--colour' (nocta --help lists them)"},
        {{"--bogus"}, "unknown option '--bogus' (nocta --help lists them)"},
        {{"-x"}, "unknown option '-x' (nocta --help lists them)"},
        // A long option with one dash: named as typed, the long one suggested.
        {{"-center=Orion"}, "unknown option '-center'; did you mean --center? (nocta --help lists them)"},
        {{"-width", "3"}, "unknown option '-width'; did you mean --width? (nocta --help lists them)"},
        {{"-cent=Orion"}, "unknown option '-cent'; did you mean --center? (nocta --help lists them)"},
        {{"-centre=Orion"}, "unknown option '-centre'; did you mean --center? (nocta --help lists them)"},
        {{"-no"}, "unknown option '-no'; did you mean --no-sound, --no-frame or --no-beep? (nocta --help lists them)"},
        {{"-xyz"}, "unknown option '-xyz' (nocta --help lists them)"},
        {{"--no"}, "option '--no' is ambiguous; did you mean --no-sound, --no-frame or --no-beep?"},
        {{"--d=1"}, "option '--d' is ambiguous; did you mean --display, --date, --dec or --deep-sky?"},
        {{"map"}, "unexpected argument \"map\" (nocta takes options only; nocta --help lists them)"},
        {{"--labels", "2"}, "unexpected argument \"2\" (--labels takes its value after =, as in --labels=2)"},
        {{"--lis", "tsv", "--labels"}, "unexpected argument \"tsv\" (--list takes its value after =, as in --list=tsv)"},
        {{"--labels=2", "3"}, "unexpected argument \"3\" (nocta takes options only; nocta --help lists them)"},
        {{"map", "--bogus"}, "unexpected argument \"map\" (nocta takes options only; nocta --help lists them)"},
        {{"--", "--help"}, "unexpected argument \"--help\" (nocta takes options only; nocta --help lists them)"},
        {{"--center=Orion", "--ra=5"}, "--center and --ra/--dec both give the centre of the field; give one or the other"},
        {{"--live", "--center=Orion"}, "--live follows the clock from the present; give --time=now too"},
        {{"--live=10", "--time=21:00"}, "--live follows the clock from the present; give --time=now too"},
        {{"--time=now", "--live=0"}, "--live: cannot read \"0\": whole seconds from 1 to 86400 are needed (try --live or --live=10)"},
        {{"--time=now", "--live=86401"}, "--live: cannot read \"86401\": whole seconds from 1 to 86400 are needed (try --live or --live=10)"},
        {{"--time=now", "--live=1.5"}, "--live: cannot read \"1.5\": whole seconds from 1 to 86400 are needed (try --live or --live=10)"},
        {{"--ra=\x1b[2J"}, "--ra: cannot read \"\\e[2J\": expected hours as 5.58, 5:35:12 or 5h35m12s (try 5h35m or 5:35)"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.arguments);
        EXPECT_FALSE(p.ok) << c.arguments[0];
        EXPECT_EQ(p.error, c.error) << c.arguments[0];
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

TEST(Options, CentreByName) {
    const SkyNames& names = bundledNames();
    struct Resolved {
        bool ok;
        CommandLine line;
        std::string error;
    };
    const auto resolve = [&](std::vector<std::string> arguments, const std::string& unreadable = "") {
        Parsed p = parse(std::move(arguments));
        Resolved r{p.ok, p.line, p.error};
        if (r.ok) r.ok = resolveCentre(r.line, names, unreadable, r.error);
        return r;
    };

    const Resolved jupiter = resolve({"--center=jupiter"});
    ASSERT_TRUE(jupiter.ok) << jupiter.error;
    EXPECT_EQ(jupiter.line.request.centreSlot, 4);
    EXPECT_FALSE(centreNeedsNames(jupiter.line)) << "a body needs no data file";

    const Resolved betelgeuse = resolve({"--center", "Betelgeuse"});
    ASSERT_TRUE(betelgeuse.ok) << betelgeuse.error;
    EXPECT_TRUE(centreNeedsNames(betelgeuse.line));
    EXPECT_GE(betelgeuse.line.request.centreSlot, 10);
    EXPECT_EQ(betelgeuse.line.request.centreRaHours, 5 + 55.2 / 60);
    EXPECT_FALSE(betelgeuse.line.request.widthDegrees.has_value()) << "a star keeps the default width";

    const Resolved orion = resolve({"--center=Ori"});
    ASSERT_TRUE(orion.ok) << orion.error;
    EXPECT_EQ(orion.line.request.centreSlot, -1);
    EXPECT_EQ(orion.line.request.centreRaHours, 5.57);
    EXPECT_EQ(orion.line.request.centreDecDegrees, 6.0);
    EXPECT_EQ(orion.line.request.widthDegrees, 44.0);
    const Resolved narrow = resolve({"--width=20", "--center=Orion"});
    ASSERT_TRUE(narrow.ok);
    EXPECT_EQ(narrow.line.request.widthDegrees, 20.0) << "a width given stands";

    const Resolved misspelt = resolve({"--center=Betelguese"});
    EXPECT_FALSE(misspelt.ok);
    EXPECT_EQ(misspelt.error, "--center: no object called \"Betelguese\"; did you mean Betelgeuse?");
    const Resolved nothing = resolve({"--center=xyzzy plugh"});
    EXPECT_EQ(nothing.error, "--center: no object called \"xyzzy plugh\"");
    Parsed p = parse({"--center=Rigel"});
    std::string error;
    EXPECT_FALSE(resolveCentre(p.line, SkyNames{}, "NOCTA.DAT: No such file or directory", error));
    EXPECT_EQ(error, "--center: no object called \"Rigel\" (names unavailable: NOCTA.DAT: No such file or directory)");
}

// Values as people paste them onto the command line, each with what it asks
// for: typeset signs and primes, blanks between the parts, catalogue numbers
// with leading zeros, a double star by its system's name, a Julian Day.
TEST(Options, FormsPeoplePaste) {
    const SkyNames& names = bundledNames();
    const auto slotOf = [&](const char* designation) {
        for (const NamedStar& star : names.stars)
            if (star.designation == designation) return static_cast<int>(star.slot);
        return -2;
    };
    const struct {
        std::vector<std::string> arguments;
        std::optional<double> ra, dec;
        const char* star;  // the designation of the star in the centre, or null
        std::optional<ChartDate> date;
        std::optional<double> dayFraction;
    } cases[] = {
        {{"--ra=5h35m", "--dec=\xe2\x88\x92" "5\xc2\xb0" "23\xe2\x80\xb2" "30\xe2\x80\xb3"}, 5 + 35 / 60.0,
         -(5 + 23 / 60.0 + 30 / 3600.0), nullptr, {}, {}},
        {{"--ra=5 h 35 m", "--dec=\xe2\x88\x92" "5.4"}, 5 + 35 / 60.0, -5.4, nullptr, {}, {}},
        {{"--ra", "5 h 35 m 12 s", "--dec", "-5 d 23 m"}, 5 + 35 / 60.0 + 12 / 3600.0, -(5 + 23 / 60.0), nullptr, {}, {}},
        {{"--center=HIP 027989"}, {}, {}, "alf Ori", {}, {}},
        {{"--center=alf Cen"}, {}, {}, "alf1Cen", {}, {}},
        {{"--center=Alpha Centauri"}, {}, {}, "alf1Cen", {}, {}},
        {{"--center=Beta Cygni"}, {}, {}, "bet1Cyg", {}, {}},
        {{"--center=alf2 Cen"}, {}, {}, "alf2Cen", {}, {}},
        {{"--date=JD2461409.5"}, {}, {}, nullptr, ChartDate{1, 4, 2027}, 0.0},
        {{"--date", "JD 2451545.25"}, {}, {}, nullptr, ChartDate{1, 1, 2000}, 0.75},
        // A later date without a time takes the Julian Day's time with it.
        {{"--date=JD2451545", "--date=2026-12-22"}, {}, {}, nullptr, ChartDate{12, 22, 2026}, {}},
        {{"--date=JD2451545", "--date=JD2461409.75"}, {}, {}, nullptr, ChartDate{1, 4, 2027}, 0.25},
        {{"--time=06:00", "--date=2026-12-22"}, {}, {}, nullptr, ChartDate{12, 22, 2026}, 0.25},
    };
    for (const auto& c : cases) {
        Parsed p = parse(c.arguments);
        ASSERT_TRUE(p.ok) << c.arguments[0] << ": " << p.error;
        std::string error;
        ASSERT_TRUE(resolveCentre(p.line, names, "", error)) << c.arguments[0] << ": " << error;
        const ChartRequest& r = p.line.request;
        if (c.ra) {
            ASSERT_TRUE(r.centreRaHours.has_value()) << c.arguments[0];
            EXPECT_NEAR(*r.centreRaHours, *c.ra, 1e-12) << c.arguments[0];
            EXPECT_NEAR(*r.centreDecDegrees, *c.dec, 1e-12) << c.arguments[0];
        }
        if (c.star != nullptr) {
            EXPECT_EQ(r.centreSlot, slotOf(c.star)) << c.arguments[0];
        }
        EXPECT_EQ(r.date.has_value(), c.date.has_value()) << c.arguments[0];
        if (c.date && r.date) {
            EXPECT_EQ(r.date->year, c.date->year) << c.arguments[0];
            EXPECT_EQ(r.date->month, c.date->month) << c.arguments[0];
            EXPECT_EQ(r.date->day, c.date->day) << c.arguments[0];
        }
        EXPECT_EQ(r.dayFraction, c.dayFraction) << c.arguments[0];
    }

    // A Julian Day gives the time of day: --time beside it, before or after, is refused.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"--date=JD2451545", "--time=18:00"},
         "--time: the Julian Day of --date gives the time of day already; leave out --time"},
        {{"--time=18:00", "--date=JD2451545"}, "--date=JD2451545 gives the time of day too; leave out --time"},
        {{"--date=JD1e9"}, "--date: cannot read \"JD1e9\": the Julian Day must fall in the years 0001 to 9999 (try "
                           "2026-12-22, 12/22/2026 or today)"},
    };
    for (const auto& c : refused) {
        const Parsed p = parse(c.arguments);
        EXPECT_FALSE(p.ok) << c.arguments[0];
        EXPECT_EQ(p.error, c.error) << c.arguments[0];
    }
}
