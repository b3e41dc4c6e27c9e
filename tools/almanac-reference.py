#!/usr/bin/python3
"""Writes PyEphem's almanac, to check NOCTA's facts of the bodies, its events and its night.

  facts    For a dozen instants from 1950 to 2050 (a fixed seed, so the table is
           reproducible), the Sun, the Moon and Mercury to Pluto: the astrometric
           place for J2000 (hours, degrees), the distances from the Earth and
           the Sun (au), the phase angle (from the three distances), the lit
           fraction (%), the apparent diameter (arcseconds), the elongation
           (degrees, negative west of the Sun), the constellation, and the
           magnitude by the formulas of Mallama & Hilton (2018) worked out here
           from PyEphem's geometry (Saturn's ring tilts are PyEphem's own).
           Rows "crossing": instants an hour (the Moon) or a day (the planets)
           before and after the Moon or a planet passed into another
           constellation, with PyEphem's constellation at each.
           Rows "point": random places (J2000) with their constellation.
  events   Every event of 2026 and of March to June 2027: the Moon's phases and
           the equinoxes and solstices (PyEphem's own searches), conjunctions in
           geocentric apparent right ascension closer than 5 degrees (the Moon
           with Mercury to Neptune, and those planets with one another),
           oppositions and conjunctions with the Sun in apparent ecliptic
           longitude of date, the greatest elongations of Mercury and Venus,
           and the Moon's perigees and apogees: found here on PyEphem's places,
           refined to a second. Times as Julian Days (UT).
  tonight  For six nights (Berlin in winter and summer, Quito, Sydney, Tromso in
           polar night and in midnight sun), from local noon to the next noon:
           sunset, the ends and starts of civil, nautical and astronomical
           twilight, sunrise; the Moon's rising and setting, and its highest
           between civil dusk and civil dawn; for each planet Mercury to Neptune,
           each stretch between civil dusk and civil dawn during which it stands
           more than 10 degrees up, with the instant it stands highest, its
           altitude and azimuth then; and the altitude of each constellation's
           centre (CONSTELLATIONS.DAT) at the middle of the hours between civil
           dusk and civil dawn. Altitudes are apparent, with PyEphem's refraction
           for 1010 hPa and 10 C; rising and setting take no refraction of their
           own but PyEphem's usual horizons: the Sun's centre at -50' (the
           twilights' at -6, -12 and -18 degrees), the Moon's upper limb at -34'.

Usage: tools/almanac-reference.py facts|events|tonight [OUTPUT.csv]

The tables in tests/data come from:
       tools/almanac-reference.py facts tests/data/facts-reference.csv
       tools/almanac-reference.py events tests/data/events-reference.csv
       tools/almanac-reference.py tonight tests/data/tonight-reference.csv

Needs Debian's python3-ephem; run it with the system Python that has it.
"""

import csv
import datetime
import math
import os
import random
import sys
import zoneinfo

import ephem

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DUBLIN_JD = 2415020.0  # PyEphem's dates count days from 1899 December 31, 12h

BODIES = [("Sun", 0, ephem.Sun), ("Mercury", 1, ephem.Mercury), ("Venus", 2, ephem.Venus),
          ("Mars", 3, ephem.Mars), ("Jupiter", 4, ephem.Jupiter), ("Saturn", 5, ephem.Saturn),
          ("Uranus", 6, ephem.Uranus), ("Neptune", 7, ephem.Neptune), ("Pluto", 8, ephem.Pluto),
          ("Moon", 9, ephem.Moon)]
PLANETS = BODIES[1:8]  # Mercury to Neptune


def jd(date):
    return float(date) + DUBLIN_JD


def unit(ra, dec):
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def angle(a, b):
    cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    return math.degrees(math.atan2(math.sqrt(sum(c * c for c in cross)), sum(x * y for x, y in zip(a, b))))


# ---- Magnitudes (Mallama & Hilton 2018; the Moon's classic law; Pluto's V(1,0)) ----

def poly(coefficients, x):
    return sum(c * x ** i for i, c in enumerate(coefficients))


def magnitude(name, r, delta, alpha, year, saturn_tilts=None, uranus_lats=None):
    d = 5 * math.log10(r * delta)
    if name == "Sun":
        return -26.74 + 5 * math.log10(delta)
    if name == "Moon":
        return 0.23 + d + 0.026 * alpha + 4.0e-9 * alpha ** 4
    if name == "Mercury":
        return d + poly([-0.613, 6.3280e-02, -1.6336e-03, 3.3644e-05, -3.4265e-07, 1.6893e-09, -3.0334e-12], alpha)
    if name == "Venus":
        if alpha < 163.7:
            return d + poly([-4.384, -1.044e-03, 3.687e-04, -2.814e-06, 8.938e-09], alpha)
        return d + poly([236.05828, -2.81914, 8.39034e-03], alpha)
    if name == "Mars":
        if alpha <= 50:
            return d + poly([-1.601, 2.267e-02, -1.302e-04], alpha)
        return d + poly([-0.367, -2.573e-02, 3.445e-04], alpha)
    if name == "Jupiter":
        return d + poly([-9.395, -3.7e-04, 6.16e-04], alpha)
    if name == "Saturn":
        sun_lat, earth_lat = saturn_tilts
        product = sun_lat * earth_lat
        tilt = math.sin(math.radians(math.sqrt(product))) if product > 0 else 0.0
        return d - 8.914 - 1.825 * tilt + 0.026 * alpha - 0.378 * tilt * math.exp(-2.25 * alpha)
    if name == "Uranus":
        lat = (abs(uranus_lats[0]) + abs(uranus_lats[1])) / 2
        return d - 7.110 - 8.4e-04 * lat + (6.587e-3 * alpha + 1.045e-4 * alpha ** 2 if alpha > 3.1 else 0.0)
    if name == "Neptune":
        v = min(-6.89, max(-7.00, -6.89 - 0.0054 * (year - 1980)))
        return d + v + (7.944e-3 * alpha + 9.617e-5 * alpha ** 2 if alpha > 1.9 else 0.0)
    if name == "Pluto":
        return d - 1.01
    raise ValueError(name)


URANUS_POLE = unit(math.radians(257.311), math.radians(-15.175))


def facts_row(name, body, sun, date):
    body.compute(date)
    sun.compute(date)
    delta = body.earth_distance
    big_r = sun.earth_distance
    p = [delta * c for c in unit(body.a_ra, body.a_dec)]
    s = [big_r * c for c in unit(sun.a_ra, sun.a_dec)]
    if name == "Sun":
        r, alpha = 0.0, 0.0
    else:
        h = [a - b for a, b in zip(p, s)]
        r = math.sqrt(sum(c * c for c in h))
        alpha = angle(h, p)
    year = 2000 + (jd(date) - 2451545.0) / 365.25
    tilts = lats = None
    if name == "Saturn":
        tilts = (math.degrees(body.sun_tilt), math.degrees(body.earth_tilt))
    if name == "Uranus":
        lats = (angle(URANUS_POLE, h) - 90, angle(URANUS_POLE, p) - 90)
    mag = magnitude(name, r if name != "Sun" else 1.0, delta, alpha, year, tilts, lats)
    elong = 0.0 if name == "Sun" else math.degrees(float(body.elong))
    return [f"{math.degrees(body.a_ra) / 15:.7f}", f"{math.degrees(body.a_dec):.6f}", f"{delta:.9f}",
            f"{r:.7f}", f"{alpha:.4f}", f"{body.phase:.3f}", f"{body.size:.3f}", f"{elong:.4f}",
            ephem.constellation(body)[0].replace("Se1", "Ser").replace("Se2", "Ser"), f"{mag:.3f}"]


def constellation_of(body, date):
    body.compute(date)
    return ephem.constellation(body)[0].replace("Se1", "Ser").replace("Se2", "Ser")


def facts(out):
    rng = random.Random(29)
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["kind", "jd_ut", "body", "slot", "ra2000", "dec2000", "distance_au", "sun_distance_au",
                     "phase_angle", "illuminated_percent", "diameter_arcsec", "elongation", "constellation",
                     "magnitude"])
    instants = [ephem.Date("2026/12/22 18:00"), ephem.Date("2000/1/1 12:00"), ephem.Date("1985/6/14 18:00")]
    while len(instants) < 12:
        instants.append(ephem.Date(ephem.Date("1950/1/1") + rng.uniform(0, 36525)))
    sun = ephem.Sun()
    for date in instants:
        for name, slot, make in BODIES:
            writer.writerow(["body", f"{jd(date):.6f}", name, slot] + facts_row(name, make(), sun, date))
    # The Moon over a month, and the planets over four years, across boundaries.
    for name, slot, make, start, days, step, margin in [
            ("Moon", 9, ephem.Moon, "2026/1/1", 30, 1 / 24, 1 / 24),
            ("Mercury", 1, ephem.Mercury, "2026/1/1", 365, 0.25, 1.0),
            ("Venus", 2, ephem.Venus, "2026/1/1", 365, 0.25, 1.0),
            ("Mars", 3, ephem.Mars, "2026/1/1", 730, 0.25, 1.0),
            ("Jupiter", 4, ephem.Jupiter, "2024/1/1", 1461, 1.0, 2.0)]:
        body = make()
        t0 = ephem.Date(start)
        t = t0
        c = constellation_of(body, t)
        while t < t0 + days:
            t2 = ephem.Date(t + step)
            c2 = constellation_of(body, t2)
            if c2 != c:
                a, b = t, t2
                while b - a > 1 / 1440:
                    m = ephem.Date((a + b) / 2)
                    if constellation_of(body, m) == c:
                        a = m
                    else:
                        b = m
                for when in (ephem.Date(a - margin), ephem.Date(b + margin)):
                    writer.writerow(["crossing", f"{jd(when):.6f}", name, slot, "", "", "", "", "", "", "", "",
                                     constellation_of(body, when), ""])
            t, c = t2, c2
    for _ in range(3000):
        ra = rng.uniform(0, 24)
        dec = math.degrees(math.asin(rng.uniform(-1, 1)))
        place = (ephem.hours(math.radians(ra * 15)), ephem.degrees(math.radians(dec)))
        name = ephem.constellation(place, epoch=ephem.J2000)[0].replace("Se1", "Ser").replace("Se2", "Ser")
        writer.writerow(["point", "", "", "", f"{ra:.7f}", f"{dec:.6f}", "", "", "", "", "", "", name, ""])


# ---- Events ----

def wrap(x, period):
    return (x + period / 2) % period - period / 2


def apparent(body, date):
    body.compute(date)
    lon = ephem.Ecliptic(ephem.Equatorial(body.g_ra, body.g_dec, epoch=date), epoch=date).lon
    return body.g_ra, body.g_dec, lon


def zero(f, a, b):
    fa = f(a)
    for _ in range(60):
        m = (a + b) / 2
        fm = f(m)
        if (fm < 0) == (fa < 0):
            a, fa = m, fm
        else:
            b = m
        if b - a < 1 / 86400 / 10:
            break
    return (a + b) / 2


def sign_changes(f, start, end, step, period, rising=True, falling=True):
    found = []
    t = start
    ft = wrap(f(t), period)
    while t < end:
        t2 = t + step
        f2 = wrap(f(t2), period)
        if abs(f2 - ft) < period / 4 and ((rising and ft < 0 <= f2) or (falling and ft >= 0 > f2)):
            found.append(zero(lambda x: wrap(f(x), period), t, t2))
        t, ft = t2, f2
    return found


def extremes(f, start, end, step):
    """(instant, True for a maximum) of each turning point of f, by golden section."""
    found = []
    t = start
    fa, fb = f(t), f(t + step)
    while t + 2 * step <= end:
        fc = f(t + 2 * step)
        if (fb > fa and fb >= fc) or (fb < fa and fb <= fc):
            maximum = fb > fa
            g = (lambda x: -f(x)) if maximum else f
            a, b = t, t + 2 * step
            ratio = (math.sqrt(5) - 1) / 2
            while b - a > 1 / 86400:
                c = b - ratio * (b - a)
                d = a + ratio * (b - a)
                if g(c) < g(d):
                    b = d
                else:
                    a = c
            found.append(((a + b) / 2, maximum))
        t += step
        fa, fb = fb, fc
    return found


def events(out):
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["jd_ut", "name", "bodies", "separation_degrees"])
    for start, end in [("2026/1/1", "2027/1/1"), ("2027/3/1", "2027/7/1")]:
        t0, t1 = ephem.Date(start), ephem.Date(end)
        rows = []
        for name, finder in [("new moon", ephem.next_new_moon), ("first quarter", ephem.next_first_quarter_moon),
                             ("full moon", ephem.next_full_moon), ("last quarter", ephem.next_last_quarter_moon),
                             ("March equinox", ephem.next_vernal_equinox),
                             ("June solstice", ephem.next_summer_solstice),
                             ("September equinox", ephem.next_autumnal_equinox),
                             ("December solstice", ephem.next_winter_solstice)]:
            t = finder(t0)
            while t < t1:
                rows.append((float(t), name, "Moon" if "moon" in name or "quarter" in name else "Sun", ""))
                t = finder(ephem.Date(t + 1))
        moon, sun = ephem.Moon(), ephem.Sun()
        bodies = [(n, s, m()) for n, s, m in PLANETS]
        pairs = [(("Moon", moon), (n, b)) for n, _, b in bodies]
        pairs += [((bodies[i][0], bodies[i][2]), (bodies[j][0], bodies[j][2]))
                  for i in range(len(bodies)) for j in range(i + 1, len(bodies))]
        for (na, a), (nb, b) in pairs:
            step = 0.25 if na == "Moon" else 1.0
            for t in sign_changes(lambda d: apparent(a, d)[0] - apparent(b, d)[0], t0 - 1, t1 + 1, step,
                                  2 * math.pi):
                if t0 <= t < t1:
                    ra1, dec1, _ = apparent(a, t)
                    ra2, dec2, _ = apparent(b, t)
                    sep = math.degrees(float(ephem.separation((ra1, dec1), (ra2, dec2))))
                    if sep < 5:
                        rows.append((t, "conjunction", f"{na},{nb}", f"{sep:.4f}"))
        for n, slot, b in bodies:
            def from_sun(d, b=b):
                return apparent(b, d)[2] - apparent(sun, d)[2]
            for t in sign_changes(from_sun, t0 - 1, t1 + 1, 1.0, 2 * math.pi):
                if t0 <= t < t1:
                    ra1, dec1, _ = apparent(sun, t)
                    ra2, dec2, _ = apparent(b, t)
                    sep = math.degrees(float(ephem.separation((ra1, dec1), (ra2, dec2))))
                    rows.append((t, "conjunction", f"Sun,{n}", f"{sep:.4f}"))
            if slot >= 3:
                for t in sign_changes(lambda d: from_sun(d) - math.pi, t0 - 1, t1 + 1, 1.0, 2 * math.pi):
                    if t0 <= t < t1:
                        rows.append((t, "opposition", n, ""))
            if slot <= 2:
                def elongation(d, b=b):
                    ra1, dec1, _ = apparent(sun, d)
                    ra2, dec2, _ = apparent(b, d)
                    return math.degrees(float(ephem.separation((ra1, dec1), (ra2, dec2))))
                for t, maximum in extremes(elongation, t0 - 2, t1 + 2, 1.0):
                    if maximum and t0 <= t < t1:
                        rows.append((t, "greatest elongation", n, f"{elongation(t):.4f}"))

        def distance(d):
            moon.compute(d)
            return moon.earth_distance
        for t, maximum in extremes(distance, t0 - 1, t1 + 1, 0.25):
            if t0 <= t < t1:
                rows.append((t, "apogee" if maximum else "perigee", "Moon", ""))
        for t, name, bodies_text, sep in sorted(rows):
            writer.writerow([f"{t + DUBLIN_JD:.7f}", name, bodies_text, sep])


# ---- Tonight ----

NIGHTS = [
    # place, latitude, longitude, elevation, zone, local date
    ("Berlin winter", 52.52, 13.405, 34.0, "Europe/Berlin", (2026, 12, 22)),
    ("Berlin summer", 52.52, 13.405, 34.0, "Europe/Berlin", (2026, 6, 21)),
    ("Quito", -0.18, -78.47, 2850.0, "America/Guayaquil", (2026, 3, 20)),
    ("Sydney", -33.87, 151.21, 58.0, "Australia/Sydney", (2026, 7, 15)),
    ("Tromso polar night", 69.65, 18.96, 10.0, "Europe/Oslo", (2026, 12, 21)),
    ("Tromso midnight sun", 69.65, 18.96, 10.0, "Europe/Oslo", (2026, 6, 21)),
]
LEVELS = [("sunset", "sunrise", "-0:50"), ("civil dusk", "civil dawn", "-6"),
          ("nautical dusk", "nautical dawn", "-12"), ("astronomical dusk", "astronomical dawn", "-18")]


def local_noon_jd(zone, ymd):
    noon = datetime.datetime(*ymd, 12, tzinfo=zoneinfo.ZoneInfo(zone))
    utc = noon.astimezone(datetime.timezone.utc)
    return ephem.Date(utc.replace(tzinfo=None))


def crossings(observer, body, start, end, horizon, use_center):
    """Every setting (False) and rising (True) of body through horizon in [start, end)."""
    observer.horizon = horizon
    found = []
    for finder, rising in [(observer.next_rising, True), (observer.next_setting, False)]:
        t = start
        while True:
            observer.date = t
            try:
                when = finder(body, use_center=use_center)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            if when >= end:
                break
            found.append((float(when), rising))
            t = ephem.Date(when + 1 / 1440)
    return sorted(found)


def altitude(observer, body, when):
    seen = ephem.Observer()
    seen.lat, seen.lon, seen.elevation = observer.lat, observer.lon, observer.elevation
    seen.pressure, seen.temp = 1010, 10
    seen.date = when
    body.compute(seen)
    return math.degrees(body.alt), math.degrees(body.az)


def tonight(out):
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["night", "latitude", "longitude", "elevation", "zone", "date", "kind", "name", "jd_ut",
                     "until_jd_ut", "best_jd_ut", "altitude", "azimuth"])
    centres = []
    with open(os.path.join(ROOT, "CONSTELLATIONS.DAT"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("*") or not line.strip():
                continue
            fields = line.split()
            centres.append((fields[0], float(fields[1]), float(fields[2])))
    for night, lat, lon, elevation, zone, ymd in NIGHTS:
        observer = ephem.Observer()
        observer.lat, observer.lon, observer.elevation = str(lat), str(lon), elevation
        observer.pressure = 0
        start = local_noon_jd(zone, ymd)
        end = local_noon_jd(zone, (datetime.date(*ymd) + datetime.timedelta(days=1)).timetuple()[:3])
        head = [night, lat, lon, elevation, zone, "%04d-%02d-%02d" % ymd]
        sun = ephem.Sun()
        dusk = dawn = None
        for falling, rising, horizon in LEVELS:
            for when, up in crossings(observer, sun, start, end, horizon, True):
                writer.writerow(head + ["event", rising if up else falling, f"{when + DUBLIN_JD:.7f}", "", "", "", ""])
                if horizon == "-6":
                    if up and dawn is None:
                        dawn = when
                    if not up and dusk is None:
                        dusk = when
        moon = ephem.Moon()
        for when, up in crossings(observer, moon, start, end, "-0:34", False):
            writer.writerow(head + ["event", "moonrise" if up else "moonset", f"{when + DUBLIN_JD:.7f}", "", "", "", ""])
        if dusk is None or dawn is None or dawn < dusk:
            continue  # no dark hours: no planets, no constellations
        minute = 1 / 1440
        steps = int(round((dawn - dusk) / minute))
        samples = [dusk + i * (dawn - dusk) / steps for i in range(steps + 1)]
        best = max(samples, key=lambda t: altitude(observer, moon, t)[0])
        alt, az = altitude(observer, moon, best)
        if alt > 0:
            writer.writerow(head + ["moon", "Moon", "", "", f"{best + DUBLIN_JD:.7f}", f"{alt:.3f}", f"{az:.3f}"])
        for name, _, make in PLANETS:
            body = make()
            above = [altitude(observer, body, t)[0] > 10 for t in samples]
            i = 0
            while i < len(samples):
                if not above[i]:
                    i += 1
                    continue
                j = i
                while j + 1 < len(samples) and above[j + 1]:
                    j += 1
                top = max(samples[i:j + 1], key=lambda t: altitude(observer, body, t)[0])
                alt, az = altitude(observer, body, top)
                writer.writerow(head + ["planet", name, f"{samples[i] + DUBLIN_JD:.7f}",
                                        f"{samples[j] + DUBLIN_JD:.7f}", f"{top + DUBLIN_JD:.7f}", f"{alt:.3f}",
                                        f"{az:.3f}"])
                i = j + 1
        middle = ephem.Date((dusk + dawn) / 2)
        for abbreviation, ra, dec in centres:
            star = ephem.FixedBody()
            star._ra, star._dec, star._epoch = math.radians(ra * 15), math.radians(dec), ephem.J2000
            alt, az = altitude(observer, star, middle)
            writer.writerow(head + ["constellation", abbreviation, f"{middle + DUBLIN_JD:.7f}", "", "", f"{alt:.3f}",
                                    f"{az:.3f}"])


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[1] not in ("facts", "events", "tonight"):
        sys.exit(__doc__)
    out = open(sys.argv[2], "w", encoding="utf-8", newline="") if len(sys.argv) == 3 else sys.stdout
    {"facts": facts, "events": events, "tonight": tonight}[sys.argv[1]](out)


if __name__ == "__main__":
    main()
