// A run seen from a place, short of the program: the options of a place read
// into the observer and the first map's instant (the daylight-saving changes
// of Berlin, New York and Sydney, the half- and quarter-hour zones), each
// map's line and view on the place's clock, and the projection's ground path
// that the views draw with.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/observerRequest.h"
#include "app/options.h"
#include "app/placeView.h"
#include "driver/projection.h"
#include "driver/unproject.h"
#include "ephemeris/calendar.h"
#include "ephemeris/units.h"
#include "map/mapPointer.h"
#include "map/savedForms.h"
#include "observer/ObserverModel.h"
#include "observer/civilTime.h"
#include "observer/horizontal.h"
#include "observer/standing.h"
#include "platform/files/diskCatalogue.h"
#include "tests/MemoryCatalogue.h"

namespace {
constexpr double degree = units::degreesToRadians;
constexpr double hour = units::hoursToRadians;

struct Read {
    bool parsed = false;
    bool ok = false;
    CommandLine line;
    ObserverRun run;
    ObserverProblem problem;
    std::string parseError;
};

// The arguments read as the program reads them, the places from the bundled
// gazetteer (or files when given), at the present nowUtSeconds.
Read readRun(std::vector<std::string> arguments, long long nowUtSeconds = 0, DataFile* files = nullptr) {
    arguments.insert(arguments.begin(), "nocta");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    Read read;
    read.parsed = parseCommandLine(static_cast<int>(arguments.size()), argv.data(), read.line, read.parseError);
    if (!read.parsed) return read;
    std::unique_ptr<DataFile> bundled = makeDataFile({NOCTA_SOURCE_DIR});
    read.ok = readObserverRun(read.line, files != nullptr ? *files : *bundled, nowUtSeconds, read.run, read.problem);
    return read;
}

long long ut(int year, int month, int day, int h, int m, int s = 0) {
    return secondsOfCivil({year, month, day, h, m, s});
}

// The first map's state as the chart makes it from the request.
std::unique_ptr<ChartState> firstMapState(const CommandLine& line) {
    auto state = std::make_unique<ChartState>();
    const ChartRequest& request = line.request;
    if (request.date) state->date = *request.date;
    if (request.dayFraction) state->dayFraction = *request.dayFraction;
    if (request.widthDegrees) state->field.widthDegrees = *request.widthDegrees;
    state->dayCount = dayCountAt(state->date.year, state->date.month, state->date.day, state->dayFraction);
    return state;
}
}  // namespace

// The local clock read into UT across the changes, and the map's line with
// both times.
TEST(PlaceRun, LocalTimeThroughTheChangesAndTheMapsLine) {
    const struct {
        std::vector<std::string> arguments;
        long long instant;
        const char* line;
        const char* note;  // "" for none
    } cases[] = {
        {{"--place=Berlin", "--date=2027-01-03", "--time=21:00"}, ut(2027, 1, 3, 20, 0),
         "Berlin, 1/3/2027 21:00 CET (20:00 UT)", ""},
        {{"--place=Berlin", "--date=2027-07-03", "--time=21:00"}, ut(2027, 7, 3, 19, 0),
         "Berlin, 7/3/2027 21:00 CEST (19:00 UT)", ""},
        {{"--place=Berlin", "--date=2027-10-31", "--time=02:30"}, ut(2027, 10, 31, 0, 30),
         "Berlin, 10/31/2027 02:30 CEST (00:30 UT)", "occurs twice in Europe/Berlin"},
        {{"--place=New York", "--date=2027-03-14", "--time=03:30"}, ut(2027, 3, 14, 7, 30),
         "New York City, 3/14/2027 03:30 EDT (07:30 UT)", ""},
        {{"--place=New York", "--date=2027-11-07", "--time=01:30"}, ut(2027, 11, 7, 5, 30),
         "New York City, 11/7/2027 01:30 EDT (05:30 UT)", "occurs twice in America/New_York"},
        {{"--place=Sydney", "--date=2027-04-04", "--time=02:30"}, ut(2027, 4, 3, 15, 30),
         "Sydney, 4/4/2027 02:30 AEDT (4/3/2027 15:30 UT)", "occurs twice in Australia/Sydney"},
        {{"--place=Sydney", "--date=2027-10-03", "--time=03:00"}, ut(2027, 10, 2, 16, 0),
         "Sydney, 10/3/2027 03:00 AEDT (10/2/2027 16:00 UT)", ""},
        {{"--place=Kolkata", "--date=2027-01-03", "--time=21:00"}, ut(2027, 1, 3, 15, 30),
         "Kolkata, 1/3/2027 21:00 IST (15:30 UT)", ""},
        {{"--place=Kathmandu", "--date=2027-01-03", "--time=21:00"}, ut(2027, 1, 3, 15, 15),
         "Kathmandu, 1/3/2027 21:00 +0545 (15:15 UT)", ""},
        // Another zone, a UT time, and a zone without a place.
        {{"--place=Berlin", "--tz=Asia/Kathmandu", "--date=2027-01-03", "--time=21:00"}, ut(2027, 1, 3, 15, 15),
         "Berlin, 1/3/2027 21:00 +0545 (15:15 UT)", ""},
        {{"--place=Berlin", "--date=2027-01-03", "--time=21:00Z"}, ut(2027, 1, 3, 21, 0),
         "Berlin, 1/3/2027 22:00 CET (21:00 UT)", ""},
        {{"--tz=America/New_York", "--date=2027-01-03", "--time=21:00"}, ut(2027, 1, 4, 2, 0),
         "1/3/2027 21:00 EST (1/4/2027 02:00 UT)", ""},
        // Coordinates keep UT without a zone.
        {{"--place=52.52N,13.405E", "--date=2027-01-03", "--time=21:00"}, ut(2027, 1, 3, 21, 0),
         "52.52\xC2\xB0 N, 13.405\xC2\xB0 E, 1/3/2027 21:00 UT", ""},
        {{"--place=-33.87,151.21", "--tz=Australia/Sydney", "--date=2027-01-03", "--time=06:00"},
         ut(2027, 1, 2, 19, 0), "33.87\xC2\xB0 S, 151.21\xC2\xB0 E, 1/3/2027 06:00 AEDT (1/2/2027 19:00 UT)", ""},
        // The Julian Day is an instant already.
        {{"--place=Berlin", "--date=JD2461409.5"}, ut(2027, 1, 4, 0, 0), "Berlin, 1/4/2027 01:00 CET (00:00 UT)", ""},
    };
    for (const auto& c : cases) {
        const Read read = readRun(c.arguments);
        const std::string what = c.arguments[0] + " " + c.arguments.back();
        ASSERT_TRUE(read.parsed) << what << ": " << read.parseError;
        ASSERT_TRUE(read.ok) << what << ": " << read.problem.message;
        EXPECT_EQ(read.run.utSeconds, c.instant) << what;
        // Sydney has namesakes, said on a line of their own.
        bool noted = false;
        for (const std::string& note : read.run.notes) {
            if (note.find("occurs twice") != std::string::npos) noted = c.note[0] != '\0' && note.find(c.note) != std::string::npos;
        }
        EXPECT_EQ(noted, c.note[0] != '\0') << what;
        PlaceView view(read.run, observerModel1980());
        auto state = firstMapState(read.line);
        view.geometryOf(*state);
        EXPECT_EQ(state->localInstant, c.line) << what;
        EXPECT_EQ(*wholeSecondsOf(state->dayCount), c.instant) << what;
        // The title, the terminal's last row and the caption give it too.
        EXPECT_EQ(mapSummary(*state).rfind(std::string(c.line) + ", centre ", 0), 0u) << mapSummary(*state);
        EXPECT_EQ(mapSummaryWhileDrawn(*state).rfind(c.line, 0), 0u) << what;
        const std::vector<std::string> caption = captionLines(*state, false, "1.0");
        std::string captionText;
        for (const std::string& line : caption) captionText += line + "\n";
        EXPECT_NE(captionText.find(c.line), std::string::npos) << captionText;
    }
}

// Today and now on the place's clock, and a time without a place.
TEST(PlaceRun, TodayAndNowAreThePlacesAndATimeWithoutAPlaceStaysUt) {
    // 23:30 UT on 3 January is already the 4th in Berlin.
    const long long now = ut(2027, 1, 3, 23, 30, 15);
    const Read tonight = readRun({"--place=Berlin", "--time=21:00"}, now);
    ASSERT_TRUE(tonight.ok) << tonight.problem.message;
    EXPECT_EQ(tonight.run.utSeconds, ut(2027, 1, 4, 20, 0));
    const Read present = readRun({"--place=Berlin", "--time=now", "--date=2030-01-01"}, now);
    ASSERT_TRUE(present.ok) << present.problem.message;
    EXPECT_EQ(present.run.utSeconds, now);
    const Read byDefault = readRun({"--place=Berlin", "--date=2027-01-03"}, now);
    EXPECT_EQ(byDefault.run.utSeconds, ut(2027, 1, 3, 17, 0));  // 18:00 on the place's clock

    // Without a place or a zone nothing is looked up, and --time stays UT.
    MemoryCatalogue none;
    none.opens = false;
    for (const char* time : {"--time=21:00", "--time=21:00Z", "--time=now"}) {
        const Read read = readRun({time, "--date=2027-01-03"}, now, &none);
        ASSERT_TRUE(read.ok) << time << ": " << read.problem.message;
        EXPECT_FALSE(read.run.localTime);
        ASSERT_TRUE(read.line.request.dayFraction) << time;
        const double expected = std::string(time) == "--time=now" ? (23.5 + 15.0 / 3600) / 24.0 : 21.0 / 24.0;
        EXPECT_NEAR(*read.line.request.dayFraction, expected, 1e-9) << time;
    }
    // Coordinates need no gazetteer either.
    const Read coordinates = readRun({"--place=52.52,13.405", "--date=2027-01-03"}, now, &none);
    EXPECT_TRUE(coordinates.ok) << coordinates.problem.message;
    EXPECT_EQ(none.openCalls, 0);
}

// What cannot be followed: one line each, and the status a script reads.
TEST(PlaceRun, ProblemsAreOneLineWithTheirStatus) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
        int status;
    } cases[] = {
        {{"--place=Berln"}, "--place: no place called \"Berln\"; did you mean Berlin", 2},
        {{"--place=Qxqxqxqxqxqxqx"}, "--place: no place called \"Qxqxqxqxqxqxqx\"", 2},
        {{"--place=91,10"}, "--place: latitude 91 is out of range (-90 to 90)", 2},
        {{"--place=10,181"}, "--place: longitude 181", 2},
        {{"--place=Berlin", "--tz=Europe/Berln"}, "--tz: unknown time zone 'Europe/Berln'; did you mean Europe/Berlin?",
         2},
        {{"--tz=Mars/Olympus_Mons"}, "--tz: unknown time zone 'Mars/Olympus_Mons'", 2},
        {{"--place=Berlin", "--date=2027-03-28", "--time=02:30"},
         "--time: 2027-03-28 02:30 does not exist in Europe/Berlin: clocks went from 02:00 CET to 03:00 CEST", 2},
        {{"--place=New York", "--date=2027-03-14", "--time=02:30"},
         "--time: 2027-03-14 02:30 does not exist in America/New_York: clocks went from 02:00 EST to 03:00 EDT", 2},
        {{"--place=Sydney", "--date=2027-10-03", "--time=02:30"},
         "--time: 2027-10-03 02:30 does not exist in Australia/Sydney: clocks went from 02:00 AEST to 03:00 AEDT", 2},
        {{"--center=zenith"}, "--center=zenith is a view from a place; give --place too", 2},
        {{"--azimuth=90"}, "--azimuth is a view from a place; give --place too", 2},
        {{"--horizon"}, "--horizon is a place's horizon; give --place too", 2},
        {{"--tz=UTC", "--horizon"}, "--horizon is a place's horizon; give --place too", 2},
        {{"--grid=altaz"}, "--grid=altaz is a place's altitude and azimuth; give --place too", 2},
        {{"--elevation=300"}, "--elevation is a place's height; give --place too", 2},
        {{"--place=Berlin", "--altitude=40"},
         "--altitude raises a view facing a direction; give --center=S (or N, E, W ...) or --azimuth too", 2},
    };
    for (const auto& c : cases) {
        const Read read = readRun(c.arguments);
        ASSERT_TRUE(read.parsed) << c.arguments[0] << ": " << read.parseError;
        EXPECT_FALSE(read.ok) << c.arguments[0];
        EXPECT_EQ(read.problem.message.rfind(c.message, 0), 0u) << read.problem.message;
        EXPECT_EQ(read.problem.message.find('\n'), std::string::npos) << read.problem.message;
        EXPECT_EQ(read.problem.exitCode, c.status) << read.problem.message;
    }
    // A gazetteer that cannot be read is no usage error.
    MemoryCatalogue missing;
    missing.opens = false;
    const Read unread = readRun({"--place=Berlin"}, 0, &missing);
    EXPECT_FALSE(unread.ok);
    EXPECT_EQ(unread.problem.exitCode, 1) << unread.problem.message;
    EXPECT_EQ(unread.problem.message.rfind("--place: cannot read the places: ", 0), 0u) << unread.problem.message;

    // Read by the command line's own reader, before the place.
    for (const auto& [arguments, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--place=Berlin", "--center=zenith", "--ra=3"},
              "--center=zenith and --ra/--dec both give the centre of the field; give one or the other"},
             {{"--place=Berlin", "--azimuth=400"},
              "--azimuth: cannot read \"400\": an azimuth from 0 to 360 degrees is needed (try 180 or 135.5)"},
             {{"--place=Berlin", "--grid=radec"}, "--grid: cannot read \"radec\": not a kind of grid (try --grid or "
                                                  "--grid=altaz)"},
             {{"--place="}, "--place: cannot read \"\": a place is needed (try Berlin, \"Paris, FR\" or 52.52,13.405)"},
             {{"--place=Berlin", "--date=JD2461409.5", "--time=now"},
              "--time: the Julian Day of --date gives the time of day already; leave out --time"},
             {{"--elevation=high"},
              "--elevation: cannot read \"high\": not a height in metres (try 34 or 1200)"},
         }) {
        const Read read = readRun(arguments);
        EXPECT_FALSE(read.parsed) << arguments[1];
        EXPECT_EQ(read.parseError, error);
    }
}

// The views the options name, and what they give the first map.
TEST(PlaceRun, TheViewsAndTheirDefaults) {
    const Read zenith = readRun({"--place=Berlin", "--center=zenith", "--date=2027-01-03"});
    ASSERT_TRUE(zenith.ok) << zenith.problem.message;
    EXPECT_EQ(zenith.run.view, GroundView::zenith);
    EXPECT_TRUE(zenith.run.horizon);
    EXPECT_TRUE(zenith.line.request.drawAtOnce);
    EXPECT_EQ(zenith.line.request.widthDegrees.value_or(0), 180.0);
    EXPECT_NEAR(zenith.run.observer.latitudeDegrees, 52.52437, 1e-9);
    EXPECT_EQ(zenith.run.observer.elevationMetres, 74);

    const struct {
        std::vector<std::string> arguments;
        double azimuth, altitude;
    } facing[] = {
        {{"--place=Berlin", "--center=S"}, 180, 30},
        {{"--place=Berlin", "--center=northeast"}, 45, 30},
        {{"--place=Berlin", "--center=nw", "--altitude=50"}, 315, 50},
        {{"--place=Berlin", "--azimuth=100.5", "--altitude=-10"}, 100.5, -10},
        {{"--place=Berlin", "--center=zenith", "--azimuth=360"}, 0, 30},  // the last of two views counts
    };
    for (const auto& c : facing) {
        const Read read = readRun(c.arguments);
        ASSERT_TRUE(read.ok) << c.arguments[1] << ": " << read.problem.message;
        EXPECT_EQ(read.run.view, GroundView::facing) << c.arguments[1];
        EXPECT_EQ(read.run.azimuthDegrees, c.azimuth) << c.arguments[1];
        EXPECT_EQ(read.run.altitudeDegrees, c.altitude) << c.arguments[1];
        EXPECT_FALSE(read.line.request.widthDegrees) << c.arguments[1];
        EXPECT_TRUE(read.run.horizon) << c.arguments[1];
    }
    // A place alone, or with a centre in the sky, draws no horizon unless asked.
    EXPECT_FALSE(readRun({"--place=Berlin"}).run.horizon);
    EXPECT_FALSE(readRun({"--place=Berlin", "--center=Orion"}).run.horizon);
    EXPECT_TRUE(readRun({"--place=Berlin", "--center=Orion", "--horizon"}).run.horizon);
    EXPECT_EQ(readRun({"--place=Berlin", "--elevation=1200"}).run.observer.elevationMetres, 1200);
    EXPECT_TRUE(readRun({"--place=Berlin", "--grid=altaz"}).line.pictures.altAzGrid);
}

// Each map's view: the zenith or the direction faced at the map's instant,
// where the stars' places put it; a centre answered in the dialogue ends it.
TEST(PlaceRun, EachMapLooksWhereTheViewLooks) {
    const Read read = readRun({"--place=Berlin", "--center=SW", "--altitude=40", "--date=2027-01-03", "--time=21:00"});
    ASSERT_TRUE(read.ok) << read.problem.message;
    PlaceView view(read.run, observerModel1980());
    auto state = firstMapState(read.line);
    const MapGeometry g = view.geometryOf(*state);
    const Observer& berlin = read.run.observer;
    // The centre stands at the altitude and azimuth faced.
    const double lst = localSiderealHoursAt(observerModel1980(), berlin, state->dayCount);
    const Horizontal centre = horizontalOf(lst - state->field.centreRaHours, state->field.centreDecDegrees,
                                           berlin.latitudeDegrees);
    EXPECT_NEAR(centre.altitudeDegrees, 40.0, 1e-9);
    EXPECT_NEAR(centre.azimuthDegrees, 225.0, 1e-9);
    // The zenith straight up, the horizon below, and nothing under it on the map.
    const Projected zenith = project(g, lst * hour, berlin.latitudeDegrees * degree);
    EXPECT_NEAR(zenith.x, 320.0, 1e-6);
    EXPECT_LT(zenith.y, 0.0);
    const TablePlace low = tablePlaceOfHorizontal(g, -0.7, 225.0);
    const TablePlace high = tablePlaceOfHorizontal(g, 5.0, 225.0);
    EXPECT_EQ(project(g, low.ra, low.dec).placement, Placement::belowHorizon);
    EXPECT_EQ(project(g, high.ra, high.dec).placement, Placement::onMap);
    // Straight below the centre, to within the table's stretch of right ascension.
    EXPECT_NEAR(project(g, high.ra, high.dec).x, 320.0, 0.01);

    // The next map an hour on looks the same way at the sky then.
    const double firstRa = state->field.centreRaHours;
    state->dayCount += 1.0 / 24.0;
    view.geometryOf(*state);
    const double later = localSiderealHoursAt(observerModel1980(), berlin, state->dayCount);
    EXPECT_NEAR(std::remainder(state->field.centreRaHours - firstRa - (later - lst), 24.0), 0.0, 1e-9);
    // A centre of its own: that field as given, the horizon still kept.
    state->field.centreRaHours = 5.5;
    state->field.centreDecDegrees = 0.0;
    const MapGeometry own = view.geometryOf(*state);
    EXPECT_EQ(state->field.centreRaHours, 5.5);
    EXPECT_TRUE(own.hidesBelowHorizon);
    EXPECT_EQ(own.sinTurn, 0.0);
}

// Turned up to the zenith, a view facing a direction keeps that direction's
// horizon straight below the centre, as it stood a little lower.
TEST(PlaceRun, AViewFacingTheZenithKeepsItsDirectionDown) {
    for (const double azimuth : {0.0, 90.0, 157.5, 180.0, 300.0}) {
        for (const double altitude : {89.9, 90.0}) {
            const Read read = readRun({"--place=Berlin", "--azimuth=" + std::to_string(azimuth),
                                       "--altitude=" + std::to_string(altitude), "--date=2027-01-03", "--time=21:00"});
            ASSERT_TRUE(read.ok) << read.problem.message;
            PlaceView view(read.run, observerModel1980());
            auto state = firstMapState(read.line);
            const MapGeometry g = view.geometryOf(*state);
            const TablePlace below = tablePlaceOfHorizontal(g, 10.0, azimuth);
            const Projected p = project(g, below.ra, below.dec);
            // To within the table's stretch of right ascension, which the zenith magnifies.
            EXPECT_NEAR(p.x, 320.0, 0.5) << azimuth << " " << altitude;
            EXPECT_GT(p.y, 175.0) << azimuth << " " << altitude;
        }
    }
}

// The ground path: with no turn and nothing hidden it is the field's own
// projection; the zenith view fills the screen's height with the sky above
// the horizon, north up and east on the left.
TEST(PlaceRun, TheGroundPathOfTheProjection) {
    const FieldSpec field{4.0, 52.5, 90.0};
    const MapGeometry plain = mapGeometryFor(field);
    const MapGeometry ground = groundGeometryFor(field, {4.0, 52.5, -0.57}, 0.0, false);
    for (double ra = 0; ra < 24; ra += 1.7) {
        for (double dec = -80; dec <= 80; dec += 13) {
            const Projected a = project(plain, ra * hour, dec * degree);
            const Projected b = project(ground, ra * hour, dec * degree);
            EXPECT_NEAR(a.x, b.x, 1e-9);
            EXPECT_NEAR(a.y, b.y, 1e-9);
            EXPECT_EQ(a.placement, b.placement);
        }
    }
    // The zenith view at 52.5 N, local sidereal time 4 h.
    const double horizon = apparentHorizonAltitude(observerModel1980());
    EXPECT_NEAR(horizon, -0.57, 0.01);
    MapGeometry sky = groundGeometryFor({4.0, 52.5, 180.0}, {4.0, 52.5, horizon}, 0.0, true);
    sky.scale = zenithScaleFor(180.0);
    const auto at = [&sky](double altitude, double azimuth) {
        const TablePlace p = tablePlaceOfHorizontal(sky, altitude, azimuth);
        return project(sky, p.ra, p.dec);
    };
    EXPECT_NEAR(at(90, 0).x, 320.0, 1e-6);
    EXPECT_NEAR(at(90, 0).y, 175.0, 1e-6);
    EXPECT_NEAR(at(0, 0).y, 0.0, 2.0);     // north at the top
    EXPECT_NEAR(at(0, 180).y, 350.0, 2.0);  // south at the bottom
    EXPECT_LT(at(10, 90).x, 110.0);        // east on the left
    EXPECT_GT(at(10, 270).x, 530.0);
    EXPECT_EQ(at(horizon - 0.01, 30).placement, Placement::belowHorizon);
    EXPECT_EQ(at(horizon + 0.01, 30).placement, Placement::onMap);
    // A turned map's pixels lead back to their places.
    const MapGeometry turned = groundGeometryFor({7.0, 20.0, 90.0}, {4.0, 52.5, horizon}, 37.0, true);
    for (double ra = 5.0; ra < 9.0; ra += 0.7) {
        for (double dec = 0.0; dec < 40.0; dec += 9.0) {
            const Projected p = project(turned, ra * hour, dec * degree);
            double backRa = 0.0, backDec = 0.0;
            ASSERT_TRUE(unproject(turned, p.x, p.y, backRa, backDec));
            EXPECT_NEAR(backRa, ra * hour, 1e-9);
            EXPECT_NEAR(backDec, dec * degree, 1e-9);
        }
    }
    // The altitude and azimuth of a place come back from its table place.
    for (double altitude : {-30.0, 0.0, 45.0, 89.0}) {
        for (double azimuth : {0.0, 100.0, 250.0}) {
            const TablePlace p = tablePlaceOfHorizontal(sky, altitude, azimuth);
            EXPECT_NEAR(std::asin(sinAltitudeOf(sky, p.ra, p.dec)) / degree, altitude, 1e-9);
        }
    }
}
