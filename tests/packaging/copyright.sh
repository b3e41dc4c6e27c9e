#!/usr/bin/env bash
# The package's copyright file covers every licence kept in the source tree: each
# file named *LICENSE* other than the project's own is named, or its folder is,
# by a Files: field; and each licence a Files: paragraph names has its text.
# Usage: copyright.sh SOURCE_DIR
set -euo pipefail
source=$1
copyright=$source/packaging/copyright
status=0

files=$(sed -n 's/^Files: *//p' "$copyright" | tr ' ' '\n')
while IFS= read -r licence; do
  [ "$licence" = LICENSE ] && continue
  folder=$(dirname "$licence")
  if ! grep -qxF -e "$licence" -e "$folder/*" <<<"$files"; then
    echo "FAIL: $licence is not covered by packaging/copyright" >&2
    status=1
  fi
done < <(cd "$source" && find . \( -name 'build*' -o -name node_modules -o -name .git \) -prune -o \
  -type f -name '*LICENSE*' -printf '%P\n' | sort)

# Short names after "License:" in Files: paragraphs, and the stand-alone
# paragraphs that hold the texts (a License: line that follows a blank line).
used=$(awk '/^Files:/ { files = 1 } /^$/ { files = 0 } files && /^License:/ { print $2 }' "$copyright" | sort -u)
texts=$(awk 'previous == "" && /^License:/ { print $2 } { previous = $0 }' "$copyright" | sort -u)
for name in $used; do
  if ! grep -qxF "$name" <<<"$texts"; then
    echo "FAIL: packaging/copyright has no text for the licence $name" >&2
    status=1
  fi
done
exit $status
