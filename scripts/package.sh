#!/usr/bin/env bash
# Builds the Debian package of NOCTA with CPack from the project's install rules,
# with Debian's compiler and linker flags, into
# build-package/nocta_<version>_<arch>.deb; checks that it holds every file the
# install rules install and the files a Debian package must have, and that
# lintian finds no error in it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-package
umask 022

# Debian's flags for a package, hardening included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
rm -rf "$build"
scripts/setup.sh "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib \
  -DNOCTA_TESTS=OFF -DNOCTA_BENCH=OFF -DNOCTA_SOURCE_TREE_DATA=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags"
(cd "$build" && cpack -G DEB >&2)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package=$build/nocta_${version}_$(dpkg --print-architecture).deb
[ -f "$package" ] || { echo "package.sh: $package was not made" >&2; exit 1; }
status=0

# Every file that the install rules install is in the package, and nothing else.
DESTDIR="$PWD/$build/staged" cmake --install "$build" >/dev/null
(cd "$build/staged" && find . -type f -printf '%P\n' | sort) >"$build/installed.txt"
dpkg-deb --fsys-tarfile "$package" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort >"$build/packaged.txt"
if ! diff -u "$build/installed.txt" "$build/packaged.txt" >&2; then
  echo "package.sh: the package and the install rules hold different files" >&2
  status=1
fi

# No file names the folder it was built in: an installed program must not look
# into a path of the build machine.
if grep -rlF "$PWD" "$build/staged" >&2; then
  echo "package.sh: these files name the build folder $PWD" >&2
  status=1
fi

# The files a user and Debian expect.
for file in usr/bin/nocta usr/libexec/nocta-display usr/lib/nocta/libnocta-sdl.so usr/lib/nocta/libnocta-chafa.so \
  usr/lib/nocta/libnocta-cairo.so \
  usr/share/nocta/NOCTA.DAT usr/share/nocta/CONSTELLATIONS.DAT usr/share/man/man1/nocta.1.gz \
  usr/share/doc/nocta/copyright usr/share/doc/nocta/changelog.gz \
  usr/share/bash-completion/completions/nocta usr/share/icons/hicolor/scalable/apps/nocta.svg; do
  grep -qxF "$file" "$build/packaged.txt" || { echo "package.sh: $file is missing" >&2; status=1; }
done
grep -q '^usr/share/applications/.*\.desktop$' "$build/packaged.txt" || { echo "package.sh: no desktop entry" >&2; status=1; }
grep -q '^usr/share/metainfo/.*\.metainfo\.xml$' "$build/packaged.txt" || { echo "package.sh: no AppStream data" >&2; status=1; }

# Depends names the package of every shared library that the program and the
# modules link (the modules' SDL2 and libchafa among them).
depends=$(dpkg-deb -f "$package" Depends)
# The package names alone, one a line.
depends_names=$(sed 's/([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n' | tr -d ' ')
needed=$(find "$build/staged" -type f -exec sh -c 'file -b "$1" | grep -q "^ELF"' _ {} \; -print |
  xargs -r readelf -d | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
for library in $needed; do
  path=$(/sbin/ldconfig -p | sed -n "s|^[[:space:]]*$library (.*) => ||p" | head -n 1)
  # dpkg knows a file by the name its package gave it, the link or its target.
  owner=""
  for name in "$path" "$(readlink -f "$path")"; do
    [ -n "$owner" ] || owner=$( (dpkg -S "$name" 2>/dev/null || true) | head -n 1 | cut -d: -f1)
  done
  if [ -z "$owner" ] || ! grep -qxF "$owner" <<<"$depends_names"; then
    echo "package.sh: $library (${owner:-no package}) is not in Depends: $depends" >&2
    status=1
  fi
done
for library in libsdl2-2.0-0 libchafa0; do
  grep -qxF "$library" <<<"$depends_names" || { echo "package.sh: Depends lacks $library" >&2; status=1; }
done

echo "== $package" >&2
dpkg-deb --info "$package" >&2
echo "== lintian" >&2
lintian --fail-on error --info --display-level '>=pedantic' "$package" >&2 || status=1
[ $status -eq 0 ] && echo "$package"
exit $status
