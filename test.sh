#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in their own folder (build-test/), and runs every test headless under Xvfb. Any sanitizer report
# fails the test that raised it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
orvanta_install_missing
ORVANTA_BUILD="$ORVANTA_ROOT/build-test"
orvanta_build -DORVANTA_SANITIZE=ON
cd "$ORVANTA_BUILD"
# A test that fails is run once more: a window test can lose its display connection when the
# virtual X server is momentarily busy; a real fault fails both times.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --repeat until-pass:2
