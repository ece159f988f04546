#!/usr/bin/env bash
# Builds Kelvano (installing what it needs on Debian) and starts the editor
# in build/, where its word lists and help files are. `./run.sh FILE` opens a
# puzzle at start.
set -euo pipefail
fichiers=()
for f in "$@"; do
    # The editor runs in build/: name the file from where run.sh was called.
    fichiers+=("$(realpath -m -- "$f")")
done
cd "$(dirname "$0")"
KELVANO_TARGETS=kelvano source tools/setup.sh
cd build
exec ./kelvano "${fichiers[@]}"
