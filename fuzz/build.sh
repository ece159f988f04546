#!/usr/bin/env bash
# Builds the grid-file reader's fuzzer with clang: our sources instrumented
# (libFuzzer, ASan, UBSan), Qt used as installed. Output: $1 (default
# build-fuzz/fuzz_gridfile beside this folder).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="${1:-$racine/build-fuzz/fuzz_gridfile}"
mkdir -p "$(dirname "$sortie")"
sources=(
    "$racine/fuzz/fuzz_gridfile.cpp"
    "$racine/src/document/FormatGrille.cpp"
    "$racine/src/document/LignesTexte.cpp"
    "$racine/src/document/Conversions.cpp"
    "$racine/src/document/GridDocument.cpp"
    "$racine/src/document/GenreFleche.cpp"
)
# Rebuild only when a source is newer than the binary.
if [ -x "$sortie" ]; then
    a_jour=1
    for s in "${sources[@]}" "$racine"/src/document/*.h "$0"; do
        [ "$s" -nt "$sortie" ] && a_jour=0
    done
    [ "$a_jour" = 1 ] && exit 0
fi
# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$racine/src" $(pkg-config --cflags Qt6Core Qt6Gui) \
    "${sources[@]}" \
    $(pkg-config --libs Qt6Core Qt6Gui) \
    -o "$sortie"
