#!/usr/bin/env bash
# Builds the benchmarks (Release, core only) and runs every one of them.
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
orvanta_install_missing libmuparser-dev
build="$ORVANTA_ROOT/bench/build"
cmake -S "$ORVANTA_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_GUI=OFF \
    -DORVANTA_BUILD_TESTS=OFF -DORVANTA_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"
for exe in "$build"/bench/*_bench; do
    [ -x "$exe" ] || continue
    echo "== $(basename "$exe")"
    "$exe" "$@"
done
