#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "observer/ObserverModel.h"
#include "observer/nightEvents.h"
#include "observer/preciseObserverModel.h"
#include "observer/riseSet.h"
#include "observer/standing.h"
#include "observer/timeZone.h"
#include "precise/PreciseModel.h"
#include "precise/deltaT.h"
#include "tests/observerPaths.h"
#include "tests/skyDistance.h"

// The observer against PyEphem: altitudes and azimuths, rising, transit and
// setting, and the night's events at five places from 1900 to 2100, written
// by tools/observer-reference.py into tests/data/observer-reference.csv.
namespace {
using observerPaths::Body;

constexpr double minutesPerDay = 1440.0;
constexpr double arcminutesPerDegree = 60.0;
// Where the precise model's figures are held to the minute: 60 S to 60 N.
constexpr double widestLatitudeHeld = 60.0;

struct Row {
    std::string kind, place, when, name, a, b, c, d;
};

struct Place {
    Observer observer;
    std::string zone;
};

struct Star {
    double raHours, decDegrees;
};

struct Reference {
    std::vector<Row> rows;
    std::map<std::string, Place> places;
    std::map<std::string, Star> stars;
    // (place, date) to the local date's and night's spans, as day counts.
    std::map<std::string, std::pair<double, double>> dates, nights;
};

std::string field(std::stringstream& in) {
    std::string text;
    std::getline(in, text, ',');
    return text;
}

double dayCountOfJd(const std::string& jd) { return std::stod(jd) - dayCountEpoch; }

const Reference& reference() {
    static const Reference table = [] {
        Reference r;
        std::ifstream in(NOCTA_TEST_DATA "/observer-reference.csv");
        std::string line;
        std::getline(in, line);
        if (line != "kind,place,when,name,a,b,c,d") return r;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            std::stringstream fields(line);
            Row row{field(fields), field(fields), field(fields), field(fields),
                    field(fields), field(fields), field(fields), field(fields)};
            if (row.kind == "place") {
                r.places[row.place] = {{std::stod(row.a), std::stod(row.b), std::stod(row.c)}, row.d};
            } else if (row.kind == "star") {
                r.stars[row.place] = {std::stod(row.a), std::stod(row.b)};
            } else if (row.kind == "span") {
                auto& spans = row.name == "date" ? r.dates : r.nights;
                spans[row.place + " " + row.when] = {dayCountOfJd(row.a), dayCountOfJd(row.b)};
            }
            r.rows.push_back(std::move(row));
        }
        return r;
    }();
    return table;
}

struct Model {
    const char* name;
    const ObserverModel& model;
    SkyPosition (*position)(Body, double, double, double);
    // Altitude and direction: arcminutes beyond the error of the model's own
    // geocentric places (measured against the precise ones at each instant),
    // or 0 to hold them to observerArcminutes alone.
    bool beyondPlaces;
    double observerArcminutes;
    double moonArcminutes;  // the Moon's, whose distance the 1980 model takes as its mean
    // Minutes for the Sun, the Moon, Venus and the stars from 60 S to 60 N,
    // and at the polar places.
    double minutes[4];
    double polarMinutes[4];
    // Whether a rising or setting at a polar place where the reference has
    // none (or none where it has one) fails: the model's places decide a
    // grazing Moon.
    bool polarPresenceHeld;
};

const Model models[] = {
    {"precise", preciseObserverModel(), observerPaths::positionPrecise, false, 1.0, 1.0,
     {1.0, 1.0, 1.0, 1.0}, {1.0, 1.0, 1.0, 1.0}, true},
    // Measured from this table: at most 0.33, 1.95, 9.4 and 6.8 minutes, and
    // 0.7, 26.7, 29 and 6.4 at the polar places.
    {"1980", observerModel1980(), observerPaths::position1980, true, 1.0, 4.0,
     {0.5, 3.0, 12.0, 8.0}, {1.0, 30.0, 35.0, 8.0}, false},
};

int bodyIndex(Body body) { return body == Body::sun ? 0 : body == Body::moon ? 1 : body == Body::venus ? 2 : 3; }

// The largest difference seen, and where.
struct Worst {
    double value = 0.0;
    std::string where;
    int count = 0;
    void see(double v, const std::string& at) {
        ++count;
        if (v > value) {
            value = v;
            where = at;
        }
    }
};

void report(const char* model, const std::map<std::string, Worst>& worst) {
    for (const auto& [what, w] : worst) {
        std::printf("%-8s %-28s worst %8.3f over %4d (%s)\n", model, what.c_str(), w.value, w.count, w.where.c_str());
        ::testing::Test::RecordProperty(std::string(model) + " " + what, std::to_string(w.value));
    }
}

TEST(ObserverReference, TheTableIsThere) {
    const Reference& r = reference();
    EXPECT_EQ(r.places.size(), 5u);
    EXPECT_EQ(r.stars.size(), 3u);
    EXPECT_GE(r.rows.size(), 2000u) << "missing or short: " NOCTA_TEST_DATA "/observer-reference.csv";
}

// The spans of local dates and nights, against Python's zoneinfo on the same
// zone files: exact to the second, DST changes and the years after 2037 too.
TEST(ObserverReference, LocalDatesAndNightsAsZoneinfoHasThem) {
    const Reference& r = reference();
    std::map<std::string, Zone> zones;
    int checked = 0;
    for (const Row& row : r.rows) {
        if (row.kind != "span") continue;
        if (!zones.count(row.place)) {
            const ZoneFound found = findZone(r.places.at(row.place).zone);
            ASSERT_TRUE(found.ok) << found.reason;
            zones[row.place] = found.zone;
        }
        const int year = std::stoi(row.when.substr(0, 4));
        const int month = std::stoi(row.when.substr(5, 2));
        const int day = std::stoi(row.when.substr(8, 2));
        const LocalSpan span = row.name == "date" ? localDate(zones[row.place], year, month, day)
                                                  : localNight(zones[row.place], year, month, day);
        ASSERT_TRUE(span.ok) << span.reason;
        EXPECT_NEAR(dayCountOfSeconds(span.fromSeconds), dayCountOfJd(row.a), 1.0 / 86400)
            << row.place << " " << row.when << " " << row.name;
        EXPECT_NEAR(dayCountOfSeconds(span.toSeconds), dayCountOfJd(row.b), 1.0 / 86400)
            << row.place << " " << row.when << " " << row.name;
        ++checked;
    }
    EXPECT_GE(checked, 200);
}

TEST(ObserverReference, AltitudeAndAzimuth) {
    const Reference& r = reference();
    for (const Model& m : models) {
        std::map<std::string, Worst> worst;
        for (const Row& row : r.rows) {
            if (row.kind != "position") continue;
            const Observer& observer = r.places.at(row.place).observer;
            const double t = dayCountOfJd(row.when);
            const Body body = observerPaths::bodyNamed(row.name);
            const Star star = body == Body::star ? r.stars.at(row.name) : Star{0, 0};
            const Standing s = standingOf(m.model, observer, m.position(body, t, star.raHours, star.decDegrees), t);
            const double trueAltitude = std::stod(row.a), apparent = std::stod(row.b), azimuth = std::stod(row.c);
            const std::string at = row.name + " at " + row.place + " JD " + row.when;
            double bound = body == Body::moon ? m.moonArcminutes : m.observerArcminutes;
            // Where PyEphem's TT - UT is not the precise model's, its bodies
            // stand where the precise model's stood or will stand that much
            // earlier or later: by 2100 the two are 110 s apart, a minute of
            // arc of the Moon's path.
            const SkyPosition now = observerPaths::positionPrecise(body, t, star.raHours, star.decDegrees);
            const SkyPosition later =
                observerPaths::positionPrecise(body, t + 1.0 / minutesPerDay, star.raHours, star.decDegrees);
            const double arcminutesPerSecond =
                degreesApart(now.raHours, now.decDegrees, later.raHours, later.decDegrees) * arcminutesPerDegree / 60.0;
            const double deltaTApart = std::fabs(deltaTSeconds(dayCountEpoch, t) - std::stod(row.d));
            bound += deltaTApart * arcminutesPerSecond;
            if (m.beyondPlaces) {
                const SkyPosition own = m.position(body, t, star.raHours, star.decDegrees);
                const SkyPosition precise = observerPaths::positionPrecise(body, t, star.raHours, star.decDegrees);
                bound += degreesApart(own.raHours, own.decDegrees, precise.raHours, precise.decDegrees) *
                         arcminutesPerDegree;
            }
            // The direction as a whole, azimuth and altitude on their sphere.
            const double apart =
                degreesApart(s.azimuthDegrees / 15.0, s.trueAltitudeDegrees, azimuth / 15.0, trueAltitude) *
                arcminutesPerDegree;
            const double altitudeOff = std::fabs(s.trueAltitudeDegrees - trueAltitude) * arcminutesPerDegree;
            worst[row.name + " direction"].see(apart, at);
            EXPECT_LE(apart, bound) << m.name << ": " << at;
            EXPECT_LE(altitudeOff, bound) << m.name << ": " << at;
            // The refraction as the two formulas for it agree: within 0.4'
            // from a degree below the horizon up.
            if (trueAltitude >= -1.0) {
                const double refracted = std::fabs(s.altitudeDegrees - apparent) * arcminutesPerDegree;
                worst[row.name + " apparent altitude"].see(refracted, at);
                EXPECT_NEAR(m.model.refraction(trueAltitude, {}), apparent - trueAltitude, 0.4 / arcminutesPerDegree)
                    << m.name << ": " << at;
            }
        }
        report(m.name, worst);
    }
}

// Minutes between two instants given as day counts.
double minutesApart(double a, double b) { return std::fabs(a - b) * minutesPerDay; }

TEST(ObserverReference, RiseTransitAndSet) {
    const Reference& r = reference();
    for (const Model& m : models) {
        std::map<std::string, Worst> worst;
        for (const Row& row : r.rows) {
            if (row.kind != "day") continue;
            const Observer& observer = r.places.at(row.place).observer;
            const auto [from, to] = r.dates.at(row.place + " " + row.when);
            const Body body = observerPaths::bodyNamed(row.name);
            const Star star = body == Body::star ? r.stars.at(row.name) : Star{0, 0};
            auto path = [&](double t) { return m.position(body, t, star.raHours, star.decDegrees); };
            const BodyKind kind = body == Body::sun    ? BodyKind::sun
                                  : body == Body::moon ? BodyKind::moon
                                                       : BodyKind::starOrPlanet;
            const RiseTransitSet found = riseTransitSet(m.model, observer, path, kind, from, to);
            const bool held = std::fabs(observer.latitudeDegrees) <= widestLatitudeHeld;
            const double bound = (held ? m.minutes : m.polarMinutes)[bodyIndex(body)];
            const std::string at = row.name + " at " + row.place + " on " + row.when;
            const bool presenceHeld = held || m.polarPresenceHeld;
            const auto nearEnd = [&](double t) { return minutesApart(t, from) <= bound || minutesApart(t, to) <= bound; };
            const struct {
                const char* what;
                const std::string& expected;
                const std::optional<double>& got;
            } events[] = {{"rise", row.a, found.rise}, {"transit", row.b, found.transit}, {"set", row.c, found.set}};
            for (const auto& e : events) {
                if (e.expected.empty() || !e.got) {
                    // Only an event within the bound of either end of the day
                    // may fall on the other side of it.
                    const double t = e.got ? *e.got : e.expected.empty() ? from : dayCountOfJd(e.expected);
                    EXPECT_TRUE(e.expected.empty() == !e.got || nearEnd(t) || !presenceHeld)
                        << m.name << ": " << e.what << " of " << at << (e.got ? " found" : " not found");
                    continue;
                }
                const double expected = dayCountOfJd(e.expected);
                const double off = minutesApart(*e.got, expected);
                // Both near the ends, one at each: the same event seen on
                // either side of a day's end, and another in the day.
                if (off > bound && nearEnd(*e.got) && nearEnd(expected)) continue;
                worst[row.name + " " + e.what + (held ? "" : " polar")].see(off, at);
                EXPECT_LE(off, bound) << m.name << ": " << e.what << " of " << at;
            }
            if (presenceHeld) {
                EXPECT_EQ(riseSetNoteName(found.note), row.d) << m.name << ": " << at;
            }
        }
        report(m.name, worst);
    }
}

TEST(ObserverReference, TheNightsEvents) {
    const Reference& r = reference();
    for (const Model& m : models) {
        std::map<std::string, Worst> worst;
        std::map<std::string, std::vector<const Row*>> expected;
        for (const Row& row : r.rows) {
            if (row.kind == "event") expected[row.place + " " + row.when].push_back(&row);
        }
        for (const Row& row : r.rows) {
            if (row.kind != "span" || row.name != "night") continue;
            const std::string key = row.place + " " + row.when;
            const std::vector<const Row*>& events = expected[key];
            if (events.empty()) continue;  // left out of the table
            const Observer& observer = r.places.at(row.place).observer;
            const auto [from, to] = r.nights.at(key);
            auto sun = [&](double t) { return m.position(Body::sun, t, 0, 0); };
            auto moon = [&](double t) { return m.position(Body::moon, t, 0, 0); };
            const NightEvents night = nightEvents(m.model, observer, sun, moon, from, to);
            const bool held = std::fabs(observer.latitudeDegrees) <= widestLatitudeHeld;
            const double* bounds = held ? m.minutes : m.polarMinutes;
            const auto boundOf = [&](const std::string& name) { return bounds[name.rfind("moon", 0) == 0 ? 1 : 0]; };
            const bool presenceHeld = held || m.polarPresenceHeld;
            // Matched by name: the order of two events a minute apart may differ.
            std::vector<bool> used(static_cast<std::size_t>(night.count), false);
            for (const Row* e : events) {
                const double t = dayCountOfJd(e->a);
                int match = -1;
                for (int i = 0; i < night.count; ++i) {
                    const NightEvent& n = night.events[static_cast<std::size_t>(i)];
                    if (!used[static_cast<std::size_t>(i)] && e->name == nightEventName(n.kind) &&
                        (match < 0 ||
                         minutesApart(n.dayCount, t) <
                             minutesApart(night.events[static_cast<std::size_t>(match)].dayCount, t))) {
                        match = i;
                    }
                }
                const std::string at = e->name + " at " + row.place + " the night of " + row.when;
                const double bound = boundOf(e->name);
                const bool nearEnd = minutesApart(t, from) <= bound || minutesApart(t, to) <= bound;
                EXPECT_TRUE(match >= 0 || nearEnd || !presenceHeld) << m.name << ": no " << at;
                if (match < 0) continue;
                used[static_cast<std::size_t>(match)] = true;
                const double off = minutesApart(night.events[static_cast<std::size_t>(match)].dayCount, t);
                worst[e->name + (held ? "" : " polar")].see(off, at);
                EXPECT_LE(off, bound) << m.name << ": " << at;
            }
            for (int i = 0; i < night.count; ++i) {
                const NightEvent& n = night.events[static_cast<std::size_t>(i)];
                const double bound = boundOf(nightEventName(n.kind));
                const bool nearEnd = minutesApart(n.dayCount, from) <= bound || minutesApart(n.dayCount, to) <= bound;
                EXPECT_TRUE(used[static_cast<std::size_t>(i)] || nearEnd || !presenceHeld)
                    << m.name << ": " << nightEventName(n.kind) << " at " << row.place << " the night of "
                    << row.when << " is not in the table";
                if (i > 0) {
                    EXPECT_LE(night.events[static_cast<std::size_t>(i - 1)].dayCount, n.dayCount);
                }
            }
        }
        report(m.name, worst);
    }
}
}  // namespace
