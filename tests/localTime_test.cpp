#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "observer/civilTime.h"
#include "observer/localTimeText.h"
#include "observer/observerInstant.h"
#include "observer/readObserverTime.h"
#include "observer/timeZone.h"
#include "observer/tzifFooter.h"

// Local time from the system's zone database: zones by name, the changes to
// and from daylight saving in Berlin, New York and Sydney, the half- and
// quarter-hour zones of Kolkata and Kathmandu, the years after the zone
// files' lists end, and the texts a list and a map show.
namespace {
constexpr long long hour = 3600;

Zone zone(const char* name) {
    const ZoneFound found = findZone(name);
    EXPECT_TRUE(found.ok) << name << ": " << found.reason;
    return found.zone;
}

long long ut(int year, int month, int day, int h, int m, int s = 0) {
    return secondsOfCivil({year, month, day, h, m, s});
}

TEST(CivilTime, SecondsAndDatesBothWays) {
    EXPECT_EQ(ut(1970, 1, 1, 0, 0), 0);
    EXPECT_EQ(ut(1969, 12, 31, 23, 59, 59), -1);
    EXPECT_EQ(ut(2027, 1, 3, 20, 0), 1799006400);
    for (const long long s : {-62135596800LL, -1LL, 0LL, 951782400LL, 1799006400LL, 253402300799LL}) {
        EXPECT_EQ(secondsOfCivil(civilOfSeconds(s)), s);
    }
    const CivilTime leap = civilOfSeconds(ut(2000, 2, 29, 23, 59, 59));
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    EXPECT_EQ(leap.second, 59);
    EXPECT_TRUE(isValidCivil({2024, 2, 29, 23, 59, 59}));
    EXPECT_FALSE(isValidCivil({2027, 2, 29, 12, 0, 0}));
    EXPECT_FALSE(isValidCivil({2027, 13, 1, 12, 0, 0}));
    EXPECT_FALSE(isValidCivil({2027, 1, 1, 24, 0, 0}));
    EXPECT_FALSE(isValidCivil({0, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(isValidCivil({10000, 1, 1, 0, 0, 0}));
    // Day counts run from 1980 January 0.0, UT.
    EXPECT_EQ(dayCountOfSeconds(ut(1980, 1, 1, 0, 0)), 1.0);
    EXPECT_EQ(*wholeSecondsOf(1.75), ut(1980, 1, 1, 18, 0));
    EXPECT_EQ(*wholeSecondsOf(1.0 + 0.4 / 86400), ut(1980, 1, 1, 0, 0));
    EXPECT_FALSE(wholeSecondsOf(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(wholeSecondsOf(1e300));
    EXPECT_FALSE(wholeSecondsOf(-1e7));
    EXPECT_EQ(isoDateText({2027, 3, 8, 0, 0, 0}), "2027-03-08");
    EXPECT_EQ(clockText({2027, 3, 8, 2, 5, 0}), "02:05");
    EXPECT_EQ(clockText({2027, 3, 8, 2, 5, 9}), "02:05:09");
}

TEST(TimeZone, FoundByNameOrWithSuggestions) {
    EXPECT_EQ(zone("Europe/Berlin").name, "Europe/Berlin");
    EXPECT_EQ(zone("europe/BERLIN").name, "Europe/Berlin");
    EXPECT_EQ(zone("UTC").name, "UTC");
    EXPECT_EQ(zone("Asia/Kathmandu").name, "Asia/Kathmandu");
    const struct {
        const char* name;
        const char* reason;
    } unknown[] = {
        {"Europe/Berln", "unknown time zone 'Europe/Berln'; did you mean Europe/Berlin?"},
        {"Mars/Olympus_Mons", "unknown time zone 'Mars/Olympus_Mons'"},
        {"../../../etc/passwd", "unknown time zone '../../../etc/passwd'"},
        {"", "unknown time zone ''"},
        {"Europe/\x1b[2J", "unknown time zone 'Europe/?[2J'"},
    };
    for (const auto& u : unknown) {
        const ZoneFound found = findZone(u.name);
        EXPECT_FALSE(found.ok) << u.name;
        EXPECT_EQ(found.reason, u.reason);
    }
}

// Local clock times and the UT instants they name, each way.
struct ZoneCase {
    const char* zone;
    CivilTime local;
    CivilTime universal;
    const char* abbreviation;
    int offsetSeconds;
};
const ZoneCase zoneCases[] = {
    {"Europe/Berlin", {2027, 1, 3, 21, 0, 0}, {2027, 1, 3, 20, 0, 0}, "CET", 3600},
    {"Europe/Berlin", {2027, 7, 1, 21, 0, 0}, {2027, 7, 1, 19, 0, 0}, "CEST", 7200},
    {"America/New_York", {2027, 1, 3, 21, 0, 0}, {2027, 1, 4, 2, 0, 0}, "EST", -18000},
    {"America/New_York", {2027, 7, 4, 21, 0, 0}, {2027, 7, 5, 1, 0, 0}, "EDT", -14400},
    {"Australia/Sydney", {2027, 1, 3, 21, 0, 0}, {2027, 1, 3, 10, 0, 0}, "AEDT", 39600},
    {"Australia/Sydney", {2027, 7, 3, 21, 0, 0}, {2027, 7, 3, 11, 0, 0}, "AEST", 36000},
    {"Asia/Kolkata", {2027, 1, 3, 21, 0, 0}, {2027, 1, 3, 15, 30, 0}, "IST", 19800},
    {"Asia/Kathmandu", {2027, 1, 3, 21, 0, 0}, {2027, 1, 3, 15, 15, 0}, "+0545", 20700},
    // After 2037, where the zone files' lists end and their rules go on.
    {"Europe/Berlin", {2050, 7, 1, 12, 0, 0}, {2050, 7, 1, 10, 0, 0}, "CEST", 7200},
    {"America/New_York", {2099, 7, 4, 12, 0, 0}, {2099, 7, 4, 16, 0, 0}, "EDT", -14400},
    {"Australia/Sydney", {2090, 1, 1, 12, 0, 0}, {2090, 1, 1, 1, 0, 0}, "AEDT", 39600},
    {"Asia/Kathmandu", {2100, 12, 31, 23, 59, 0}, {2100, 12, 31, 18, 14, 0}, "+0545", 20700},
    // Before 1986 Kathmandu kept +5:30; in 1900 Kolkata kept Madras time, +5:21:10.
    {"Asia/Kathmandu", {1980, 1, 1, 12, 0, 0}, {1980, 1, 1, 6, 30, 0}, "+0530", 19800},
    {"Asia/Kolkata", {1900, 1, 1, 12, 0, 0}, {1900, 1, 1, 6, 38, 50}, "MMT", 19270},
    {"UTC", {2027, 1, 3, 21, 0, 0}, {2027, 1, 3, 21, 0, 0}, "UTC", 0},
};

TEST(TimeZone, LocalTimesAndTheirInstants) {
    for (const ZoneCase& c : zoneCases) {
        const Zone z = zone(c.zone);
        const LocalInstant instant = utOfLocal(z, c.local);
        ASSERT_TRUE(instant.ok) << c.zone << ": " << instant.reason;
        EXPECT_FALSE(instant.repeated);
        EXPECT_EQ(instant.utSeconds, secondsOfCivil(c.universal)) << c.zone << " " << isoDateText(c.local);
        const ZoneTimeFound back = zoneTimeAt(z, instant.utSeconds);
        ASSERT_TRUE(back.ok) << back.reason;
        EXPECT_EQ(secondsOfCivil(back.time.civil), secondsOfCivil(c.local)) << c.zone;
        EXPECT_EQ(back.time.abbreviation, c.abbreviation) << c.zone << " " << isoDateText(c.local);
        EXPECT_EQ(back.time.offsetSeconds, c.offsetSeconds) << c.zone << " " << isoDateText(c.local);
    }
    // UT itself needs no database.
    const ZoneTimeFound universal = zoneTimeAt(Zone{}, ut(2027, 1, 3, 20, 0));
    EXPECT_EQ(universal.time.abbreviation, "UT");
    EXPECT_EQ(universal.time.offsetSeconds, 0);
    EXPECT_EQ(utOfLocal(Zone{}, {2027, 1, 3, 20, 0, 0}).utSeconds, ut(2027, 1, 3, 20, 0));
}

TEST(TimeZone, TheSkippedHourIsAnError) {
    const struct {
        const char* zone;
        CivilTime local;
        const char* reason;
    } cases[] = {
        {"Europe/Berlin", {2027, 3, 28, 2, 30, 0},
         "2027-03-28 02:30 does not exist in Europe/Berlin: clocks went from 02:00 CET to 03:00 CEST"},
        {"America/New_York", {2027, 3, 14, 2, 30, 0},
         "2027-03-14 02:30 does not exist in America/New_York: clocks went from 02:00 EST to 03:00 EDT"},
        {"Australia/Sydney", {2027, 10, 3, 2, 0, 0},
         "2027-10-03 02:00 does not exist in Australia/Sydney: clocks went from 02:00 AEST to 03:00 AEDT"},
        {"Europe/Berlin", {2050, 3, 27, 2, 59, 59},
         "2050-03-27 02:59:59 does not exist in Europe/Berlin: clocks went from 02:00 CET to 03:00 CEST"},
    };
    for (const auto& c : cases) {
        const LocalInstant instant = utOfLocal(zone(c.zone), c.local);
        EXPECT_FALSE(instant.ok);
        EXPECT_EQ(instant.reason, c.reason);
    }
    // The minutes either side exist.
    EXPECT_TRUE(utOfLocal(zone("Europe/Berlin"), {2027, 3, 28, 1, 59, 59}).ok);
    EXPECT_EQ(utOfLocal(zone("Europe/Berlin"), {2027, 3, 28, 3, 0, 0}).utSeconds, ut(2027, 3, 28, 1, 0));
}

TEST(TimeZone, TheRepeatedHourTakesTheFirst) {
    const struct {
        const char* zone;
        CivilTime local;
        long long universal;
        const char* note;
    } cases[] = {
        {"Europe/Berlin", {2027, 10, 31, 2, 30, 0}, ut(2027, 10, 31, 0, 30),
         "2027-10-31 02:30 occurs twice in Europe/Berlin (clocks went back from 03:00 CEST to 02:00 CET); "
         "the first, in CEST, is taken"},
        {"America/New_York", {2027, 11, 7, 1, 30, 0}, ut(2027, 11, 7, 5, 30),
         "2027-11-07 01:30 occurs twice in America/New_York (clocks went back from 02:00 EDT to 01:00 EST); "
         "the first, in EDT, is taken"},
        {"Australia/Sydney", {2027, 4, 4, 2, 30, 0}, ut(2027, 4, 3, 15, 30),
         "2027-04-04 02:30 occurs twice in Australia/Sydney (clocks went back from 03:00 AEDT to 02:00 AEST); "
         "the first, in AEDT, is taken"},
        {"America/New_York", {2070, 11, 2, 1, 0, 0}, ut(2070, 11, 2, 5, 0),
         "2070-11-02 01:00 occurs twice in America/New_York (clocks went back from 02:00 EDT to 01:00 EST); "
         "the first, in EDT, is taken"},
    };
    for (const auto& c : cases) {
        const LocalInstant instant = utOfLocal(zone(c.zone), c.local);
        ASSERT_TRUE(instant.ok) << instant.reason;
        EXPECT_TRUE(instant.repeated);
        EXPECT_EQ(instant.utSeconds, c.universal) << c.zone;
        EXPECT_EQ(instant.note, c.note);
    }
    // The hour after the first, on the zone's clock: the same reading again.
    const Zone berlin = zone("Europe/Berlin");
    const ZoneTimeFound second = zoneTimeAt(berlin, ut(2027, 10, 31, 1, 30));
    EXPECT_EQ(clockText(second.time.civil), "02:30");
    EXPECT_EQ(second.time.abbreviation, "CET");
}

TEST(TimeZone, LocalDatesAndNightsAcrossTheChanges) {
    const struct {
        const char* zone;
        int year, month, day;
        long long from, to;
    } dates[] = {
        {"Europe/Berlin", 2027, 1, 3, ut(2027, 1, 2, 23, 0), ut(2027, 1, 3, 23, 0)},
        {"Europe/Berlin", 2027, 3, 28, ut(2027, 3, 27, 23, 0), ut(2027, 3, 28, 22, 0)},   // 23 hours
        {"Europe/Berlin", 2027, 10, 31, ut(2027, 10, 30, 22, 0), ut(2027, 10, 31, 23, 0)},  // 25 hours
        {"Australia/Sydney", 2027, 10, 3, ut(2027, 10, 2, 14, 0), ut(2027, 10, 3, 13, 0)},
        // Chile moves its clocks at midnight: the date begins at the change.
        {"America/Santiago", 2027, 9, 5, ut(2027, 9, 5, 4, 0), ut(2027, 9, 6, 3, 0)},
        {"Asia/Kathmandu", 2027, 1, 3, ut(2027, 1, 2, 18, 15), ut(2027, 1, 3, 18, 15)},
    };
    for (const auto& d : dates) {
        const LocalSpan span = localDate(zone(d.zone), d.year, d.month, d.day);
        ASSERT_TRUE(span.ok) << span.reason;
        EXPECT_EQ(span.fromSeconds, d.from) << d.zone << " " << d.month << "/" << d.day;
        EXPECT_EQ(span.toSeconds, d.to) << d.zone << " " << d.month << "/" << d.day;
    }
    const LocalSpan night = localNight(zone("Europe/Berlin"), 2027, 3, 27);
    EXPECT_EQ(night.fromSeconds, ut(2027, 3, 27, 11, 0));
    EXPECT_EQ(night.toSeconds, ut(2027, 3, 28, 10, 0));
    EXPECT_FALSE(localDate(zone("Europe/Berlin"), 2027, 2, 30).ok);
    EXPECT_FALSE(localDate(zone("Europe/Berlin"), 9999, 12, 31).ok);
    EXPECT_TRUE(localDate(Zone{}, 2027, 1, 3).ok);
    EXPECT_FALSE(zoneTimeAt(zone("Europe/Berlin"), -70000000000LL).ok);
}

TEST(LocalTimeText, IsoWithItsOffsetToTheMinute) {
    EXPECT_EQ(isoLocalText(ut(2027, 1, 3, 15, 5, 29), 3600), "2027-01-03T16:05+01:00");
    EXPECT_EQ(isoLocalText(ut(2027, 1, 3, 15, 5, 30), 3600), "2027-01-03T16:06+01:00");
    EXPECT_EQ(isoLocalText(ut(2027, 1, 3, 23, 59, 45), 0), "2027-01-04T00:00+00:00");
    EXPECT_EQ(isoLocalText(ut(2027, 1, 4, 2, 0), -18000), "2027-01-03T21:00-05:00");
    EXPECT_EQ(isoLocalText(ut(2027, 1, 3, 15, 15), 20700), "2027-01-03T21:00+05:45");
    EXPECT_EQ(isoLocalText(ut(2027, 1, 3, 15, 30), 19800), "2027-01-03T21:00+05:30");
    // An offset of minutes and seconds (Helsinki's 1:39:49 in 1900) to the
    // minute, the time with it, so the text names the instant.
    EXPECT_EQ(isoLocalText(ut(1900, 6, 1, 10, 0), 5989), "1900-06-01T11:40+01:40");
    EXPECT_EQ(isoLocalText(ut(1900, 6, 1, 10, 0), -(5 * 3600 + 14 * 60 + 20)), "1900-06-01T04:46-05:14");
    EXPECT_EQ(isoLocalText(std::numeric_limits<long long>::max(), 0), "");
    EXPECT_EQ(isoLocalText(0, std::numeric_limits<int>::min()), "");
}

TEST(LocalTimeText, TheMapsLine) {
    const long long instant = ut(2027, 1, 3, 20, 0);
    const struct {
        const char* place;
        const char* zone;
        const char* line;
    } cases[] = {
        {"Berlin", "Europe/Berlin", "Berlin, 1/3/2027 21:00 CET (20:00 UT)"},
        {"New York", "America/New_York", "New York, 1/3/2027 15:00 EST (20:00 UT)"},
        {"Sydney", "Australia/Sydney", "Sydney, 1/4/2027 07:00 AEDT (1/3/2027 20:00 UT)"},
        {"Kolkata", "Asia/Kolkata", "Kolkata, 1/4/2027 01:30 IST (1/3/2027 20:00 UT)"},
        {"Kathmandu", "Asia/Kathmandu", "Kathmandu, 1/4/2027 01:45 +0545 (1/3/2027 20:00 UT)"},
        {"", "Europe/Berlin", "1/3/2027 21:00 CET (20:00 UT)"},
    };
    for (const auto& c : cases) {
        const ZoneTimeFound local = zoneTimeAt(zone(c.zone), instant);
        ASSERT_TRUE(local.ok);
        EXPECT_EQ(placeLineText(c.place, local.time, instant), c.line);
    }
    const ZoneTimeFound withSeconds = zoneTimeAt(zone("Europe/Berlin"), instant + 30);
    EXPECT_EQ(placeLineText("Berlin", withSeconds.time, instant + 30), "Berlin, 1/3/2027 21:00:30 CET (20:00:30 UT)");
}

TEST(ObserverTime, NowLocalOrUniversal) {
    const struct {
        const char* text;
        bool ok;
        TimeKind kind;
        int seconds;
        const char* reason;
    } cases[] = {
        {"now", true, TimeKind::now, 0, ""},
        {" NOW ", true, TimeKind::now, 0, ""},
        {"21:00", true, TimeKind::local, 75600, ""},
        {"21:00:30", true, TimeKind::local, 75630, ""},
        {"21:00Z", true, TimeKind::universal, 75600, ""},
        {"21:00z", true, TimeKind::universal, 75600, ""},
        {"21:00 UT", true, TimeKind::universal, 75600, ""},
        {"21:00UT", true, TimeKind::universal, 75600, ""},
        {"00:00 utc", true, TimeKind::universal, 0, ""},
        {"25:00", false, TimeKind::local, 0, "hours must be below 24"},
        {"21:00 CET", false, TimeKind::local, 0, "expected HH:MM"},
        {"Z", false, TimeKind::universal, 0, "expected HH:MM"},
        {"nowZ", false, TimeKind::universal, 0, "expected HH:MM"},
        {"", false, TimeKind::local, 0, "expected HH:MM"},
    };
    for (const auto& c : cases) {
        const ObserverTime t = readObserverTime(c.text);
        EXPECT_EQ(t.ok, c.ok) << c.text;
        if (t.ok) {
            EXPECT_EQ(t.kind, c.kind) << c.text;
        }
        EXPECT_EQ(t.secondsOfDay, c.seconds) << c.text;
        EXPECT_EQ(t.reason, c.reason) << c.text;
    }
}

TEST(ObserverTime, TheInstantOfADateAndTime) {
    const Zone berlin = zone("Europe/Berlin");
    const long long now = ut(2031, 5, 6, 7, 8, 9);
    ObserverInstant i = observerInstant(berlin, 2027, 1, 3, readObserverTime("21:00"), now);
    ASSERT_TRUE(i.ok);
    EXPECT_EQ(i.utSeconds, ut(2027, 1, 3, 20, 0));
    i = observerInstant(berlin, 2027, 1, 3, readObserverTime("21:00Z"), now);
    EXPECT_EQ(i.utSeconds, ut(2027, 1, 3, 21, 0));
    i = observerInstant(berlin, 2027, 1, 3, readObserverTime("now"), now);
    EXPECT_EQ(i.utSeconds, now);
    i = observerInstant(berlin, 2027, 3, 28, readObserverTime("02:30"), now);
    EXPECT_FALSE(i.ok);
    EXPECT_EQ(i.reason, "2027-03-28 02:30 does not exist in Europe/Berlin: clocks went from 02:00 CET to 03:00 CEST");
    i = observerInstant(berlin, 2027, 3, 28, readObserverTime("02:30Z"), now);  // UT skips nothing
    EXPECT_TRUE(i.ok);
    i = observerInstant(berlin, 2027, 10, 31, readObserverTime("02:30"), now);
    EXPECT_TRUE(i.ok);
    EXPECT_EQ(i.utSeconds, ut(2027, 10, 31, 0, 30));
    EXPECT_NE(i.note.find("occurs twice"), std::string::npos);
    i = observerInstant(berlin, 2027, 1, 3, readObserverTime("21:60"), now);
    EXPECT_FALSE(i.ok);
    EXPECT_EQ(i.reason, "minutes must be below 60");
    i = observerInstant(berlin, 2027, 2, 30, readObserverTime("21:00"), now);
    EXPECT_FALSE(i.ok);
}

TEST(TzifFooter, TheLastLineOfAVersionTwoFile) {
    using namespace std::string_literals;
    EXPECT_EQ(tzifFooter("TZif2\0\0\x01\x02\nCET-1CEST,M3.5.0,M10.5.0/3\n"s), "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(tzifFooter("TZif3\x05\n<+0545>-5:45\n"s), "<+0545>-5:45");
    EXPECT_EQ(tzifFooter("TZif4\n\n"s), "");
    EXPECT_EQ(tzifFooter("TZif\0\nCET-1\n"s), "");  // version 1 has no footer
    EXPECT_EQ(tzifFooter("TZiX2\nCET-1\n"s), "");
    EXPECT_EQ(tzifFooter("TZif2\nCET-1"s), "");
    EXPECT_EQ(tzifFooter("TZif2\nCET\x01-1\n"s), "");
    EXPECT_EQ(tzifFooter("TZif2CET-1\n"s), "");
    EXPECT_EQ(tzifFooter(""), "");
}
}  // namespace
