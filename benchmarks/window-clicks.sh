#!/usr/bin/env bash
# The two clicks of the real window on long lists (WindowBenchmark): for "Copier depuis EDT" and
# "Coller dans le presse papiers", the time from the click until the result is in view (and, for
# publishing, on the clipboard) and the longest time the window could not answer. Each size runs
# in a process of its own under xvfb-run, RUNS times; with BEFORE set, that build's WindowBenchmark
# runs too, interleaved with this one, and both medians are printed.
# Usage: benchmarks/window-clicks.sh [BUILD_DIR] [RUNS] [SIZES...]
#        BEFORE=path/to/WindowBenchmark to time another build against this one
# Use a Release build; the machine being shared, only figures of one run compare.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages xvfb xauth
build=${1:-build}
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(150 2000 10000)
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target WindowBenchmark >/dev/null
python3 - "$build/benchmarks/WindowBenchmark" "${BEFORE:-}" "$runs" "${sizes[@]}" <<'PY'
import statistics, subprocess, sys
after, before, runs, sizes = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
programs = [('after', after)] + ([('before', before)] if before else [])

def run(program, size):
    out = subprocess.run(['xvfb-run', '-a', program, size], capture_output=True, text=True,
                         check=True).stdout
    fields = out.strip().splitlines()[-1].split()
    return [float(x) for x in fields[1:5]]  # import, frozen, publish, frozen

print(f'{"absences":<9} {"build":<7} {"import ms":>10} {"frozen ms":>10} {"publish ms":>11} '
      f'{"frozen ms":>10}')
for size in sizes:
    figures = {name: [] for name, _ in programs}
    for k in range(runs):
        order = programs if k % 2 == 0 else list(reversed(programs))
        for name, program in order:
            figures[name].append(run(program, size))
    for name, _ in programs:
        medians = [statistics.median(column) for column in zip(*figures[name])]
        print(f'{size:<9} {name:<7} ' + ' '.join(f'{m:>10.1f}' for m in medians))
PY
