#!/usr/bin/env bash
# Builds Kelvano (installing what it needs on Debian) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
# Fuzz the grid-file reader briefly; a crash, leak, hang or broken round trip fails.
fuzz/run.sh 30 > build/fuzz_gridfile.log 2>&1 || { tail -60 build/fuzz_gridfile.log; exit 1; }
