#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless under Xvfb.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
orvanta_install_missing
orvanta_build
cd "$ORVANTA_BUILD"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
