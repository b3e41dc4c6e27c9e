#!/usr/bin/env bash
# The whole check, as the CI runs it: installs the Debian packages that are
# missing (scripts/packages.txt), then
#   1. a normal build (warnings as errors, with the benchmarks) and its tests,
#   2. valgrind's memcheck on a batch run of several maps,
#   3. the web page built with Emscripten and driven in headless Chromium,
#      against the native program just built,
#   4. a build with AddressSanitizer and UndefinedBehaviorSanitizer and its tests,
#   5. the libFuzzer targets built with clang and run briefly on their corpora,
#   6. the Debian package, its contents and lintian.
# Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

scripts/setup.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_WERROR=ON
ctest --test-dir build-test --output-on-failure -j "$jobs"
# valgrind's memcheck on a batch run of several maps.
scripts/memcheck.sh build-test/nocta

# The web page: built with Emscripten, then driven in headless Chromium and
# compared with the native program just built.
scripts/build-web.sh build-web
NOCTA_SITE=build-web/site NOCTA_BINARY=build-test/nocta node --test web/tests/page.test.mjs web/tests/app.test.mjs web/tests/live.test.mjs

scripts/setup.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DNOCTA_WERROR=ON -DNOCTA_SANITIZE=ON -DNOCTA_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Brief runs of the fuzz targets on their corpora (clang's libFuzzer).
scripts/run-fuzzers.sh

# The Debian package, its contents and lintian.
scripts/package.sh >/dev/null
