// The reports printed instead of a map, as a user runs them: --tonight at a
// place and --events over a month, a range or a year, as text and with --tsv;
// the options they cannot be given with; --tsv as the list's form; and the
// static program's hand-over of a run that needs the zones, from the build
// tree and installed. What the reports hold is held against the reference in
// almanacTonight_test.cpp and almanacEvents_test.cpp.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <utility>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "observer/timeZone.h"
#include "tests/RunProgram.h"
#include "tests/textRows.h"

namespace {
ProgramResult run(const std::vector<std::string>& arguments, const std::string& program = NOCTA_BINARY,
                  const std::vector<std::string>& environment = {}) {
    ScratchFolder folder;
    return runProgram(program, arguments, "", folder.path(), environment);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The rows of a report's table, the header left out.
std::vector<std::string> rowsOf(const std::string& tsv) {
    std::vector<std::string> rows = linesOf(tsv);
    if (!rows.empty()) rows.erase(rows.begin());
    return rows;
}

const char tonightHeader[] =
    "kind\tname\ttime\tuntil\tbest_time\taltitude_degrees\tazimuth_degrees\tmagnitude\tconstellation"
    "\tilluminated_percent";
const char eventsHeader[] = "kind\tname\tbodies\ttime\tseparation_degrees";

// The loader's report that LD_DEBUG=files has a dynamically linked program
// write: a run that has it was handed to nocta-display.
bool handedOver(const ProgramResult& result) { return contains(result.err, "file="); }
}  // namespace

// A winter's night at Berlin: the page for a reader, and the same items one a
// row, each kind of row there and every time on the zone's clock in winter.
TEST(AlmanacRun, TonightAtBerlinAsTextAndTable) {
    const ProgramResult text = run({"--place=Berlin", "--tonight", "--date=2027-01-03"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.err, "");
    const std::vector<std::string> lines = linesOf(text.out);
    ASSERT_GT(lines.size(), 10u) << text.out;
    EXPECT_EQ(lines[0], "Tonight at Berlin, the night of 2027-01-03 (times Europe/Berlin):");
    EXPECT_EQ(lines[1].rfind("Sunset ", 0), 0u) << lines[1];
    for (const char* part : {"Civil dusk", "Astronomical dawn", "Sunrise", "The Moon: ", "% lit",
                             "Planets more than 10° up in the dark hours:", "Jupiter", "High at "})
        EXPECT_TRUE(contains(text.out, part)) << part << "\n" << text.out;

    const ProgramResult tsv = run({"--place=Berlin", "--tonight", "--date=2027-01-03", "--tsv"});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    ASSERT_EQ(linesOf(tsv.out).at(0), tonightHeader);
    std::set<std::string> kinds;
    for (const std::string& row : rowsOf(tsv.out)) {
        const std::vector<std::string> f = fieldsOf(row);
        ASSERT_EQ(f.size(), 10u) << row;
        kinds.insert(f[0]);
        EXPECT_TRUE(f[2].empty() || f[2].ends_with("+01:00")) << row;
        if (f[0] == "planet") {
            EXPECT_TRUE(!f[3].empty() && !f[4].empty() && !f[7].empty() && !f[8].empty()) << row;
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"event", "moon", "planet", "constellation"}));
}

// The pages of a few nights, text and table, as they are recorded in
// tests/data/tonight-pages.txt (each after a line "== ARGUMENTS"), so that
// making the report faster changes nothing it prints; the text fits 80
// columns, its longer sentences wrapped under a hanging indent.
TEST(AlmanacRun, TheNightsPagesAreAsRecorded) {
    std::ifstream in(NOCTA_TEST_DATA "/tonight-pages.txt");
    ASSERT_TRUE(in) << "no tonight-pages.txt";
    std::vector<std::pair<std::string, std::string>> pages;  // arguments, page
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("== ", 0) == 0) pages.emplace_back(line.substr(3), "");
        else if (!pages.empty()) pages.back().second += line + "\n";
    }
    ASSERT_EQ(pages.size(), 12u);
    for (const auto& [arguments, page] : pages) {
        // Arguments begin with "--"; a place's name may hold a space.
        std::vector<std::string> argv;
        for (std::size_t from = 0; from < arguments.size();) {
            const std::size_t next = arguments.find(" --", from);
            argv.push_back(arguments.substr(from, next == std::string::npos ? next : next - from));
            from = next == std::string::npos ? arguments.size() : next + 1;
        }
        const ProgramResult result = run(argv);
        ASSERT_EQ(result.exitCode, 0) << arguments << "\n" << result.err;
        EXPECT_EQ(result.out, page) << arguments;
        if (contains(arguments, "--tsv")) continue;
        for (const std::string& line : linesOf(result.out)) {
            std::size_t columns = 0;
            for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LE(columns, 80u) << arguments << ": " << line;
        }
    }
}

// Without --date the night is the one that begins today on the place's clock;
// the dynamic program gives the same report as the static one that hands it over.
TEST(AlmanacRun, TonightIsTodaysNightAtThePlace) {
    const ZoneFound berlin = findZone("Europe/Berlin");
    ASSERT_TRUE(berlin.ok) << berlin.reason;
    const ZoneTimeFound today = zoneTimeAt(berlin.zone, static_cast<long long>(std::time(nullptr)));
    ASSERT_TRUE(today.ok);
    const ProgramResult own = run({"--tonight", "--place=Berlin"}, NOCTA_DISPLAY_BINARY);
    ASSERT_EQ(own.exitCode, 0) << own.err;
    EXPECT_EQ(linesOf(own.out).at(0),
              "Tonight at Berlin, the night of " + isoDateText(today.time.civil) + " (times Europe/Berlin):");
    const ProgramResult relayed = run({"--tonight", "--place=Berlin"}, NOCTA_BINARY, {"LD_DEBUG=files"});
    EXPECT_EQ(relayed.exitCode, 0);
    EXPECT_EQ(relayed.out, own.out);
    if (NOCTA_STATIC_PROGRAM) {
        EXPECT_TRUE(handedOver(relayed)) << "a place by name needs the zones";
    }
}

// A month, as text and as a table: the header, the kinds and names the table
// names, the times in order on UT's clock, and a separation exactly where one
// applies. Without a place or a zone the static program keeps the run.
TEST(AlmanacRun, EventsOfAMonth) {
    const ProgramResult text = run({"--events=2027-03"}, NOCTA_BINARY, {"LD_DEBUG=files"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    if (NOCTA_STATIC_PROGRAM) {
        EXPECT_EQ(text.err, "") << "handed over, or a message";
    }
    const std::vector<std::string> lines = linesOf(text.out);
    EXPECT_EQ(lines.at(0), "Events from 2027-03-01 to 2027-03-31 (times UT):");
    for (const char* part : {"March equinox", "new moon", "full moon", "perigee", "apogee", "greatest elongation",
                             "Moon, Jupiter, "})
        EXPECT_TRUE(contains(text.out, part)) << part << "\n" << text.out;

    const ProgramResult tsv = run({"--events=2027-03", "--tsv"});
    ASSERT_EQ(tsv.exitCode, 0) << tsv.err;
    ASSERT_EQ(linesOf(tsv.out).at(0), eventsHeader);
    const std::set<std::string> names = {"new moon", "first quarter", "full moon", "last quarter", "March equinox",
                                         "June solstice", "September equinox", "December solstice", "conjunction",
                                         "opposition", "greatest elongation", "perigee", "apogee"};
    const std::vector<std::string> rows = rowsOf(tsv.out);
    EXPECT_EQ(rows.size() + 1, lines.size()) << "one line of text an event";
    std::string previous;
    for (const std::string& row : rows) {
        const std::vector<std::string> f = fieldsOf(row);
        ASSERT_EQ(f.size(), 5u) << row;
        EXPECT_EQ(f[0], "event");
        EXPECT_TRUE(names.contains(f[1])) << row;
        EXPECT_FALSE(f[2].empty()) << row;
        EXPECT_TRUE(f[3].starts_with("2027-03-") && f[3].ends_with("+00:00")) << row;
        EXPECT_GE(f[3], previous) << row;
        previous = f[3];
        EXPECT_EQ(!f[4].empty(), f[1] == "conjunction" || f[1] == "greatest elongation") << row;
    }
}

// A range is the months it spans, one after another, and a year its twelve
// months; with a place the times are its clock's, winter and summer.
TEST(AlmanacRun, EventsOfARangeAreThoseOfItsMonths) {
    const auto table = [](const std::vector<std::string>& arguments) {
        std::vector<std::string> withTsv = arguments;
        withTsv.push_back("--tsv");
        const ProgramResult result = run(withTsv);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return rowsOf(result.out);
    };
    std::vector<std::string> months;
    for (const char* month : {"--events=2027-03", "--events=2027-04", "--events=2027-05", "--events=2027-06"}) {
        const std::vector<std::string> rows = table({month});
        months.insert(months.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(table({"--events=2027-03-01..2027-06-30"}), months);
    EXPECT_EQ(table({"--events=2027-03..2027-06"}), months);
    EXPECT_EQ(table({"--events=2027"}), table({"--events=2027-01..2027-12"}));

    const ProgramResult berlin = run({"--events=2027-03-01..2027-06-30", "--place=Berlin"});
    ASSERT_EQ(berlin.exitCode, 0) << berlin.err;
    EXPECT_EQ(linesOf(berlin.out).at(0), "Events from 2027-03-01 to 2027-06-30 (times Europe/Berlin):");
    EXPECT_TRUE(contains(berlin.out, " CET ") && contains(berlin.out, " CEST ")) << berlin.out;
    const std::vector<std::string> local = table({"--events=2027-03-01..2027-06-30", "--tz=Europe/Berlin"});
    ASSERT_FALSE(local.empty());
    EXPECT_TRUE(fieldsOf(local.front())[3].ends_with("+01:00")) << local.front();
    EXPECT_TRUE(fieldsOf(local.back())[3].ends_with("+02:00")) << local.back();
}

// What cannot be used: one line on standard error, nothing on standard
// output, and status 2.
TEST(AlmanacRun, OptionsThatCannotBeUsed) {
    const char* const forms = " (try 2027, 2027-03 or 2027-03-01..2027-06-30)";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--tonight"}, "--tonight needs a place: give --place too, as in --place=Berlin"},
        {{"--tonight", "--tz=Europe/Berlin"}, "--tonight needs a place: give --place too, as in --place=Berlin"},
        {{"--tonight", "--place=Berln"}, "--place: no place called \"Berln\"; did you mean Berlin, Bern or beren?"},
        {{"--events=2027-13"}, std::string("--events: cannot read \"2027-13\": 2027-13 is not a date") + forms},
        {{"--events=2027-02-29"}, std::string("--events: cannot read \"2027-02-29\": 2027-02-29 is not a date") + forms},
        {{"--events=27-03"},
         std::string("--events: cannot read \"27-03\": not a year, a month, a day or a range of them") + forms},
        {{"--events=2027-03-01..2027-02-28"},
         std::string("--events: cannot read \"2027-03-01..2027-02-28\": the range ends before it begins") + forms},
        {{"--events=2027..2037"},
         std::string("--events: cannot read \"2027..2037\": a range of at most 3660 days (ten years) is needed") +
             forms},
        {{"--events=2027-03..", "--tsv"},
         std::string("--events: cannot read \"2027-03..\": not a year, a month, a day or a range of them") + forms},
        {{"--tsv"}, "--tsv is the form of a table; give --list, --tonight or --events too"},
        {{"--tonight", "--events=2027-03", "--place=Berlin"}, "--tonight and --events are two reports; give one of them"},
        {{"--events=2027-03", "--date=2027-03-01"}, "--events gives its own dates; leave out --date"},
        {{"--tonight", "--place=Berlin", "--time=21:00"}, "--tonight is the whole night; leave out --time"},
        {{"--events=2027-03", "--center=Orion"},
         "--events prints a report instead of a map; leave out the options of the map (--center, --ra, --dec, "
         "--save-maps, --list, --labels, --display)"},
        {{"--tonight", "--place=Berlin", "--save-maps=maps"},
         "--tonight prints a report instead of a map; leave out the options of the map (--center, --ra, --dec, "
         "--save-maps, --list, --labels, --display)"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = run(c.arguments);
        std::string given;
        for (const std::string& a : c.arguments) given += a + " ";
        EXPECT_EQ(result.exitCode, 2) << given;
        EXPECT_EQ(result.out, "") << given;
        EXPECT_EQ(result.err, "nocta: " + c.message + "\n") << given;
    }
}

// --tsv is the list's form as --list=tsv gives it, with and without a place.
TEST(AlmanacRun, ListWithTsvIsTheTabSeparatedList) {
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--place=Berlin", "--center=zenith"}}) {
        std::vector<std::string> base = {"--display=none", "--no-sound", "--date=2027-01-03", "--time=21:00"};
        if (more.empty()) base.insert(base.end(), {"--ra=5.5", "--dec=0"});
        base.insert(base.end(), more.begin(), more.end());
        std::vector<std::string> switched = base, valued = base;
        switched.insert(switched.end(), {"--list", "--tsv"});
        valued.push_back("--list=tsv");
        const ProgramResult a = run(switched), b = run(valued);
        EXPECT_EQ(a.exitCode, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
        EXPECT_TRUE(contains(a.out, "kind\tname\t")) << a.out;
    }
}

// Installed, the static program hands a night at a place to the installed
// nocta-display, which finds the installed data; the events in UT it keeps.
TEST(AlmanacRun, TheInstalledProgramPrintsTheReports) {
    ScratchFolder prefix;
    const ProgramResult install = runProgram(NOCTA_CMAKE, {"--install", NOCTA_BUILD_DIR, "--prefix", prefix.path()}, "");
    ASSERT_EQ(install.exitCode, 0) << install.err;
    const std::string installed = prefix.file("bin/nocta");
    const ProgramResult tonight = run({"--tonight", "--place=Sydney", "--date=2027-06-21"}, installed);
    EXPECT_EQ(tonight.exitCode, 0) << tonight.err;
    EXPECT_EQ(linesOf(tonight.out).at(0), "Tonight at Sydney, the night of 2027-06-21 (times Australia/Sydney):");
    EXPECT_EQ(tonight.out, run({"--tonight", "--place=Sydney", "--date=2027-06-21"}).out);
    const ProgramResult events = run({"--events=2027-12", "--tsv"}, installed);
    EXPECT_EQ(events.exitCode, 0) << events.err;
    EXPECT_TRUE(contains(events.out, "\tDecember solstice\tSun\t2027-12-")) << events.out;
}
