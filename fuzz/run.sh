#!/usr/bin/env bash
# Fuzzes each target for a bounded time: run.sh [SECONDS [TARGET...]]
# (default 30 s each, every target). Fails on any crash, leak, hang,
# sanitizer report or finding of a target's own checks; the input that
# led there is kept in build-fuzz/.
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
duree="${1:-30}"
shift || true
cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(gridfile verification remplissage mesmots publication ipuz)
"$ici/build.sh" >/dev/null

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ici/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
for cible in "${cibles[@]}"; do
    corpus="$ici/corpus/grilles"
    [ "$cible" = mesmots ] && corpus="$ici/corpus/mesmots"
    [ "$cible" = ipuz ] && corpus="$ici/corpus/ipuz"
    # Inputs found this run go to a scratch folder; the seeds stay as committed.
    travail="$(mktemp -d)"
    echo "== fuzz_$cible, $duree s"
    ( cd "$travail" && "$ici/../build-fuzz/fuzz_$cible" -max_total_time="$duree" -timeout=10 \
        -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
        -artifact_prefix="$ici/../build-fuzz/fuzz_$cible-" "$travail" "$corpus" ) || { rm -rf "$travail"; exit 1; }
    rm -rf "$travail"
done
