#!/usr/bin/env bash
# Fuzzes the grid-file reader for a bounded time (seconds, default 30).
# Fails on any crash, leak, hang, sanitizer report or broken round trip.
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
duree="${1:-30}"
binaire="$ici/../build-fuzz/fuzz_gridfile"
"$ici/build.sh" "$binaire"

# Inputs found this run go to a scratch folder; the seeds stay as committed.
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ici/lsan.supp:print_suppressions=0"
cd "$travail"
"$binaire" -max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$ici/../build-fuzz/" \
    "$travail" "$ici/corpus"
