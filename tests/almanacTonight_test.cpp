#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/sampledSiderealTime.h"
#include "almanac/tonight.h"
#include "names/constellations.h"
#include "observer/preciseObserverModel.h"
#include "platform/files/diskCatalogue.h"
#include "precise/PreciseModel.h"

// The night's plan against PyEphem (tools/almanac-reference.py tonight,
// tests/data/tonight-reference.csv) at Berlin in winter and summer, Quito,
// Sydney, and Tromso in polar night and midnight sun: the events, the Moon's
// rising, setting and highest, the planets listed and their stretches above
// 10 degrees, and the constellations high at the middle of the dark hours.
namespace {

struct Row {
    std::string night, zone, date, kind, name;
    double latitude = 0, longitude = 0, elevation = 0;
    double time = NAN, until = NAN, best = NAN, altitude = NAN, azimuth = NAN;
};

double number(const std::string& text) { return text.empty() ? NAN : std::stod(text); }
double dayCountOf(const std::string& jd) { return jd.empty() ? NAN : std::stod(jd) - dayCountEpoch; }

std::vector<Row> referenceRows() {
    std::vector<Row> rows;
    std::ifstream in(NOCTA_TEST_DATA "/tonight-reference.csv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream s(line);
        std::vector<std::string> f;
        std::string field;
        while (std::getline(s, field, ',')) f.push_back(field);
        f.resize(13);
        Row r;
        r.night = f[0];
        r.latitude = number(f[1]);
        r.longitude = number(f[2]);
        r.elevation = number(f[3]);
        r.zone = f[4];
        r.date = f[5];
        r.kind = f[6];
        r.name = f[7];
        r.time = dayCountOf(f[8]);
        r.until = dayCountOf(f[9]);
        r.best = dayCountOf(f[10]);
        r.altitude = number(f[11]);
        r.azimuth = number(f[12]);
        rows.push_back(r);
    }
    return rows;
}

std::vector<Constellation> constellations() {
    std::vector<Constellation> read;
    std::string reason;
    EXPECT_TRUE(readConstellations(*makeDataFile({NOCTA_SOURCE_DIR}), constellationFileName, read, reason)) << reason;
    return read;
}

constexpr double minutesPerDay = 1440.0;
// The events within a minute, as the observer's own; a planet's stretch
// within two (the reference samples each minute); its highest, on a flat
// top, within 15 minutes, and the altitude there within 0.05 degrees.
constexpr double eventMinutes = 1.0;
constexpr double stretchMinutes = 2.0;
constexpr double highestMinutes = 15.0;
constexpr double altitudeDegrees = 0.05;
// Constellations this near 45 degrees may fall on either side of it.
constexpr double borderDegrees = 0.1;

std::optional<double> timeOf(const std::vector<Row>& rows, const std::string& kind, const std::string& name) {
    for (const Row& r : rows)
        if (r.kind == kind && r.name == name) return r.time;
    return std::nullopt;
}

TEST(Tonight, AgainstPyEphem) {
    const std::vector<Row> all = referenceRows();
    std::map<std::string, std::vector<Row>> nights;
    for (const Row& r : all) nights[r.night].push_back(r);
    ASSERT_EQ(nights.size(), 6u);
    const std::vector<Constellation> centres = constellations();
    for (const auto& [night, rows] : nights) {
        const Row& head = rows.front();
        const ZoneFound zone = findZone(head.zone);
        ASSERT_TRUE(zone.ok) << zone.reason;
        const int year = std::stoi(head.date.substr(0, 4)), month = std::stoi(head.date.substr(5, 2)),
                  day = std::stoi(head.date.substr(8, 2));
        const TonightReport report =
            tonightReport({head.latitude, head.longitude, head.elevation}, zone.zone, year, month, day, centres, nullptr);
        ASSERT_TRUE(report.ok) << night << ": " << report.reason;

        // The Sun's events, each once, and no other.
        int events = 0;
        for (const TonightRow& r : report.rows) {
            if (r.kind != TonightKind::event) continue;
            ++events;
            const auto expected = timeOf(rows, "event", r.name);
            ASSERT_TRUE(expected.has_value()) << night << ": " << r.name;
            EXPECT_NEAR((*r.time - *expected) * minutesPerDay, 0.0, eventMinutes) << night << ": " << r.name;
        }
        int expectedEvents = 0;
        for (const Row& r : rows) expectedEvents += r.kind == "event" && r.name.rfind("moon", 0) != 0;
        EXPECT_EQ(events, expectedEvents) << night;

        // The Moon.
        const TonightRow* moon = nullptr;
        for (const TonightRow& r : report.rows)
            if (r.kind == TonightKind::moon) moon = &r;
        ASSERT_NE(moon, nullptr) << night;
        const auto rise = timeOf(rows, "event", "moonrise"), set = timeOf(rows, "event", "moonset");
        EXPECT_EQ(moon->time.has_value(), rise.has_value()) << night;
        EXPECT_EQ(moon->until.has_value(), set.has_value()) << night;
        if (moon->time && rise) {
            EXPECT_NEAR((*moon->time - *rise) * minutesPerDay, 0.0, eventMinutes) << night;
        }
        if (moon->until && set) {
            EXPECT_NEAR((*moon->until - *set) * minutesPerDay, 0.0, eventMinutes) << night;
        }
        for (const Row& r : rows) {
            if (r.kind != "moon") continue;
            ASSERT_TRUE(moon->best.has_value()) << night;
            EXPECT_NEAR((*moon->best - r.best) * minutesPerDay, 0.0, highestMinutes) << night;
            EXPECT_NEAR(moon->altitudeDegrees, r.altitude, altitudeDegrees) << night;
        }

        // The planets, stretch by stretch in the same order.
        std::vector<const TonightRow*> planets;
        for (const TonightRow& r : report.rows)
            if (r.kind == TonightKind::planet) planets.push_back(&r);
        std::size_t p = 0;
        for (const Row& r : rows) {
            if (r.kind != "planet") continue;
            ASSERT_LT(p, planets.size()) << night << ": missing " << r.name;
            const TonightRow& found = *planets[p++];
            EXPECT_EQ(found.name, r.name) << night;
            EXPECT_NEAR((*found.time - r.time) * minutesPerDay, 0.0, stretchMinutes) << night << ": " << r.name;
            EXPECT_NEAR((*found.until - r.until) * minutesPerDay, 0.0, stretchMinutes) << night << ": " << r.name;
            EXPECT_NEAR((*found.best - r.best) * minutesPerDay, 0.0, highestMinutes) << night << ": " << r.name;
            EXPECT_NEAR(found.altitudeDegrees, r.altitude, altitudeDegrees) << night << ": " << r.name;
            EXPECT_GE(*found.best, *found.time);
            EXPECT_LE(*found.best, *found.until);
            EXPECT_TRUE(std::isfinite(found.magnitude)) << night << ": " << r.name;
        }
        EXPECT_EQ(p, planets.size()) << night << ": more planets than the reference";

        // The constellations above 45 degrees, highest first.
        std::map<std::string, double> expectedHigh, foundHigh;
        for (const Row& r : rows)
            if (r.kind == "constellation") expectedHigh[r.name] = r.altitude;
        double last = 90.0;
        for (const TonightRow& r : report.rows) {
            if (r.kind != TonightKind::constellation) continue;
            foundHigh[r.constellation] = r.altitudeDegrees;
            EXPECT_LE(r.altitudeDegrees, last) << night;
            last = r.altitudeDegrees;
        }
        for (const auto& [abbreviation, altitude] : expectedHigh) {
            if (std::fabs(altitude - constellationAltitudeDegrees) < borderDegrees) continue;
            EXPECT_EQ(foundHigh.count(abbreviation) == 1, altitude > constellationAltitudeDegrees) << night << ": " << abbreviation;
            if (foundHigh.count(abbreviation) == 1) {
                EXPECT_NEAR(foundHigh[abbreviation], altitude, altitudeDegrees) << night;
            }
        }
        const bool dark = report.darkFrom.has_value();
        EXPECT_EQ(dark, !expectedHigh.empty()) << night;
    }
}

// Polar night and midnight sun say so; the text and the table agree on what
// they list; every table row is as wide as its header.
TEST(Tonight, TextAndTable) {
    const std::vector<Constellation> centres = constellations();
    const ZoneFound oslo = findZone("Europe/Oslo");
    ASSERT_TRUE(oslo.ok);
    const Observer tromso{69.65, 18.96, 10.0};
    const TonightReport summer = tonightReport(tromso, oslo.zone, 2026, 6, 21, centres, nullptr);
    ASSERT_TRUE(summer.ok);
    EXPECT_TRUE(summer.sunStaysUp);
    EXPECT_FALSE(summer.darkFrom.has_value());
    const std::string summerText = tonightText(summer, oslo.zone, "Tromso");
    EXPECT_NE(summerText.find("The Sun does not set."), std::string::npos) << summerText;
    EXPECT_NE(summerText.find("No dark hours"), std::string::npos) << summerText;
    const TonightReport winter = tonightReport(tromso, oslo.zone, 2026, 12, 21, centres, nullptr);
    ASSERT_TRUE(winter.ok);
    EXPECT_TRUE(winter.sunStaysDown);
    EXPECT_NE(tonightText(winter, oslo.zone, "").find("The Sun does not rise."), std::string::npos);

    const ZoneFound berlin = findZone("Europe/Berlin");
    ASSERT_TRUE(berlin.ok);
    const TonightReport report = tonightReport({52.52, 13.405, 34.0}, berlin.zone, 2026, 12, 22, centres, nullptr);
    ASSERT_TRUE(report.ok);
    const std::string tsv = tonightTsv(report, berlin.zone);
    std::stringstream lines(tsv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line,
              "kind\tname\ttime\tuntil\tbest_time\taltitude_degrees\tazimuth_degrees\tmagnitude\tconstellation"
              "\tilluminated_percent");
    std::size_t rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 9) << line;
    }
    EXPECT_EQ(rows, report.rows.size());
    EXPECT_NE(tsv.find("event\tsunset\t2026-12-22T15:54+01:00\t"), std::string::npos) << tsv;
    EXPECT_NE(tsv.find("planet\tJupiter\t2026-12-22T21:54+01:00\t2026-12-23T07:34+01:00\t"), std::string::npos) << tsv;
    const std::string text = tonightText(report, berlin.zone, "Berlin");
    EXPECT_EQ(text.rfind("Tonight at Berlin, the night of 2026-12-22 (times Europe/Berlin):\nSunset             15:54\n", 0), 0u)
        << text;
    for (const TonightRow& r : report.rows) {
        if (r.kind == TonightKind::planet || r.kind == TonightKind::constellation) {
            EXPECT_NE(text.find(r.name), std::string::npos) << r.name;
        }
    }
}

// The night's sidereal time, its equation of the equinoxes read between
// samples, is the precise model's to far less than a millisecond of time
// over the stretch (at each end and between), and the precise model's own
// outside it and for a stretch that is not one.
TEST(Tonight, SampledSiderealTimeIsThePreciseModels) {
    const ObserverModel& precise = preciseObserverModel();
    const struct {
        const char* what;
        double from, to;
    } stretches[] = {
        {"a winter's night of 2027", 17168.9, 17169.9},
        {"a summer's night of 1988", 3078.4, 3079.45},
        {"a night in 2150", 62000.1, 62001.1},
        {"no time at all", 10000.5, 10000.5},
    };
    for (const auto& stretch : stretches) {
        const SampledSiderealModel sampled(stretch.from, stretch.to);
        double most = 0.0;
        for (int i = 0; i <= 1000; ++i) {
            const double t = stretch.from + (stretch.to - stretch.from) * i / 1000.0;
            double gap = std::fabs(sampled.greenwichSiderealHours(t) - precise.greenwichSiderealHours(t));
            most = std::max(most, std::min(gap, 24.0 - gap));
        }
        EXPECT_LT(most, 1e-10) << stretch.what;  // hours: 0.4 microseconds
        for (const double outside : {stretch.from - 1.0, stretch.to + 1.0})
            EXPECT_EQ(sampled.greenwichSiderealHours(outside), precise.greenwichSiderealHours(outside)) << stretch.what;
    }
    for (const double bad : {NAN, INFINITY}) {
        const SampledSiderealModel none(17168.9, bad);
        EXPECT_EQ(none.greenwichSiderealHours(17169.0), precise.greenwichSiderealHours(17169.0));
    }
    const SampledSiderealModel tooLong(17000.0, 18000.0);
    EXPECT_EQ(tooLong.greenwichSiderealHours(17500.0), precise.greenwichSiderealHours(17500.0));
}

// A date that does not exist is no night.
TEST(Tonight, NoSuchDate) {
    const ZoneFound berlin = findZone("Europe/Berlin");
    ASSERT_TRUE(berlin.ok);
    const TonightReport report = tonightReport({52.52, 13.405, 34.0}, berlin.zone, 2026, 2, 30, {}, nullptr);
    EXPECT_FALSE(report.ok);
    EXPECT_FALSE(report.reason.empty());
    EXPECT_EQ(tonightText(report, berlin.zone, ""), report.reason + "\n");
}

}  // namespace
