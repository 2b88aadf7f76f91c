#!/usr/bin/env bash
# Times the converter as a whole process on generated lists of a week, a term and a year.
# Usage: benchmarks/converter-timing.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-10s %10s %12s %12s\n' absences bytes "best (ms)" "peak RSS (KB)"
for n in 150 2000 10000; do
    "$build/benchmarks/generate-list" "$n" > "$work/list.txt"
    best=
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$build/cli/tableau-absences-cli" "$work/list.txt" > /dev/null
        elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    rss=$( { /usr/bin/time -f '%M' "$build/cli/tableau-absences-cli" "$work/list.txt" \
             > /dev/null; } 2>&1 )
    printf '%-10s %10s %12s %12s\n' "$n" "$(stat -c %s "$work/list.txt")" "$best" "$rss"
done
