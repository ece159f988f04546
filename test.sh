#!/usr/bin/env bash
# Builds Kelvano (installing what it needs on Debian) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 600
# Fuzz each target briefly (15 s each: the grid-file reader, the checker, the
# fill, Mes mots, the export writers, the ipuz reader); a crash, leak, hang
# or finding fails.
fuzz/run.sh 15 > build/fuzz.log 2>&1 || { tail -60 build/fuzz.log; exit 1; }
