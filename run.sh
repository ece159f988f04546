#!/usr/bin/env bash
# Builds Kelvano (installing what it needs on Debian) and starts the editor
# in build/, where its word lists and help files are.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
cd build
exec ./kelvano "$@"
