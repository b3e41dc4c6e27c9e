#!/usr/bin/python3
"""Writes reference positions of the Sun, the planets and the Moon from PyEphem.

For each date the ten bodies are computed at 18:00 UT, geocentric, for the
equinox of date, and written as right ascension in hours and declination in
degrees. The table checks NOCTA's ephemeris against a real one.

The second table, for the precise model, holds apparent places of date at
random instants (a fixed seed, so the table is reproducible) from 1900 to 2100
and from 1000 to 3000: the ten bodies (Pluto only where PyEphem has it right),
and stars given to PyEphem at a place
for J2000 (slot -1, with that place in the last two columns).

TT - UT is PyEphem's own up to 2018, the last year of its table of observed
values. Later PyEphem extrapolates its own way (108 s in 2050, where the IERS
predict about 70 s), so from 2019 on each body is computed at the instant whose
TT is the UT of the row plus Skyfield's TT - UT: the IERS's values, then the
long-term model of Stephenson, Morrison and Hohenkerk. The table then measures
NOCTA's sky against a reference whose clock follows the Earth's.

The third, with --motions, holds apparent places of date of a few stars of
NOCTA.DAT moved by their motions of MOTIONS.DAT, at four dates from 1900 to
2500: PyEphem given the star's place moved by a straight-line space motion
(with parallax and radial velocity) worked out here by hand, and PyEphem with
the same proper motion in its own way (_pmra, _pmdec: a uniform motion in
right ascension and declination), as a check on the first.

Usage: tools/ephemeris-reference.py [OUTPUT.csv]      (default: standard output)
       tools/ephemeris-reference.py --precise OUTPUT.csv
       tools/ephemeris-reference.py --motions OUTPUT.csv
       tools/ephemeris-reference.py --every DAYS      (a denser table, for study)

The tables in tests/data come from:
       tools/ephemeris-reference.py tests/data/ephemeris-reference.csv
       tools/ephemeris-reference.py --precise tests/data/ephemeris-reference-precise.csv
       tools/ephemeris-reference.py --motions tests/data/proper-motion-reference.csv

Needs Debian's python3-ephem (and python3-skyfield 1.45 for --precise); run
it with the system Python that has them.
"""

import math
import random
import sys

import ephem

# Body-table slot order: the Sun, Mercury to Pluto, the Moon.
BODIES = [
    ("Sun", ephem.Sun), ("Mercury", ephem.Mercury), ("Venus", ephem.Venus),
    ("Mars", ephem.Mars), ("Jupiter", ephem.Jupiter), ("Saturn", ephem.Saturn),
    ("Uranus", ephem.Uranus), ("Neptune", ephem.Neptune), ("Pluto", ephem.Pluto),
    ("Moon", ephem.Moon),
]

# About twenty dates between 1950 and 2010, spread over the years and seasons,
# with the 1980 epoch among them.
DATES = [
    (1950, 1, 1), (1952, 9, 14), (1955, 6, 30), (1958, 3, 21), (1961, 12, 2),
    (1964, 7, 19), (1967, 4, 8), (1970, 10, 27), (1973, 2, 11), (1976, 8, 5),
    (1980, 1, 1), (1982, 11, 23), (1985, 5, 16), (1988, 3, 5), (1991, 9, 9),
    (1994, 12, 21), (1998, 6, 21), (2001, 4, 14), (2004, 10, 31), (2007, 7, 7),
    (2010, 12, 31),
]


def positions(year, month, day):
    """Yields (slot, name, ra hours, dec degrees) for 18:00 UT of the date."""
    when = ephem.Date((year, month, day, 18, 0, 0))
    for slot, (name, body_class) in enumerate(BODIES):
        body = body_class()
        body.compute(when, epoch=when)
        yield slot, name, math.degrees(float(body.ra)) / 15.0, math.degrees(float(body.dec))


def write_table(dates, out):
    out.write("year,month,day,slot,body,raHours,decDegrees\n")
    for year, month, day in dates:
        for slot, name, ra, dec in positions(year, month, day):
            out.write(f"{year},{month},{day},{slot},{name},{ra:.7f},{dec:.7f}\n")


def every_days(step):
    """Dates from 1950 January 1 to 2010 December 31, step days apart."""
    when = ephem.Date((1950, 1, 1))
    end = ephem.Date((2010, 12, 31))
    while when <= end:
        year, month, day = when.triple()
        yield year, month, int(day)
        when = ephem.Date(when + step)


# Random instants of the precise table: (span name, first year, last year, count).
SPANS = [("1900-2100", 1900, 2100, 80), ("1000-3000", 1000, 3000, 120)]
STARS_PER_INSTANT = 3
SEED = 17
DUBLIN_JD = 2415020.0  # Julian Day of PyEphem's day 0
# PyEphem's Pluto comes from Chapront's 1995 series only from 1689 March 19 to
# 2247 October 1 (Julian Days below); outside it PyEphem's Pluto is tens of
# degrees off, so the table gives no Pluto there.
PLUTO_SPAN = (2338032.5, 2542032.5)


def julian_day(year, month, day):
    return float(ephem.Date((year, month, day))) + DUBLIN_JD


# 1 January 2019: PyEphem's TT - UT is observed before it, extrapolated after.
PYEPHEM_OBSERVED_UNTIL = 2458484.5
SECONDS_PER_DAY = 86400.0


def reference_date(jd):
    """PyEphem's date for the UT Julian Day jd, moved after PyEphem's observed
    TT - UT so that its TT is jd's UT plus Skyfield's TT - UT."""
    when = ephem.Date(jd - DUBLIN_JD)
    if jd < PYEPHEM_OBSERVED_UNTIL:
        return when
    from skyfield.api import load
    timescale = load.timescale(builtin=True)
    skyfield = float(timescale.ut1_jd(jd).delta_t)
    return ephem.Date(when + (skyfield - ephem.delta_t(when)) / SECONDS_PER_DAY)


def random_star(rng):
    """A place for J2000 spread evenly over the sphere, in radians."""
    ra = rng.uniform(0.0, 2.0 * math.pi)
    dec = math.asin(rng.uniform(-1.0, 1.0))
    return ra, dec


def write_precise_table(out):
    rng = random.Random(SEED)
    out.write("span,julianDayUt,slot,body,raHours,decDegrees,raHours2000,decDegrees2000\n")
    for span, first, last, count in SPANS:
        start = julian_day(first, 1, 1)
        end = julian_day(last + 1, 1, 1)
        for _ in range(count):
            jd = round(rng.uniform(start, end), 6)
            when = reference_date(jd)
            for slot, (name, body_class) in enumerate(BODIES):
                if name == "Pluto" and not PLUTO_SPAN[0] <= jd <= PLUTO_SPAN[1]:
                    continue
                body = body_class()
                body.compute(when, epoch=when)
                ra = math.degrees(float(body.ra)) / 15.0
                dec = math.degrees(float(body.dec))
                out.write(f"{span},{jd:.6f},{slot},{name},{ra:.7f},{dec:.7f},,\n")
            for _ in range(STARS_PER_INSTANT):
                ra2000, dec2000 = random_star(rng)
                star = ephem.FixedBody()
                star._ra = ra2000
                star._dec = dec2000
                star._epoch = ephem.J2000
                star.compute(when, epoch=when)
                ra = math.degrees(float(star.ra)) / 15.0
                dec = math.degrees(float(star.dec))
                out.write(f"{span},{jd:.6f},-1,star,{ra:.7f},{dec:.7f},"
                          f"{math.degrees(ra2000) / 15.0:.7f},{math.degrees(dec2000):.7f}\n")


# The stars of the motion table, by HIP number: alpha Centauri A and Arcturus,
# the fastest (epsilon Indi), two far from the equator (beta Hydri, sigma
# Draconis), Sirius, and Polaris by the pole.
MOTION_STARS = [71683, 69673, 108870, 2021, 96100, 32349, 11767]
MOTION_DATES = [(1900, 1, 1), (2026, 7, 1), (2200, 1, 1), (2500, 1, 1)]
REPOSITORY = __file__.rsplit("/tools/", 1)[0]
AU_PER_PARSEC = 206264.806247
AU_PER_YEAR_PER_KM_S = 365.25 * 86400.0 / 149597870.7
MAS_TO_RADIANS = math.radians(1.0 / 3600000.0)
# ERFA's least parallax (a distance for stars without one), in arcseconds.
LEAST_PARALLAX = 1e-7


def catalogue_places():
    """HIP number -> (right ascension hours, declination degrees) as NOCTA.DAT's
    columns 8 to 17 give them."""
    places = {}
    with open(f"{REPOSITORY}/NOCTA.DAT", encoding="ascii") as catalogue:
        for line in catalogue:
            if line.startswith("*") or "HIP " not in line:
                continue
            hip = int(line[30:].split()[1])
            ra = int(line[7:9]) + int(line[9:12]) / 600.0
            dec = int(line[13:15]) + int(line[15:17]) / 60.0
            places[hip] = (ra, -dec if line[12] == "-" else dec)
    return places


def catalogue_motions():
    """HIP number -> (pmRA cos dec, pmDec mas/yr, parallax mas, km/s)."""
    motions = {}
    with open(f"{REPOSITORY}/MOTIONS.DAT", encoding="ascii") as table:
        for line in table:
            if not line.startswith("*"):
                hip, *values = line.split()
                motions[int(hip)] = tuple(float(v) for v in values)
    return motions


def moved_place(ra_hours, dec_degrees, motion, years):
    """The place for J2000 moved by a straight-line space motion over the given
    Julian years: (right ascension, declination) in radians."""
    pm_ra, pm_dec, parallax_mas, km_s = motion
    ra, dec = math.radians(ra_hours * 15.0), math.radians(dec_degrees)
    distance = AU_PER_PARSEC / max(parallax_mas / 1000.0, LEAST_PARALLAX)
    toward = (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))
    east = (-math.sin(ra), math.cos(ra), 0.0)
    north = (-math.sin(dec) * math.cos(ra), -math.sin(dec) * math.sin(ra), math.cos(dec))
    radial = km_s * AU_PER_YEAR_PER_KM_S if parallax_mas > 0 else 0.0
    velocity = [distance * (pm_ra * MAS_TO_RADIANS * e + pm_dec * MAS_TO_RADIANS * n) + radial * t
                for e, n, t in zip(east, north, toward)]
    p = [distance * t + years * v for t, v in zip(toward, velocity)]
    return math.atan2(p[1], p[0]) % (2.0 * math.pi), math.atan2(p[2], math.hypot(p[0], p[1]))


def apparent(star, when):
    star.compute(when, epoch=when)
    return math.degrees(float(star.ra)) / 15.0, math.degrees(float(star.dec))


def write_motion_table(out):
    places, motions = catalogue_places(), catalogue_motions()
    out.write("hip,julianDayUt,raHours2000,decDegrees2000,pmRaMasPerYear,pmDecMasPerYear,parallaxMas,"
              "radialKmPerS,raHours,decDegrees,raHoursPyEphemMotion,decDegreesPyEphemMotion\n")
    for hip in MOTION_STARS:
        ra2000, dec2000 = places[hip]
        motion = motions[hip]
        for year, month, day in MOTION_DATES:
            jd = julian_day(year, month, day)
            when = ephem.Date(jd - DUBLIN_JD)
            ra, dec = moved_place(ra2000, dec2000, motion, (jd - 2451545.0) / 365.25)
            moved = ephem.FixedBody()
            moved._ra, moved._dec, moved._epoch = ra, dec, ephem.J2000
            own = ephem.FixedBody()
            own._ra, own._dec, own._epoch = math.radians(ra2000 * 15.0), math.radians(dec2000), ephem.J2000
            own._pmra, own._pmdec = motion[0], motion[1]
            fields = [*apparent(moved, when), *apparent(own, when)]
            out.write(f"{hip},{jd:.6f},{ra2000:.7f},{dec2000:.7f},{motion[0]:g},{motion[1]:g},{motion[2]:g},"
                      f"{motion[3]:g}," + ",".join(f"{v:.7f}" for v in fields) + "\n")


def main(argv):
    if len(argv) == 3 and argv[1] == "--precise":
        with open(argv[2], "w", encoding="ascii") as out:
            write_precise_table(out)
    elif len(argv) == 3 and argv[1] == "--motions":
        with open(argv[2], "w", encoding="ascii") as out:
            write_motion_table(out)
    elif len(argv) == 3 and argv[1] == "--every":
        write_table(every_days(float(argv[2])), sys.stdout)
    elif len(argv) == 2:
        with open(argv[1], "w", encoding="ascii") as out:
            write_table(DATES, out)
    elif len(argv) == 1:
        write_table(DATES, sys.stdout)
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
