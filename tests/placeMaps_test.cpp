// The sky from a place through the built program: rising, transit, setting
// and the night's events in its list against PyEphem's table at places from
// the equator to the polar day and night, for both models; the zenith map
// (nothing below the horizon, the bright stars above it drawn, the horizon
// and its cardinal points there) and a view facing south with the zenith up;
// and the problems of a place, one line each before anything is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/placeView.h"
#include "display/Screen.h"
#include "display/colourValue.h"
#include "display/lineColours.h"
#include "driver/projection.h"
#include "names/starNames.h"
#include "observer/ObserverModel.h"
#include "observer/civilTime.h"
#include "observer/standing.h"
#include "platform/files/diskCatalogue.h"
#include "tests/RunProgram.h"
#include "tests/readPng.h"

namespace {
constexpr double minutesPerDay = 1440.0;
// The list gives its times to the minute.
constexpr double roundingMinutes = 0.5;
constexpr double widestLatitudeHeld = 60.0;
// The map palette's green of the planets, colour 7, which the horizon takes.
constexpr uint8_t planetGreen = 0x12;

std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        fields.push_back(line.substr(start, at - start));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

// The rows of the tab-separated list, each by its header's names.
using Row = std::map<std::string, std::string>;
std::vector<Row> tsvRows(const std::string& out) {
    std::vector<Row> rows;
    std::vector<std::string> header;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = split(line, '\t');
        if (fields[0] == "kind") {
            header = fields;
            continue;
        }
        if (header.empty() || fields.size() != header.size()) continue;
        Row row;
        for (std::size_t i = 0; i < fields.size(); ++i) row[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

// Days since 1980 January 0.0 of ISO 8601 local time with its offset,
// "2027-01-03T16:05+01:00"; not a number for an empty text.
double dayCountOfIso(const std::string& text) {
    if (text.size() != 22) return std::nan("");
    const CivilTime local{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)),
                          std::stoi(text.substr(11, 2)), std::stoi(text.substr(14, 2)), 0};
    const int offset = (std::stoi(text.substr(17, 2)) * 60 + std::stoi(text.substr(20, 2))) * 60;
    return dayCountOfSeconds(secondsOfCivil(local) - (text[16] == '-' ? -offset : offset));
}

double dayCountOfJd(const std::string& jd) { return std::stod(jd) - 2444238.5; }
double minutesApart(double a, double b) { return std::fabs(a - b) * minutesPerDay; }

// PyEphem's table (tools/observer-reference.py): the places, and for each
// place and date its days, spans and events.
struct Reference {
    std::map<std::string, std::vector<std::string>> places;  // name: latitude, longitude, elevation, zone
    std::map<std::string, std::vector<std::vector<std::string>>> rows;  // "kind place date": the rows
};

const Reference& reference() {
    static const Reference table = [] {
        Reference r;
        std::ifstream in(NOCTA_TEST_DATA "/observer-reference.csv");
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            const std::vector<std::string> f = split(line, ',');
            if (f.size() < 8) continue;
            if (f[0] == "place") r.places[f[1]] = {f[4], f[5], f[6], f[7]};
            else r.rows[f[0] + " " + f[1] + " " + f[2]].push_back(f);
        }
        return r;
    }();
    return table;
}

struct ProgramRunIn {
    ScratchFolder folder;
    ProgramResult result;
    explicit ProgramRunIn(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--display=none", "--no-sound"});
        result = runProgram(NOCTA_BINARY, arguments, "", folder.path());
    }
};

struct ModelBounds {
    const char* option;  // "" for the 1980 model
    double minutes[4];   // Sun, Moon, Venus, stars, from 60 S to 60 N
    double polarMinutes[4];
    bool polarPresenceHeld;  // a rising the table has (or has not) is held at the polar places too
};
// As tests/observerReference_test.cpp holds the searches themselves.
constexpr ModelBounds modelBounds[] = {
    {"--precise", {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, true},
    {"", {0.5, 3.0, 12.0, 8.0}, {1.0, 30.0, 35.0, 8.0}, false},
};

int boundIndex(const std::string& name) {
    if (name == "Sun") return 0;
    if (name == "Moon") return 1;
    if (name == "Venus") return 2;
    return 3;
}
}  // namespace

// The list's rising, transit and setting of the Sun, the Moon, Venus and the
// stars of the table that the zenith map shows, and the night's events, at
// the equator, 52 N, 35 S, 65 N and in Tromso's polar day and night.
TEST(PlaceMaps, RisingSettingAndTheNightAsTheReferenceHasThem) {
    const Reference& r = reference();
    ASSERT_EQ(r.places.size(), 5u) << "missing: " NOCTA_TEST_DATA "/observer-reference.csv";
    const struct {
        const char* place;
        const char* date;
    } cases[] = {{"Equator", "2027-03-28"}, {"Berlin", "2027-10-31"}, {"Canberra", "2027-04-04"},
                 {"Oulu", "2027-06-21"},    {"Tromso", "2027-06-21"}, {"Tromso", "2027-12-21"}};
    for (const ModelBounds& model : modelBounds) {
        for (const auto& c : cases) {
            const std::vector<std::string>& place = r.places.at(c.place);
            std::vector<std::string> arguments{"--place=" + place[0] + "," + place[1], "--elevation=" + place[2],
                                               "--tz=" + place[3], std::string("--date=") + c.date,
                                               "--center=zenith", "--list=tsv"};
            if (model.option[0] != '\0') arguments.push_back(model.option);
            const ProgramRunIn run(arguments);
            const std::string at = std::string(c.place) + " " + c.date + " " + model.option;
            ASSERT_EQ(run.result.exitCode, 0) << at << ": " << run.result.err;
            const std::vector<Row> rows = tsvRows(run.result.out);
            const bool held = std::fabs(std::stod(place[0])) <= widestLatitudeHeld;
            const bool presenceHeld = held || model.polarPresenceHeld;
            const double* bounds = held ? model.minutes : model.polarMinutes;
            const std::string key = std::string(c.place) + " " + c.date;
            const std::vector<std::vector<std::string>>& spans = r.rows.at("span " + key);
            const auto span = [&](const char* name) {
                for (const auto& s : spans)
                    if (s[3] == name) return std::make_pair(dayCountOfJd(s[4]), dayCountOfJd(s[5]));
                return std::make_pair(0.0, 0.0);
            };

            // Each body, and each star of the table on the map.
            int compared = 0;
            for (const std::vector<std::string>& day : r.rows.at("day " + key)) {
                const std::string& name = day[3];
                const auto listed = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
                    return (row.at("kind") == "body" || row.at("kind") == "star") && row.at("name") == name;
                });
                if (listed == rows.end()) {
                    EXPECT_NE(boundIndex(name), 0) << name << " is not listed: " << at;
                    EXPECT_NE(name, "Moon") << at;
                    continue;
                }
                const double bound = bounds[boundIndex(name)] + roundingMinutes;
                const auto [from, to] = span("date");
                const auto nearEnd = [&](double t) { return minutesApart(t, from) <= bound || minutesApart(t, to) <= bound; };
                const char* columns[] = {"rise", "transit", "set"};
                for (int i = 0; i < 3; ++i) {
                    const std::string& expected = day[4 + i];
                    const double got = dayCountOfIso(listed->at(columns[i]));
                    const std::string what = std::string(columns[i]) + " of " + name + " at " + at;
                    if (expected.empty() || std::isnan(got)) {
                        const double t = !std::isnan(got) ? got : expected.empty() ? from : dayCountOfJd(expected);
                        EXPECT_TRUE(expected.empty() == std::isnan(got) || nearEnd(t) || !presenceHeld) << what;
                        continue;
                    }
                    const double off = minutesApart(got, dayCountOfJd(expected));
                    if (off > bound && nearEnd(got) && nearEnd(dayCountOfJd(expected))) continue;
                    EXPECT_LE(off, bound) << what;
                    ++compared;
                }
                if (presenceHeld) {
                    EXPECT_EQ(listed->at("rise_set_note"), day[7]) << name << " at " << at;
                }
            }
            EXPECT_GE(compared, 3) << at;

            // The night's events, matched by name, the nearest first.
            const auto [nightFrom, nightTo] = span("night");
            std::vector<const Row*> events;
            for (const Row& row : rows)
                if (row.at("kind") == "event") events.push_back(&row);
            std::vector<bool> used(events.size(), false);
            const auto eventBound = [&](const std::string& name) {
                return bounds[name.rfind("moon", 0) == 0 ? 1 : 0] + roundingMinutes;
            };
            const auto eventRows = r.rows.find("event " + key);
            const std::vector<std::vector<std::string>> none;
            for (const std::vector<std::string>& e : eventRows != r.rows.end() ? eventRows->second : none) {
                const double t = dayCountOfJd(e[4]);
                int match = -1;
                for (std::size_t i = 0; i < events.size(); ++i) {
                    if (used[i] || events[i]->at("name") != e[3]) continue;
                    const double got = dayCountOfIso(events[i]->at("time"));
                    if (match < 0 || minutesApart(got, t) < minutesApart(dayCountOfIso(events[match]->at("time")), t))
                        match = static_cast<int>(i);
                }
                const double bound = eventBound(e[3]);
                const bool nearEnd = minutesApart(t, nightFrom) <= bound || minutesApart(t, nightTo) <= bound;
                EXPECT_TRUE(match >= 0 || nearEnd || !presenceHeld) << "no " << e[3] << " at " << at;
                if (match < 0) continue;
                used[static_cast<std::size_t>(match)] = true;
                EXPECT_LE(minutesApart(dayCountOfIso(events[match]->at("time")), t), bound) << e[3] << " at " << at;
            }
            double last = -1e9;
            for (std::size_t i = 0; i < events.size(); ++i) {
                const double got = dayCountOfIso(events[i]->at("time"));
                EXPECT_LE(last, got) << "events out of order at " << at;
                last = got;
                const double bound = eventBound(events[i]->at("name"));
                const bool nearEnd = minutesApart(got, nightFrom) <= bound || minutesApart(got, nightTo) <= bound;
                EXPECT_TRUE(used[i] || nearEnd || !presenceHeld)
                    << events[i]->at("name") << " at " << at << " is not in the table";
            }
        }
    }
}

// The whole sky above Berlin: the horizon and N, E, S and W drawn, no pixel
// of anything beyond it, every named star listed above it, and every bright
// star that stands above it drawn.
TEST(PlaceMaps, TheZenithMapShowsTheSkyAboveTheHorizonOnly) {
    const ProgramRunIn run({"--place=Berlin", "--date=2027-01-03", "--time=21:00", "--center=zenith", "--labels=2",
                            "--figures", "--grid=altaz", "--list=tsv", "--save-maps=m"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.result.err, "");
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(run.folder.file("m/map-001.png"), image, error)) << error;
    ASSERT_EQ(image.width, static_cast<uint32_t>(screenWidth));

    // The horizon as the program draws it: the refraction's, on the zenith view's scale.
    const double horizon = apparentHorizonAltitude(observerModel1980());
    const double radius = zenithScaleFor(180.0) * std::tan((90.0 - horizon) / 2.0 * units::degreesToRadians);
    const Rgb sky{0, 0, 0};
    // The horizon and its letters in the planets' green, the map palette's colour 7.
    const Rgb line = egaColourRgb(planetGreen), mark = line;
    const Rgb frame = egaColourRgb(0x0C);
    int linePixels = 0, beyond = 0;
    int marks[4] = {};  // pixels of the letters at the top, left, bottom and right
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const Rgb c = image.pixels[static_cast<std::size_t>(y) * image.width + x];
            const double across = (x + 0.5 - 320.0) / radius, up = (175.0 - y - 0.5) / 0.68 / radius;
            const double reach = std::hypot(across, up);
            if (c == line && reach > 1.0 - 2.0 / radius) ++linePixels;
            // The letters stand inside the line.
            if (c == mark && reach < 1.0 - 2.5 / radius) {
                if (y < 30) ++marks[0];
                else if (y > 320) ++marks[2];
                else if (x < 160) ++marks[1];
                else if (x > 480) ++marks[3];
            }
            const bool frameLine = x == 0 || y == 0 || x == screenWidth - 1 || y == screenHeight - 1;
            if (!(c == sky) && !(c == line) && !(c == frame && frameLine) && reach > 1.0 + 2.0 / radius) ++beyond;
        }
    }
    EXPECT_GT(linePixels, 1000);
    for (int i = 0; i < 4; ++i) EXPECT_GT(marks[i], 5) << "cardinal point " << "NESW"[i];
    EXPECT_EQ(beyond, 0) << "pixels beyond the horizon";

    // Every named star listed stands above the horizon; every star of magnitude
    // 2 or brighter more than half a degree up is drawn, by the stars' own places.
    std::map<std::string, Row> drawn;
    for (const Row& row : tsvRows(run.result.out)) {
        if (row.at("kind") != "star") continue;
        EXPECT_EQ(row.at("place"), "drawn");
        EXPECT_GE(std::stod(row.at("altitude_degrees")), 0.0) << row.at("name");
        drawn[row.at("name")] = row;
    }
    std::unique_ptr<DataFile> files = makeDataFile({NOCTA_SOURCE_DIR});
    std::vector<NamedStar> names;
    ASSERT_TRUE(readStarNames(*files, catalogueFileName, names, error)) << error;
    const Observer berlin{52.52437, 13.41053, 74};
    const double dayCount = dayCountOfSeconds(secondsOfCivil({2027, 1, 3, 20, 0, 0}));
    int bright = 0;
    for (const NamedStar& star : names) {
        if (star.properName.empty() || !(star.magnitude <= 2.0)) continue;
        const Standing s = standingOf(observerModel1980(), berlin, {star.raHours, star.decDegrees, 0.0}, dayCount);
        if (s.altitudeDegrees > 0.5) {
            ++bright;
            EXPECT_EQ(drawn.count(std::string(star.properName)), 1u) << star.properName << " is up and not drawn";
        } else if (s.altitudeDegrees < -0.5) {
            EXPECT_EQ(drawn.count(std::string(star.properName)), 0u) << star.properName << " is down and drawn";
        }
    }
    EXPECT_GE(bright, 20);
    // The bodies below it are said to be so, those above drawn.
    for (const Row& row : tsvRows(run.result.out)) {
        if (row.at("kind") != "body") continue;
        const double altitude = std::stod(row.at("altitude_degrees"));
        EXPECT_EQ(row.at("place"), altitude < 0 ? "below-horizon" : "drawn") << row.at("name");
    }
}

// Facing south: the zenith up, so that of the stars near the middle the
// higher ones are drawn higher, and the horizon with its S across the bottom.
TEST(PlaceMaps, AViewFacingSouthHasTheZenithUp) {
    const ProgramRunIn run({"--place=Berlin", "--date=2027-01-03", "--time=21:00", "--center=S", "--list=tsv",
                            "--save-maps=m"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<std::pair<int, double>> middle;  // y and altitude
    for (const Row& row : tsvRows(run.result.out)) {
        if (row.at("kind") != "star") continue;
        const double azimuth = std::stod(row.at("azimuth_degrees"));
        EXPECT_GT(azimuth, 90.0) << row.at("name");
        EXPECT_LT(azimuth, 270.0) << row.at("name");
        if (std::abs(std::stoi(row.at("x")) - 320) < 40) middle.push_back({std::stoi(row.at("y")), std::stod(row.at("altitude_degrees"))});
    }
    ASSERT_GE(middle.size(), 5u);
    std::sort(middle.begin(), middle.end());
    for (std::size_t i = 1; i < middle.size(); ++i) EXPECT_GE(middle[i - 1].second + 1.0, middle[i].second);
    PngImage image;
    std::string error;
    ASSERT_TRUE(readPng(run.folder.file("m/map-001.png"), image, error)) << error;
    const Rgb line = egaColourRgb(planetGreen);
    const auto green = [&](int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.width + x] == line; };
    // Across the map the horizon is the lowest green, near the bottom (a
    // planet's symbol above it shares the colour).
    int lineAtMiddle = -1;
    for (int x = 20; x < screenWidth - 20; x += 20) {
        int lowest = -1;
        for (int y = 0; y < screenHeight - 1; ++y)
            if (green(x, y)) lowest = y;
        EXPECT_GT(lowest, 250) << "column " << x;
        if (x == 320) lineAtMiddle = lowest;
    }
    // Its S just above it, in the middle.
    int letter = 0;
    for (int y = std::max(0, lineAtMiddle - 20); y < lineAtMiddle - 2; ++y)
        for (int x = 314; x <= 326; ++x) letter += green(x, y) ? 1 : 0;
    EXPECT_GT(letter, 5);
}

// What cannot be followed is said in one line before the banner, with status
// 2 (a usage error), and no map is drawn or saved.
TEST(PlaceMaps, ProblemsAreOneLineAndNothingIsDrawn) {
    const std::vector<std::vector<std::string>> cases = {
        {"--place=Berln", "--center=zenith"},
        {"--place=Portlnd"},
        {"--place=91,13"},
        {"--place=Berlin", "--tz=Europe/Berln"},
        {"--place=Berlin", "--date=2027-03-28", "--time=02:30", "--center=zenith"},
        {"--center=zenith"},
        {"--place=Berlin", "--center=zenith", "--center=Orion", "--ra=3"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        std::vector<std::string> given = arguments;
        given.push_back("--save-maps=m");
        const ProgramRunIn run(given);
        EXPECT_EQ(run.result.exitCode, 2) << arguments[0];
        EXPECT_EQ(run.result.out, "") << arguments[0];
        EXPECT_EQ(run.result.err.rfind("nocta: --", 0), 0u) << run.result.err;
        EXPECT_EQ(std::count(run.result.err.begin(), run.result.err.end(), '\n'), 1) << run.result.err;
        EXPECT_FALSE(std::filesystem::exists(run.folder.file("m/map-001.png"))) << arguments[0];
    }
    // An ambiguous name takes the most populous place and names the others in one line.
    const ProgramRunIn portland({"--place=Portland", "--center=zenith", "--date=2027-01-03"});
    EXPECT_EQ(portland.result.exitCode, 0);
    EXPECT_EQ(portland.result.err.rfind("nocta: --place: \"Portland\" is taken as Portland, Oregon, United States; "
                                        "there are also Portland, Maine",
                                        0),
              0u)
        << portland.result.err;
    EXPECT_EQ(std::count(portland.result.err.begin(), portland.result.err.end(), '\n'), 1);
}

// The text list of a place: the map's line with both times, the altitudes and
// times beside each body, and the night in time order.
TEST(PlaceMaps, TheTextListOfAPlace) {
    const ProgramRunIn run({"--place=Berlin", "--date=2027-01-03", "--time=21:00", "--ra=6", "--dec=20", "--list"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    const std::string& out = run.result.out;
    EXPECT_NE(out.find("Map of Berlin, 1/3/2027 21:00 CET (20:00 UT), centre 6.00 h +20.0\xC2\xB0, 90\xC2\xB0 wide\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Alt.    Az.  Rises  Trans  Sets"), std::string::npos) << out;
    const std::size_t sun = out.find("\nSun ");
    ASSERT_NE(sun, std::string::npos);
    EXPECT_NE(out.substr(sun, out.find('\n', sun + 1) - sun).find("  08:17  12:1"), std::string::npos) << out;
    const std::size_t night = out.find("The night of 1/3/2027 at Berlin, noon to noon:\n");
    ASSERT_NE(night, std::string::npos) << out;
    EXPECT_LT(out.find("sunset", night), out.find("civil dusk", night));
    EXPECT_LT(out.find("civil dusk", night), out.find("astronomical dusk", night));
    EXPECT_LT(out.find("astronomical dawn", night), out.find("sunrise", night));
    // Coordinates keep UT, which the program linked statically reads itself.
    const ProgramRunIn coordinates({"--place=52.52N,13.405E", "--date=2027-01-03", "--time=21:00", "--ra=6", "--dec=20",
                                    "--list"});
    EXPECT_EQ(coordinates.result.exitCode, 0) << coordinates.result.err;
    EXPECT_NE(coordinates.result.out.find("Map of 52.52\xC2\xB0 N, 13.405\xC2\xB0 E, 1/3/2027 21:00 UT, centre"),
              std::string::npos)
        << coordinates.result.out;
    // Without a place the list is as ever: no such columns.
    const ProgramRunIn plain({"--date=2027-01-03", "--time=21:00", "--ra=6", "--dec=20", "--list=tsv"});
    EXPECT_EQ(plain.result.out.find("altitude_degrees"), std::string::npos);
    EXPECT_EQ(plain.result.out.find("\nevent\t"), std::string::npos);
}
