#!/usr/bin/env bash
# Builds Kelvano (installing what it needs on Debian) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
