#!/usr/bin/env bash
# Builds the fuzz targets with clang (see fuzz/CMakeLists.txt): Kelvano's
# core instrumented for libFuzzer, ASan and UBSan, Qt used as installed.
# Output: build-fuzz/fuzz_* beside this folder, or in the folder given.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="${1:-$racine/build-fuzz}"
if [ ! -f "$sortie/CMakeCache.txt" ]; then
    generateur=()
    command -v ninja >/dev/null && generateur=(-G Ninja)
    CXX=clang++ cmake -S "$racine/fuzz" -B "$sortie" "${generateur[@]}" -DCMAKE_BUILD_TYPE=None >/dev/null
fi
cmake --build "$sortie" --parallel "$(nproc)" --target \
    fuzz_gridfile fuzz_verification fuzz_remplissage fuzz_mesmots fuzz_publication fuzz_ipuz
