#!/usr/bin/env bash
# Sets up and builds NOCTA, then runs it from the repository root.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTA_TESTS=OFF -DNOCTA_BENCH=OFF
exec build/nocta "$@"
