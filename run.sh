#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvanta (optionally with a document to open).
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
orvanta_install_missing
orvanta_build
exec "$ORVANTA_BUILD/orvanta" "$@"
