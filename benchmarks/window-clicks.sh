#!/usr/bin/env bash
# The two clicks of the real window on long lists (WindowBenchmark): for "Copier depuis EDT" and
# "Coller dans le presse papiers", the time from the click until the result is in view (and, for
# publishing, on the clipboard), until every row of the view is laid out, the longest time the
# window could not answer, and the process's peak memory. Each size runs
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
    """import ms, its freeze, publish ms, its freeze, ms until every row is laid out and the
    longest freeze meanwhile (a build that lays the table out at once: publish ms and 0), peak
    memory in MB."""
    done = subprocess.run(['xvfb-run', '-a', '/usr/bin/time', '-f', '%M', program, size],
                          capture_output=True, text=True, check=True)
    lines = done.stdout.strip().splitlines()
    values = [float(x) for x in lines[-1].split()[1:-1]]
    if len(values) == 4:  # no "laid out ms" columns
        values += [values[2], 0]
    return values + [int(done.stderr.strip().splitlines()[-1]) / 1024]

print(f'{"absences":<9} {"build":<7} {"import ms":>10} {"frozen ms":>10} {"publish ms":>10} '
      f'{"frozen ms":>10} {"laid out":>10} {"frozen ms":>10} {"peak MB":>10}')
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
