#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in their own folder (build-test/), and runs every test headless under Xvfb. Any sanitizer report
# fails the test that raised it. The benchmarks are built in the same folder but not run (bench/run.sh
# runs them in a release build): a change that breaks one fails here.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
orvanta_install_missing
ORVANTA_BUILD="$ORVANTA_ROOT/build-test"
orvanta_build -DORVANTA_SANITIZE=ON -DORVANTA_BUILD_BENCH=ON
cd "$ORVANTA_BUILD"
# Each ctest entry runs one GoogleTest suite in one process; a failing entry's output names its
# failed cases. An entry that fails is run up to twice more, all of its cases: on a busy machine a
# window test can fail to connect to the virtual X server, and the leak check at a program's exit has
# been seen to crash in its own thread scan (after every check of the test passed); a real fault
# fails every time.
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --repeat until-pass:3 \
    || status=$?
# Cases that skipped themselves (no OpenGL context, a missing tool) pass inside their suite's entry.
skipped=$(grep -ahoE '^\[  SKIPPED \] [^ ]+\.[^ ]+' Testing/Temporary/LastTest.log | sort -u || true)
if [ -n "$skipped" ]; then
    echo "Skipped cases:"
    echo "$skipped"
fi
exit "$status"
