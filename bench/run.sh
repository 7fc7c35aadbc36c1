#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs every one of them: the core ones, then the picture
# ones (*_glbench) and the dialog-model ones (*_appbench) in a build with the windows library,
# under Xvfb. Benchmarks that compare a figure with a reference measured in the same run print it as
# a line "ratio <what> <figure> (goal ...)"; those lines are gathered at the end.
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
orvanta_install_missing libmuparser-dev
build="$ORVANTA_ROOT/bench/build"
ratios="$(mktemp)"
trap 'rm -f "$ratios"' EXIT
cmake -S "$ORVANTA_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_GUI=OFF \
    -DORVANTA_BUILD_TESTS=OFF -DORVANTA_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)"
for exe in "$build"/bench/*_bench; do
    [ -x "$exe" ] || continue
    echo "== $(basename "$exe")"
    "$exe" "$@" | tee -a "$ratios"
done

glbuild="$ORVANTA_ROOT/bench/build-gl"
cmake -S "$ORVANTA_ROOT" -B "$glbuild" -DCMAKE_BUILD_TYPE=Release -DORVANTA_BUILD_GUI=ON \
    -DORVANTA_BUILD_TESTS=OFF -DORVANTA_BUILD_BENCH=ON
cmake --build "$glbuild" -j "$(nproc)"
for exe in "$glbuild"/bench/*_glbench "$glbuild"/bench/*_appbench; do
    [ -x "$exe" ] || continue
    echo "== $(basename "$exe")"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" "$@" | tee -a "$ratios"
done

echo
echo "== ratios (each figure over its reference in the same run)"
# The reporters print without colour; codes that still reach the log are taken out before the lines
# are gathered, so that none is lost for a code in front of it.
sed 's/\x1b\[[0-9;]*m//g' "$ratios" | grep '^ratio ' || echo "(none)"
