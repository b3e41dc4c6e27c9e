#!/usr/bin/env bash
# The one version of the project, as each place that shows it shows it: the
# program's --version, the manual page, the changelog and the AppStream releases.
# Usage: versions.sh VERSION NOCTA MANPAGE CHANGELOG METAINFO
set -euo pipefail
version=$1 nocta=$2 manpage=$3 changelog=$4 metainfo=$5
status=0
check() {  # what, found
  if [ "$2" != "$version" ]; then
    echo "FAIL: $1 shows '$2', not $version" >&2
    status=1
  fi
}

first=$("$nocta" --version | head -n 1)
check "--version" "${first#nocta }"
"$nocta" --version | grep -q 'Licence: MIT' || { echo "FAIL: --version has no licence line" >&2; status=1; }
check "the manual page" "$(sed -n 's/^\.TH NOCTA 1 "[^"]*" "nocta \([^"]*\)".*/\1/p' "$manpage")"
# dpkg-parsechangelog also rejects a changelog that is not in Debian's format.
check "the changelog" "$(dpkg-parsechangelog -l "$changelog" -S Version)"
check "the AppStream data" "$(python3 -c '
import sys, xml.etree.ElementTree as tree
releases = tree.parse(sys.argv[1]).getroot().find("releases")
print(releases[0].get("version"))' "$metainfo")"
exit $status
