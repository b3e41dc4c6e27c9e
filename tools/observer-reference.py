#!/usr/bin/python3
"""Writes the sky of a handful of places from PyEphem, to check NOCTA's observer.

For places on the equator, at 52 N (Berlin), 35 S (Canberra), 65 N (Oulu, where
the Sun never stays up or down all day but twilight lasts all night in summer)
and 70 N (Tromso, with polar day and polar night), on random dates from 1900 to
2100 (a fixed seed, so the table is reproducible) and on the solstices and the
changes to and from daylight saving, the table holds:

  place     the place: latitude, longitude (degrees, east positive), elevation
            (metres) and time zone
  star      a star's place for J2000 (hours, degrees), taken without proper
            motion, as the precise model takes the catalogue's stars
  span      the local date from midnight to midnight, and its night from noon
            to the next noon, as Julian Days (UT), from Python's zoneinfo
  position  at a random instant: the geometric altitude, the altitude with
            the refraction of 1010 hPa and 10 C, and the azimuth (degrees,
            from north through east) of the Sun, the Moon, Venus and the stars,
            and PyEphem's TT - UT (seconds): in the years ahead no two models
            of it agree, and the Moon moves half an arcsecond a second
  day       rise, transit and set within the local date (Julian Days, UT;
            empty when there is none), with "circumpolar" or "never rises"
            when the body neither rises nor sets that day
  event     the night's events: sunset, civil, nautical and astronomical dusk
            and dawn, sunrise, moonrise and moonset

Rising and setting are PyEphem's, with no refraction of its own (pressure 0)
and the usual altitudes as its horizon: the Sun's centre at -50', the Moon's
upper limb at -34' (its parallax in PyEphem's topocentric altitude), stars and
Venus at -34'. Each day is checked against PyEphem's altitude sampled every
five minutes; a day where the two disagree (PyEphem's search can take a body
for circumpolar from its declination at the start of a day on which it still
rises) is left out, and said so on standard error.

Usage: tools/observer-reference.py [OUTPUT.csv]      (default: standard output)

The table in tests/data comes from:
       tools/observer-reference.py tests/data/observer-reference.csv

Needs Debian's python3-ephem; run it with the system Python that has it.
"""

import datetime
import math
import random
import sys
import zoneinfo

import ephem

PLACES = [
    # name, latitude, longitude, elevation, zone
    ("Equator", 0.0, -78.5, 0.0, "America/Guayaquil"),
    ("Berlin", 52.52, 13.405, 34.0, "Europe/Berlin"),
    ("Canberra", -35.28, 149.13, 578.0, "Australia/Sydney"),
    ("Oulu", 65.01, 25.47, 15.0, "Europe/Helsinki"),
    ("Tromso", 69.65, 18.96, 10.0, "Europe/Oslo"),
]

# J2000 places from the Hipparcos catalogue: Sirius, Capella (circumpolar from
# 44 N), Canopus (never rises north of 37 N).
STARS = [
    ("Sirius", "6:45:08.917", "-16:42:58.02"),
    ("Capella", "5:16:41.359", "45:59:52.77"),
    ("Canopus", "6:23:57.110", "-52:41:44.38"),
]

# Dates every place gets: solstices, equinoxes and the changes of daylight
# saving in Berlin and Sydney, then random ones.
FIXED_DATES = [
    (2027, 3, 28), (2027, 10, 31), (2027, 4, 4), (2027, 10, 3),
    (1950, 6, 21), (1950, 12, 21), (2027, 6, 21), (2027, 12, 21), (2090, 6, 21), (2090, 12, 21),
    (2000, 3, 20), (2061, 9, 22),
]
RANDOM_DATES = 10
RANDOM_INSTANTS = 12
FIRST_YEAR, LAST_YEAR = 1900, 2100
SEED = 26

DUBLIN_JD = 2415020.0  # Julian Day of PyEphem's day 0
MINUTE = 1.0 / 1440.0
SAMPLE_STEP = 5 * MINUTE
STANDARD_HORIZON = "-0:34"
SUN_HORIZON = "-0:50"
TWILIGHT = [("civil", "-6"), ("nautical", "-12"), ("astronomical", "-18")]

UTC = datetime.timezone.utc
UNIX_EPOCH = datetime.datetime(1970, 1, 1, tzinfo=UTC)
UNIX_EPOCH_JD = 2440587.5


def julian_day(moment):
    """The Julian Day (UT) of an aware datetime."""
    return UNIX_EPOCH_JD + (moment - UNIX_EPOCH).total_seconds() / 86400.0


def ephem_date(jd):
    return ephem.Date(jd - DUBLIN_JD)


def jd_of(date):
    return float(date) + DUBLIN_JD


def first_instant(zone, year, month, day, hour):
    """The first UT instant at which the zone's clock reads that time or later."""
    tz = zoneinfo.ZoneInfo(zone)
    wall = datetime.datetime(year, month, day, hour, tzinfo=tz)  # fold 0: the first of two
    moment = wall.astimezone(UTC)
    if moment.astimezone(tz).replace(tzinfo=None) == wall.replace(tzinfo=None):
        return moment
    # A time the clocks skip: the change itself, by halving to the second.
    low, high = moment - datetime.timedelta(hours=3), moment
    while high - low > datetime.timedelta(seconds=1):
        middle = low + (high - low) / 2
        if middle.astimezone(tz).replace(tzinfo=None) >= wall.replace(tzinfo=None):
            high = middle
        else:
            low = middle
    return high


def span(zone, year, month, day, hour):
    start = first_instant(zone, year, month, day, hour)
    following = datetime.date(year, month, day) + datetime.timedelta(days=1)
    end = first_instant(zone, following.year, following.month, following.day, hour)
    return julian_day(start), julian_day(end)


def observer(place):
    _, lat, lon, elevation, _ = place
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(lon)
    o.elevation = elevation
    o.pressure = 0.0
    o.temp = 10.0
    return o


def make_bodies():
    bodies = [("Sun", ephem.Sun()), ("Moon", ephem.Moon()), ("Venus", ephem.Venus())]
    for name, ra, dec in STARS:
        star = ephem.FixedBody()
        star._ra = ephem.hours(ra)
        star._dec = ephem.degrees(dec)
        star._epoch = ephem.J2000
        star.name = name
        bodies.append((name, star))
    return bodies


def horizon_of(name):
    """PyEphem's horizon and use_center for a body's rising and setting."""
    if name == "Sun":
        return SUN_HORIZON, True
    if name == "Moon":
        return STANDARD_HORIZON, False
    return STANDARD_HORIZON, True


def height(o, body, jd, horizon, use_center):
    """Degrees above the rising altitude, from PyEphem's own altitude."""
    o.date = ephem_date(jd)
    body.compute(o)
    limb = 0.0 if use_center else float(body.radius)
    return math.degrees(float(body.alt) + limb - float(ephem.degrees(horizon)))


def sampled_crossings(o, body, start, end, horizon, use_center):
    """(rising?, jd) of each sign change between samples five minutes apart."""
    found = []
    t = start
    previous = height(o, body, t, horizon, use_center)
    above_all, below_all = previous >= 0.0, previous < 0.0
    while t < end:
        u = min(t + SAMPLE_STEP, end)
        value = height(o, body, u, horizon, use_center)
        above_all = above_all and value >= 0.0
        below_all = below_all and value < 0.0
        if (previous < 0.0) != (value < 0.0):
            found.append((previous < 0.0, (t + u) / 2.0))
        t, previous = u, value
    return found, above_all, below_all


def next_event(o, body, start, end, horizon, use_center, rising):
    """PyEphem's next rising (or setting) after start, if before end."""
    o.date = ephem_date(start)
    o.horizon = horizon
    try:
        if rising:
            when = o.next_rising(body, start=ephem_date(start), use_center=use_center)
        else:
            when = o.next_setting(body, start=ephem_date(start), use_center=use_center)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    jd = jd_of(when)
    return jd if jd < end else None


def agrees(events, sampled):
    """Whether PyEphem's first rising and setting are the sampled ones."""
    for rising in (True, False):
        first = next((jd for r, jd in sampled if r == rising), None)
        mine = events[rising]
        if (first is None) != (mine is None):
            return False
        if first is not None and abs(first - mine) > SAMPLE_STEP:
            return False
    return True


def level_events(o, body, start, end, horizon, use_center):
    """(rising?, jd) of PyEphem's rising and setting between start and end;
    None unless each happens at most once and where the samples say."""
    sampled, _, _ = sampled_crossings(o, body, start, end, horizon, use_center)
    found = []
    for rising in (True, False):
        times = [jd for r, jd in sampled if r == rising]
        jd = next_event(o, body, start, end, horizon, use_center, rising)
        if len(times) > 1 or (jd is None) != (not times):
            return None
        if jd is not None:
            if abs(jd - times[0]) > SAMPLE_STEP:
                return None
            found.append((rising, jd))
    return found


def fmt(jd):
    return "" if jd is None else f"{jd:.6f}"


def write_table(out):
    rng = random.Random(SEED)
    bodies = make_bodies()
    out.write("kind,place,when,name,a,b,c,d\n")
    for name, lat, lon, elevation, zone in PLACES:
        out.write(f"place,{name},,,{lat},{lon},{elevation},{zone}\n")
    for name, ra, dec in STARS:
        out.write(f"star,{name},,,{math.degrees(ephem.hours(ra)) / 15.0:.9f},{math.degrees(ephem.degrees(dec)):.9f},,\n")

    first_jd = julian_day(datetime.datetime(FIRST_YEAR, 1, 1, tzinfo=UTC))
    last_jd = julian_day(datetime.datetime(LAST_YEAR + 1, 1, 1, tzinfo=UTC))
    for place in PLACES:
        name, _, _, _, zone = place
        o = observer(place)

        for _ in range(RANDOM_INSTANTS):
            jd = round(rng.uniform(first_jd, last_jd), 6)
            for body_name, body in bodies:
                o.date = ephem_date(jd)
                o.pressure = 0.0
                body.compute(o)
                true_alt = math.degrees(float(body.alt))
                azimuth = math.degrees(float(body.az))
                o.pressure = 1010.0
                body.compute(o)
                apparent_alt = math.degrees(float(body.alt))
                o.pressure = 0.0
                delta_t = ephem.delta_t(ephem_date(jd))
                out.write(f"position,{name},{jd:.6f},{body_name},{true_alt:.7f},{apparent_alt:.7f},{azimuth:.7f},"
                          f"{delta_t:.3f}\n")

        dates = list(FIXED_DATES)
        for _ in range(RANDOM_DATES):
            day = datetime.date(FIRST_YEAR, 1, 1) + datetime.timedelta(
                days=rng.randrange((datetime.date(LAST_YEAR, 12, 31) - datetime.date(FIRST_YEAR, 1, 1)).days))
            dates.append((day.year, day.month, day.day))

        for year, month, day in dates:
            when = f"{year:04d}-{month:02d}-{day:02d}"
            start, end = span(zone, year, month, day, 0)
            noon, next_noon = span(zone, year, month, day, 12)
            out.write(f"span,{name},{when},date,{start:.6f},{end:.6f},,\n")
            out.write(f"span,{name},{when},night,{noon:.6f},{next_noon:.6f},,\n")

            for body_name, body in bodies:
                horizon, use_center = horizon_of(body_name)
                events = {r: next_event(o, body, start, end, horizon, use_center, r) for r in (True, False)}
                sampled, above_all, below_all = sampled_crossings(o, body, start, end, horizon, use_center)
                if not agrees(events, sampled):
                    sys.stderr.write(f"left out: {body_name} at {name} on {when}\n")
                    continue
                note = ""
                if not sampled:
                    note = "circumpolar" if above_all else "never rises" if below_all else ""
                o.date = ephem_date(start)
                transit = jd_of(o.next_transit(body, start=ephem_date(start)))
                out.write(f"day,{name},{when},{body_name},{fmt(events[True])},"
                          f"{fmt(transit if transit < end else None)},{fmt(events[False])},{note}\n")

            sun, moon = bodies[0][1], bodies[1][1]
            crossings = [(sun, SUN_HORIZON, True, ("sunset", "sunrise"))]
            crossings += [(sun, horizon, True, (f"{level} dusk", f"{level} dawn")) for level, horizon in TWILIGHT]
            crossings.append((moon, STANDARD_HORIZON, False, ("moonset", "moonrise")))
            night = []
            for body, horizon, use_center, names in crossings:
                found = level_events(o, body, noon, next_noon, horizon, use_center)
                if found is None:
                    night = None
                    break
                night += [(jd, names[rising]) for rising, jd in found]
            if night is None:
                sys.stderr.write(f"left out: the night at {name} of {when}\n")
                continue
            for jd, event in sorted(night):
                out.write(f"event,{name},{when},{event},{jd:.6f},,,\n")


def main(argv):
    if len(argv) == 2:
        with open(argv[1], "w", encoding="ascii") as out:
            write_table(out)
    elif len(argv) == 1:
        write_table(sys.stdout)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
