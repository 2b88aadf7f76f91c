#!/usr/bin/env bash
# Times the converter as a whole process against a floor, a plain program that copies its standard
# input to its standard output (copy-input), in the same run: both read the list on standard
# input, runs interleaved, medians and the ratio printed, with the converter's peak memory.
# Lists: 150 (a week), 10,000 (a year) and 100,000 generated absences and the 8.7 MB list of
# measure-limits.sh, each in date order, grouped by teacher (as the timetable program copies it;
# for the 8.7 MB list, the order that script writes), in random order and in reversed date order.
# Usage: benchmarks/converter-timing.sh [BUILD_DIR] [RUNS]
#        CONVERTER=path/to/tableau-absences-cli to time another converter (default: BUILD_DIR's)
#        SIZES="150 10000" to time fewer lists ("long" is the 8.7 MB list)
# Use a Release build; the machine being shared, only the ratios of one run compare.
set -euo pipefail
build=${1:-build}
runs=${2:-11}
converter=${CONVERTER:-$build/cli/tableau-absences-cli}
floor=$build/benchmarks/copy-input
sizes=${SIZES:-150 10000 100000 long}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-8s %-9s %10s %13s %11s %7s %9s\n' absences order bytes "converter ms" "floor ms" ratio "peak MB"
for n in $sizes; do
    for order in date teacher random reversed; do
        "$build/benchmarks/generate-list" "$n" "$order" > "$work/list.txt"
        python3 - "$converter" "$floor" "$work/list.txt" "$runs" "$n" "$order" <<'PY'
import os, statistics, sys, time
converter, floor, path, runs, n, order = sys.argv[1:7]

def timed(program):
    # Wall time from start to exit (posix_spawn, the cheapest start Python has, the same for
    # both), and the peak resident memory from the kernel's accounting.
    given = os.open(path, os.O_RDONLY)
    nowhere = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(program, [program], os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, given, 0),
                                       (os.POSIX_SPAWN_DUP2, nowhere, 1)])
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    os.close(given)
    os.close(nowhere)
    if status != 0:
        sys.exit(f'{program} failed on {path}')
    return elapsed * 1000, usage.ru_maxrss / 1024

times = {converter: [], floor: []}
peak = 0
for run in range(int(runs)):
    # Interleaved, the first one alternating, so that a slow spell of the machine hits both.
    for program in ((converter, floor) if run % 2 == 0 else (floor, converter)):
        ms, mb = timed(program)
        times[program].append(ms)
        if program == converter:
            peak = max(peak, mb)
mine, base = statistics.median(times[converter]), statistics.median(times[floor])
print(f'{n:<8} {order:<9} {os.path.getsize(path):>10} {mine:>13.1f} {base:>11.1f} '
      f'{mine / base:>7.1f} {peak:>9.0f}')
PY
    done
done
