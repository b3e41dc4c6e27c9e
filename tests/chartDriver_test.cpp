/*
 * Runs the chart's dialogue from a script of typed answers and keys, then compares what the
 * console printed, the state the run left and the number of maps finished. ChartRun holds what a
 * run borrows: a test sets its script, state or callback first, then calls run(), which passes
 * references to runChart and keeps the exit code. The first map of a full dialogue takes six
 * answers, in the order line, beep, date, RA, DEC and width; each later map takes four, from the
 * date on. The star catalogue cannot be opened in these runs, so they need no data file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver/runChart.h"
#include "ephemeris/calendar.h"
#include "ephemeris/units.h"
#include "tests/ScriptedConsole.h"

namespace {
// Fails every open with a reason. The chart must still ask its questions, draw its maps and exit
// with 0, so the tests here see the dialogue apart from the star data.
class EmptyCatalogue final : public DataFile {
public:
    bool open(const char*, std::string& reason) override { reason = "No such file or directory"; return false; }
    long read(char*, std::size_t, std::string&) override { return 0; }
    void close() override {}
};

class CallbackObserver final : public MapObserver {
public:
    // Called from inside runChart, after a map is finished and before the next one is asked for,
    // so a test can both inspect and change the state between maps.
    std::function<void()> onMap;
    int maps = 0;
    void mapFinished(const Screen&) override {
        ++maps;
        // Calling an empty std::function throws, and most tests only need the count.
        if (onMap) onMap();
    }
};

// One run of the chart on a scripted console; the state and the console stay
// for inspection.
struct ChartRun {
    ScriptedConsole console;
    std::unique_ptr<ChartState> state = std::make_unique<ChartState>();
    std::unique_ptr<Display> display = std::make_unique<Display>();
    NullPresenter presenter;
    EmptyCatalogue catalogue;
    CallbackObserver observer;
    // Null means that no one is told of answers that were not used. A listener set here is
    // borrowed and must outlive the run; only the run() without a request passes it on.
    AnswerListener* answers = nullptr;
    // Stays -1 until runChart returns. The expected codes are 0 and 1, so a run that never took
    // place cannot pass for a finished one.
    int exitCode = -1;

    // The parameter hides the member of the same name, so the listener pointer stays null here.
    // The default key ends the run after its first map; a test that wants further maps must give
    // an n before the q for each of them.
    ChartRun(std::initializer_list<std::string> answers, std::initializer_list<int> keys = {'q'}) {
        console.answers.assign(answers.begin(), answers.end());
        console.keys.assign(keys.begin(), keys.end());
    }
    ChartRun& run() {
        // The presenter has to be in place before runChart, which asks it for graphics before it
        // prints the banner.
        display->presenter = &presenter;
        ChartServices services{console, *display, catalogue, &observer};
        services.answers = answers;
        exitCode = runChart(*state, services);
        return *this;
    }
    ChartRun& run(const ChartRequest& request) {
        display->presenter = &presenter;
        ChartServices services{console, *display, catalogue, &observer};
        exitCode = runChart(*state, services, request);
        return *this;
    }
};

// What the console shows from the start to the first question.
std::string startTranscript(const std::string& catalogueLines) {
    // In these literals \b is a backspace character, expected straight after each cursor move. The
    // caller supplies whatever should follow the banner as catalogueLines.
    return "<colour 4><clear>"
           "<at 24,1>\bNOCTA for the IBM/PC w/ EGA.\n\n"
           "<at 10,3>\bCharts the stars, the Sun, the Moon and the planets for any date.\n"
           "<at 11,4>\bStar data: Hipparcos, via the d3-celestial project (BSD licence).\n\n"
           "<at 17,6>\bNOCTA plots a stereographic map of the sky\n"
           "<at 15,7>\bfrom a human-readable star database, NOCTA.DAT\n"
           "<at 21,8>\bof the region and field you select.\n\n" +
           catalogueLines;
}
}  // namespace

TEST(ChartDriver, WholeDialogueOfOneMap) {
    ChartRun chart({"y", "n", "", "", "", ""});
    chart.run();
    EXPECT_EQ(chart.exitCode, 0);
    const std::string& t = chart.console.transcript;
    const std::string start = startTranscript("");
    // Only the beginning is compared here and the dialogue separately below, so text between the
    // banner and the first question does not matter to this test.
    ASSERT_EQ(t.substr(0, start.size()), start);
    const std::string dialogue =
        "Do you want a LINE surrounding the map? (Y/n) y\n"
        "Do you want a BEEP for each star plotted? (y/N) n\n"
        "Date for planet display (MM/DD/YYYY) [ 3/ 5/1988]: \n"
        "Enter the RA of the field center [ 0.00] \n"
        "Enter the DEC of the field center [  0.0] \n"
        "Enter the WIDTH of the field in degrees [  90] \n";
    const auto at = t.find("Do you want a LINE");
    // substr() throws when its start is npos, so the test has to stop here if the question was
    // never printed.
    ASSERT_NE(at, std::string::npos);
    // After Q only the return to the text console follows: nothing more is written.
    EXPECT_EQ(t.substr(at), dialogue + "<clear>");
    EXPECT_EQ(chart.observer.maps, 1);
}

// The first character alone decides, in either case: "Nope" is a no and "yes" a yes. Anything
// else, a leading space included, takes the default, which is yes for the line and no for the
// beep. So " n" keeps the line and " y" leaves the beep off.
TEST(ChartDriver, YesNoQuestions) {
    struct Case { std::string line, beep; bool frame, beepOn; };
    const Case cases[] = {{"", "", true, false},       {"y", "y", true, true},    {"x", "Y", true, true},
                          {"n", "n", false, false},    {"N", "x", false, false},  {"no", "yes", false, true},
                          {"Nope", "nah", false, false}, {" n", " y", true, false}};
    for (const auto& c : cases) {
        // Two answers are enough: the input ends at the date question, which ends the run without
        // a map, and both options are already set by then.
        ChartRun chart({c.line, c.beep});
        chart.run();
        EXPECT_EQ(chart.state->options.frameLine, c.frame) << '"' << c.line << '"';
        EXPECT_EQ(chart.state->options.beepPerStar, c.beepOn) << '"' << c.beep << '"';
    }
}

// Leading spaces are skipped, but anything after the number, even one space, rejects the answer
// and keeps the previous value, as does a number too large for a double such as 1e999. The eleven
// digits of 12345678901 lose the last one and give 1234567890. No range is applied: 25 is kept
// even as an RA.
TEST(ChartDriver, NumberRuleForTheFieldAnswers) {
    struct Case { std::string answer; double expected; };
    const Case cases[] = {{"", 6.0},          {"   12.5", 12.5},  {"12.5x", 6.0},  {"12.5 ", 6.0},
                          {"-3", -3.0},        {"1e1", 10.0},     {"abc", 6.0},    {"1e999", 6.0},
                          {"25", 25.0},        {"0.5e-1", 0.05},  {"12345678901", 1234567890.0}};
    for (const auto& c : cases) {
        ChartRun chart({"", "", "", c.answer, c.answer, c.answer});
        // Presets a value that differs from the usual defaults of 0, 0 and 90, so a rejected
        // answer shows as 6.0 in all three fields.
        chart.state->field = {6.0, 6.0, 6.0};
        chart.run();
        EXPECT_EQ(chart.state->field.centreRaHours, c.expected) << c.answer;
        EXPECT_EQ(chart.state->field.centreDecDegrees, c.expected) << c.answer;
        EXPECT_EQ(chart.state->field.widthDegrees, c.expected) << c.answer;
    }
}

// The scale is 67840 divided by the width. A zero of either sign makes it infinite, and so does
// 1e-320, which is not zero but so small that the quotient overflows.
TEST(ChartDriver, WidthWithoutAFiniteScaleKeepsThePreviousWidth) {
    for (const char* width : {"0", "-0", "1e-320", "0.0e5"}) {
        ChartRun chart({"", "", "", "", "", width});
        chart.run();
        EXPECT_EQ(chart.state->field.widthDegrees, 90.0) << width;
        EXPECT_TRUE(std::isfinite(chart.state->geometry.scale)) << width;
    }
    // A negative width is accepted, since its scale is finite: 67840 / -45 is about -1507.6.
    ChartRun negative({"", "", "", "", "", "-45"});
    negative.run();
    EXPECT_EQ(negative.state->field.widthDegrees, -45.0);
}

// Each answer the dialogue's rules cannot use as typed is told once, in one
// line that says what was used instead and how to ask for what was typed;
// the transcript and the map are the same as with no one told.
TEST(ChartDriver, AnswersNotUsedAreToldAndChangeNothing) {
    class RecordedNotes final : public AnswerListener {
    public:
        std::vector<std::string> lines;
        void answerNotUsed(const std::string& line) override { lines.push_back(line); }
    };
    // The order must match the order of the questions, because the value is used as an offset into
    // the typed answers.
    enum Question { date, ra, dec, width };
    // A note offers an option only for some answers: "5h35m" gets --ra, while "25h" and "wide" get
    // none. Where the answer can be converted, the example is its own value: 5h35m is 5 + 35/60 =
    // 5.5833. Answers with a space are quoted, in double quotes if they contain an apostrophe. The
    // degree sign's bytes stand in a literal of their own because a hex escape would otherwise
    // swallow the digits 23 after it.
    const struct {
        Question question;
        std::string answer;
        const char* note;  // empty: nothing is told
    } cases[] = {
        {date, "2027-03-15",
         "the date \"2027-03-15\" was read as 3/5/1900; the dialogue reads MM/DD/YYYY (or use --date=2027-03-15)"},
        {date, "12/25/87x", "the date \"12/25/87x\" was read as 12/25/1900; the dialogue reads MM/DD/YYYY"},
        {date, "today", "the date \"today\" was read as 3/5/1900; the dialogue reads MM/DD/YYYY (or use --date=today)"},
        {date, "JD2461409", "the date \"JD2461409\" was read as 3/5/1900; the dialogue reads MM/DD/YYYY (or use "
                            "--date=JD2461409)"},
        {date, "7/4/76", ""},
        {date, "3/15", ""},
        {date, "1990", ""},
        {ra, "5h35m",
         "the RA \"5h35m\" was not read and stays 0.00; the dialogue reads decimal hours such as 5.5833 (or use "
         "--ra=5h35m)"},
        {ra, "5 h 35 m",
         "the RA \"5 h 35 m\" was not read and stays 0.00; the dialogue reads decimal hours such as 5.5833 (or use "
         "--ra='5 h 35 m')"},
        {ra, "12.5 ",
         "the RA \"12.5 \" was not read and stays 0.00; the dialogue reads decimal hours such as 12.5 (or use "
         "--ra=12.5)"},
        {ra, "Betelgeuse",
         "the RA \"Betelgeuse\" was not read and stays 0.00; the dialogue reads decimal hours such as 5.58 (or use "
         "--center=Betelgeuse)"},
        {ra, "25h", "the RA \"25h\" was not read and stays 0.00; the dialogue reads decimal hours such as 5.58"},
        {ra, "1e1", ""},
        {dec, "Orion",
         "the DEC \"Orion\" was not read and stays 0.0; the dialogue reads decimal degrees such as -5.4 (or use "
         "--center=Orion)"},
        {dec, "-5\xc2\xb0" "23'",
         "the DEC \"-5\xc2\xb0" "23'\" was not read and stays 0.0; the dialogue reads decimal degrees such as -5.3833 "
         "(or use --dec=\"-5\xc2\xb0" "23'\")"},
        {dec, "alf Ori",
         "the DEC \"alf Ori\" was not read and stays 0.0; the dialogue reads decimal degrees such as -5.4 (or use "
         "--center='alf Ori')"},
        {dec, "-3", ""},
        {width, "40d",
         "the WIDTH \"40d\" was not read and stays 90; the dialogue reads degrees as a number such as 40 (or use "
         "--width=40d)"},
        {width, "0", "the WIDTH \"0\" gives no map and stays 90; the dialogue reads degrees as a number such as 40"},
        {width, "wide", "the WIDTH \"wide\" was not read and stays 90; the dialogue reads degrees as a number such as 40"},
        {width, "", ""},
        {width, "400", ""},
    };
    for (const auto& c : cases) {
        std::initializer_list<std::string> answers = {"", "", "", "", "", ""};
        std::vector<std::string> typed(answers);
        // The line and beep answers come first, so the date is at index 2 and the width, 3 in the
        // enum, at index 5. The other answers stay empty.
        typed[2 + c.question] = c.answer;
        // Two runs with the same script, one with a listener and one without, so that any effect
        // of the listener shows as a difference between them.
        ChartRun told({}), alone({});
        told.console.answers.assign(typed.begin(), typed.end());
        alone.console.answers.assign(typed.begin(), typed.end());
        RecordedNotes notes;
        told.answers = &notes;
        told.run();
        alone.run();
        const std::vector<std::string> expected = *c.note == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.note};
        EXPECT_EQ(notes.lines, expected) << c.answer;
        EXPECT_EQ(told.console.transcript, alone.console.transcript) << c.answer;
        EXPECT_EQ(told.state->field.centreRaHours, alone.state->field.centreRaHours) << c.answer;
        EXPECT_EQ(told.state->field.widthDegrees, alone.state->field.widthDegrees) << c.answer;
        EXPECT_EQ(told.state->date.year, alone.state->date.year) << c.answer;
        EXPECT_EQ(told.state->dayCount, alone.state->dayCount) << c.answer;
    }
}

TEST(ChartDriver, MapGeometryFromTheField) {
    // A field of 90 degrees gives about 753.8 as the scale, and the centre lies in the middle of a
    // 640 by 350 screen.
    const MapGeometry g = mapGeometryFor({6.0, 30.0, 90.0});
    EXPECT_DOUBLE_EQ(g.scale, 67840.0 / 90.0);
    // The factor is compared exactly. Replacing it with pi/12, about 0.261799, would fail here.
    EXPECT_EQ(g.centreRa, 0.261845 * 6.0);
    EXPECT_EQ(g.sinCentreDec, std::sin(0.0174532925199433 * 30.0));
    EXPECT_EQ(g.cosCentreDec, std::cos(0.0174532925199433 * 30.0));
    EXPECT_EQ(g.screenCentreX, 320.0);
    EXPECT_EQ(g.screenCentreY, 175.0);
}

TEST(ChartDriver, DatesOfLaterMapsAndTheirPrompts) {
    // Map 1 types a date; map 2 keeps it (empty answer); map 3 types it again.
    ChartRun chart({"", "", "12/25/1987 and more", "1", "2", "30", "", "", "", "", "12/25/1987", "", "", ""},
                   {'x', 'a', 'n', 'N', 'q'});
    int map = 0;
    double computedSunRa = 0.0;
    chart.observer.onMap = [&] {
        ++map;
        // Slot 0 and the day count are poisoned after each map: only a
        // recomputation restores them.
        if (map == 1) {
            EXPECT_EQ(chart.state->dayCount, dayCountFor(1987, 12, 25));
            computedSunRa = chart.state->bodies.ra[0];
        } else if (map == 2) {
            EXPECT_EQ(chart.state->dayCount, -1.0) << "an empty date answer keeps the bodies";
            EXPECT_EQ(chart.state->bodies.ra[0], 1234.0);
        } else {
            // Typing the date already in force still counts as a new date, so the poisoned day
            // count is computed again.
            EXPECT_EQ(chart.state->dayCount, dayCountFor(1987, 12, 25)) << "the same date again recomputes";
            EXPECT_EQ(chart.state->bodies.ra[0], computedSunRa);
        }
        chart.state->bodies.ra[0] = 1234.0;
        chart.state->dayCount = -1.0;
    };
    chart.run();
    EXPECT_EQ(chart.observer.maps, 3);
    const std::string& t = chart.console.transcript;
    EXPECT_NE(t.find("Date for planet display (MM/DD/YYYY) [ 3/ 5/1988]: 12/25/1987 and more\n"), std::string::npos);
    EXPECT_NE(t.find("Date for planet display (MM/DD/YYYY) [12/25/1987]: \n"
                     "Enter the RA of the field center [ 1.00] \n"
                     "Enter the DEC of the field center [  2.0] \n"
                     "Enter the WIDTH of the field in degrees [  30] \n"),
              std::string::npos);
    EXPECT_EQ(map, 3);
}

TEST(ChartDriver, EmptyDateOnALaterMapKeepsTheBodies) {
    // Six answers for the first map and four for the second, all empty.
    ChartRun chart({"", "", "", "", "", "", "", "", "", ""}, {'n', 'q'});
    int map = 0;
    double dayCountAtMap2 = 0.0;
    chart.observer.onMap = [&] {
        if (++map == 1) {
            EXPECT_EQ(chart.state->dayCount, dayCountFor(1988, 3, 5));  // today, on the first map
            // A value no computation would leave, so finding it again at map 2 shows that the day
            // count was not touched.
            chart.state->dayCount = -1.0;
        } else {
            dayCountAtMap2 = chart.state->dayCount;
        }
    };
    chart.run();
    EXPECT_EQ(dayCountAtMap2, -1.0);
}

TEST(ChartDriver, KeyWaitIgnoresOtherKeys) {
    ChartRun chart({"", "", "", "", "", ""}, {'x', 'X', ' ', 'z', 'q'});
    chart.run();
    EXPECT_EQ(chart.exitCode, 0);
    // All five keys must have been read, the four ignored ones and the q that ended the wait.
    EXPECT_TRUE(chart.console.keys.empty());
    EXPECT_FALSE(chart.state->keepGoing);
}

TEST(ChartDriver, EndOfInputAnywhereEndsLikeQ) {
    const std::string all[] = {"", "", "", "", "", ""};
    // The input ends after each possible number of answers. With fewer than six the run stops at a
    // question and draws nothing; with all six the map is drawn and the missing key ends the wait.
    for (std::size_t given = 0; given <= 6; ++given) {
        ChartRun chart({});
        chart.console.answers.assign(all, all + given);
        chart.console.keys.clear();  // and no key after the map either
        chart.run();
        EXPECT_EQ(chart.exitCode, 0) << given;
        EXPECT_EQ(chart.observer.maps, given == 6 ? 1 : 0) << given;
    }
}

TEST(ChartDriver, AbsentGraphicsEndsBeforeTheBanner) {
    class Absent final : public Presenter {
    public:
        bool available() override { return false; }
    } absent;
    ScriptedConsole console;
    auto state = std::make_unique<ChartState>();
    auto display = std::make_unique<Display>();
    display->presenter = &absent;
    EmptyCatalogue catalogue;
    // A null observer is allowed. The run ends with 1 and prints only the error, so no answers are
    // scripted.
    ChartServices services{console, *display, catalogue, nullptr};
    EXPECT_EQ(runChart(*state, services), 1);
    EXPECT_EQ(console.transcript, "<clear>Fatal error: graphics hardware not found or not properly activated\n");
}

// A request with its field draws the first map without a question; N then asks
// for the next map with the first map's values offered.
TEST(ChartDriver, RequestWithAFieldDrawsAtOnce) {
    ChartRequest request;
    request.drawAtOnce = true;
    request.date = ChartDate{12.0, 22.0, 2026.0};
    request.centreRaHours = 4.9;
    request.centreDecDegrees = 10.0;
    request.widthDegrees = 70.0;
    request.frameLine = false;
    // Four answers are enough, all for the second map, because the first one asks nothing.
    ChartRun chart({"", "", "", ""}, {'n', 'q'});
    chart.run(request);
    EXPECT_EQ(chart.exitCode, 0);
    EXPECT_EQ(chart.observer.maps, 2);
    const std::string& t = chart.console.transcript;
    EXPECT_EQ(t.find("Do you want"), std::string::npos);
    EXPECT_NE(t.find("Date for planet display (MM/DD/YYYY) [12/22/2026]: \n"
                     "Enter the RA of the field center [ 4.90] \n"
                     "Enter the DEC of the field center [ 10.0] \n"
                     "Enter the WIDTH of the field in degrees [  70] \n"),
              std::string::npos)
        << t;
    EXPECT_FALSE(chart.state->options.frameLine);
    EXPECT_FALSE(chart.state->options.beepPerStar);
    // The second map's empty date answer keeps the requested date.
    EXPECT_EQ(chart.state->dayCount, dayCountFor(2026, 12, 22));

    // Input that ends in the key wait ends the run as Q does.
    ChartRun once({}, {});
    once.run(request);
    EXPECT_EQ(once.exitCode, 0);
    EXPECT_EQ(once.observer.maps, 1);
}

// The time of day replaces the 18h of the day count; a body asked for as the
// centre is where the ephemeris puts it at that instant.
TEST(ChartDriver, RequestedTimeAndBodyCentre) {
    ChartRequest request;
    request.drawAtOnce = true;
    request.dayFraction = 0.25;
    request.centreSlot = 9;
    ChartRun chart({}, {});
    chart.run(request);
    EXPECT_EQ(chart.state->dayCount, dayCountAt(1988, 3, 5, 0.25));
    // Without a requested time the day count stands for 18h, a fraction of 0.75. Asking for 0.25,
    // which is 6h, moves it back by half a day.
    EXPECT_EQ(chart.state->dayCount, dayCountFor(1988, 3, 5) - 0.5);
    // The field is kept in hours and degrees but the bodies in radians, so the centre is converted
    // back before comparing, with a small tolerance for rounding.
    EXPECT_NEAR(chart.state->field.centreRaHours * units::hoursToRadians, chart.state->bodies.ra[9], 1e-15);
    EXPECT_NEAR(chart.state->field.centreDecDegrees * units::degreesToRadians, chart.state->bodies.dec[9], 1e-15);
    EXPECT_EQ(chart.state->field.widthDegrees, 90.0);

    // A slot beyond the table leaves the centre as given.
    request.centreSlot = 1500;
    request.centreRaHours = 3.0;
    ChartRun beyond({}, {});
    beyond.run(request);
    EXPECT_EQ(beyond.state->field.centreRaHours, 3.0);
}

// Without a field the request only changes what the dialogue offers; the
// answers still rule, by the same grammar.
TEST(ChartDriver, RequestWithoutAFieldSetsTheDefaults) {
    struct Case { std::string line, beep; bool frame, beepOn; };
    // The defaults are now the reverse of the usual ones: only a y turns the line on and only an n
    // turns the beep off, while "x" and an empty answer keep what was requested.
    const Case cases[] = {{"", "", false, true}, {"y", "n", true, false}, {"x", "x", false, true},
                          {"n", "y", false, true}};
    for (const auto& c : cases) {
        ChartRequest request;
        request.frameLine = false;
        request.beepPerStar = true;
        request.widthDegrees = 20.0;
        ChartRun chart({c.line, c.beep, "", "", "", ""});
        chart.run(request);
        const std::string& t = chart.console.transcript;
        EXPECT_NE(t.find("Do you want a LINE surrounding the map? (y/N) " + c.line + "\n"
                         "Do you want a BEEP for each star plotted? (Y/n) " + c.beep + "\n"),
                  std::string::npos)
            << t;
        EXPECT_NE(t.find("Enter the WIDTH of the field in degrees [  20] "), std::string::npos);
        EXPECT_EQ(chart.state->options.frameLine, c.frame) << c.line;
        EXPECT_EQ(chart.state->options.beepPerStar, c.beepOn) << c.beep;
    }
}
