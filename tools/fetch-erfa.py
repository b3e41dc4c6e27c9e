#!/usr/bin/python3
"""Copies the C files of ERFA that NOCTA calls into third_party/erfa/.

The web page compiles ERFA to WebAssembly with the rest of its code, so the
build needs ERFA's source in the tree (the native program links liberfa-dev).
This takes Debian's source package erfa 2.0.0-1 through apt-get source (which
needs a deb-src line for the Debian archive in the apt sources), checks the
upstream tarball against its pinned SHA-256 and keeps, unchanged:

  - the headers erfa.h and erfam.h and the licence,
  - every src/*.c that defines a function NOCTA's sources call (the files that
    include erfa.h), and every one those call in turn,

and writes third_party/erfa/sources.cmake, the list for the web build. Run it
again after a new use of an ERFA function; the same package gives the same
files.

Usage: tools/fetch-erfa.py [TARGET]      (default: third_party/erfa)
"""

import hashlib
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "erfa=2.0.0-1"
TARBALL = "erfa_2.0.0.orig.tar.gz"
TARBALL_SHA256 = "e40f5175604c50c46fded7f9f76565dd5879a7f4ee27fa4484c2af217b7dfeb4"
TOP = "erfa-2.0.0"
HEADERS = ["erfa.h", "erfam.h"]
# The folders of NOCTA's sources that may call ERFA.
NOCTA_FOLDERS = ["precise", "observer"]

ROOT = pathlib.Path(__file__).resolve().parent.parent
CALL = re.compile(r"\b(era[A-Z][A-Za-z0-9]*)\s*\(")
DEFINITION = re.compile(r"^[A-Za-z][\w \t\*]*\b(era[A-Z][A-Za-z0-9]*)\s*\(", re.MULTILINE)


def fetch(folder):
    """Downloads the source package into folder; the path of its upstream tarball."""
    run = subprocess.run(["apt-get", "source", "--download-only", PACKAGE], cwd=folder,
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("fetch-erfa: apt-get source failed (is there a deb-src line for the Debian archive?):\n"
                 + run.stderr.strip())
    tarball = pathlib.Path(folder) / TARBALL
    digest = hashlib.sha256(tarball.read_bytes()).hexdigest()
    if digest != TARBALL_SHA256:
        sys.exit(f"fetch-erfa: {TARBALL} has SHA-256 {digest}, not the pinned {TARBALL_SHA256}")
    return tarball


def called(text):
    """The ERFA functions a C or C++ text calls, comments left out."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.DOTALL)
    text = re.sub(r"//[^\n]*", "", text)
    return set(CALL.findall(text))


def main():
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "third_party" / "erfa"
    users = [path for folder in NOCTA_FOLDERS for path in sorted((ROOT / folder).glob("*.cpp"))
             if "erfa.h" in path.read_text()]
    wanted = set()
    for path in users:
        wanted |= called(path.read_text())

    with tempfile.TemporaryDirectory() as folder:
        with tarfile.open(fetch(folder)) as archive:
            if hasattr(tarfile, "data_filter"):
                archive.extractall(folder, filter="data")
            else:
                archive.extractall(folder)
        source = pathlib.Path(folder) / TOP
        # Which file defines each function.
        defines = {}
        for path in sorted((source / "src").glob("*.c")):
            for name in DEFINITION.findall(path.read_text()):
                defines.setdefault(name, path)
        files = set()
        pending = sorted(wanted)
        while pending:
            name = pending.pop()
            if name not in defines:
                sys.exit(f"fetch-erfa: no file of ERFA defines {name}")
            path = defines[name]
            if path in files:
                continue
            files.add(path)
            pending.extend(sorted(called(path.read_text()) - {name}))

        if target.exists():
            for old in target.glob("*.[ch]"):
                old.unlink()
        target.mkdir(parents=True, exist_ok=True)
        for name in HEADERS:
            shutil.copyfile(source / "src" / name, target / name)
        shutil.copyfile(source / "LICENSE", target / "LICENSE")
        names = sorted(path.name for path in files)
        for name in names:
            shutil.copyfile(source / "src" / name, target / name)
        listing = "".join(f"  {name}\n" for name in names)
        (target / "sources.cmake").write_text(
            "# Written by tools/fetch-erfa.py: the files of ERFA that NOCTA's code calls, and\n"
            "# those they call, relative to this folder.\n"
            f"set(NOCTA_ERFA_C_SOURCES\n{listing[:-1]})\n")
    print(f"fetch-erfa: {len(names)} C files of {TARBALL} for {len(wanted)} functions in {target}")


if __name__ == "__main__":
    main()
