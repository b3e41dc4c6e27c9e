#!/usr/bin/python3
"""Writes TT - UT at 0h UT on 1 January of each year, from two references.

  pyephem   PyEphem's ephem.delta_t(): its table of observed values
            (Astronomical Almanac), 1960 to 2018, the table's last year;
            after that PyEphem extrapolates, so its column is left empty.
  skyfield  Skyfield's built-in timescale: the IERS's daily Earth orientation
            values (TT - UT1 = 32.184 s + (TAI - UTC) - (UT1 - UTC)) from
            1973-01-02 to 2023-09-13, and outside them the spline and long-term
            model of Stephenson, Morrison and Hohenkerk (2016, 2020 update).

The table checks NOCTA's TT - UT against them, 1960 to 2050.

With --table it prints instead the values that precise/deltaT.cpp holds: the
IERS's, from Skyfield, at 1 January 1974 to 2023, the years its daily values
cover whole.

Usage: tools/delta-t-reference.py [OUTPUT.csv]     (default: standard output)
       tools/delta-t-reference.py --table

The table in tests/data comes from:
       tools/delta-t-reference.py tests/data/delta-t-reference.csv

Needs Debian's python3-ephem and python3-skyfield (1.45); run it with the
system Python that has them.
"""

import sys

import ephem
from skyfield.api import load

FIRST_YEAR, LAST_YEAR = 1960, 2050
PYEPHEM_LAST_TABLE_YEAR = 2018
MEASURED_YEARS = range(1974, 2024)

TIMESCALE = load.timescale(builtin=True)


def skyfield_delta_t(year):
    return float(TIMESCALE.ut1(year, 1, 1).delta_t)


def pyephem_delta_t(year):
    return ephem.delta_t(ephem.Date((year, 1, 1)))


def write_reference(out):
    out.write("year,pyephem,skyfield\n")
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        pyephem = f"{pyephem_delta_t(year):.3f}" if year <= PYEPHEM_LAST_TABLE_YEAR else ""
        out.write(f"{year},{pyephem},{skyfield_delta_t(year):.3f}\n")


def write_table(out):
    values = [f"{skyfield_delta_t(year):.3f}" for year in MEASURED_YEARS]
    for start in range(0, len(values), 10):
        out.write("    " + ", ".join(values[start:start + 10]) + ",\n")


def main(argv):
    if argv[1:] == ["--table"]:
        write_table(sys.stdout)
        return 0
    if len(argv) > 2:
        sys.stderr.write(__doc__)
        return 2
    if len(argv) == 2:
        with open(argv[1], "w", encoding="ascii", newline="\n") as out:
            write_reference(out)
    else:
        write_reference(sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
