#!/usr/bin/env bash
# Time from start to first paint of the program's window against the least Qt Widgets window of
# the same size with one button (minimal-window), under an X server of its own (Xvfb, no window
# manager), runs interleaved, medians and the ratio printed. first-paint watches the server's
# DAMAGE events, so the figure is when the window's pixels are drawn, not when it is mapped; it
# also reports the processor time each program had used by then, the steadier figure when other
# work shares the machine.
# Usage: benchmarks/window-start.sh [BUILD_DIR] [RUNS]
#        PROGRAM=path/to/tableau-absences to time another build of the program
# Use a Release build; the machine being shared, only the ratios of one run compare.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages xvfb x11-utils libxcb-damage0-dev
build=${1:-build}
runs=${2:-21}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target first-paint minimal-window tableau-absences >/dev/null
program=${PROGRAM:-$build/window/tableau-absences}
baseline=$build/benchmarks/minimal-window

work=$(mktemp -d)
# A free display number: the first without a lock file.
display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    xdpyinfo -display ":$display" >/dev/null 2>&1 && break
    sleep 0.1
done
export DISPLAY=:$display XDG_RUNTIME_DIR=$work
chmod 700 "$work"

measure() { "$build/benchmarks/first-paint" "$1" 2>/dev/null | cut -d' ' -f1,2; }
# Warm the caches (fonts, libraries) for both before timing.
for _ in 1 2 3; do measure "$program" >/dev/null; measure "$baseline" >/dev/null; done
for run in $(seq "$runs"); do
    if [ $((run % 2)) -eq 0 ]; then
        echo "program $(measure "$program")"
        echo "baseline $(measure "$baseline")"
    else
        echo "baseline $(measure "$baseline")"
        echo "program $(measure "$program")"
    fi
done > "$work/times.txt"
python3 - "$work/times.txt" "$program" "$baseline" <<'PY'
import statistics, sys
wall = {'program': [], 'baseline': []}
cpu = {'program': [], 'baseline': []}
for line in open(sys.argv[1]):
    name, ms, processor = line.split()
    wall[name].append(float(ms))
    cpu[name].append(float(processor))
print(f'{"window":<40} {"runs":>5} {"median ms":>10} {"min ms":>8} {"median CPU ms":>14}')
for name, path in (('program', sys.argv[2]), ('baseline', sys.argv[3])):
    print(f'{path:<40} {len(wall[name]):>5} {statistics.median(wall[name]):>10.1f} '
          f'{min(wall[name]):>8.1f} {statistics.median(cpu[name]):>14.1f}')
ratio = statistics.median(wall['program']) / statistics.median(wall['baseline'])
cpuRatio = statistics.median(cpu['program']) / statistics.median(cpu['baseline'])
print(f'ratio of the medians: {ratio:.2f} (start to first paint), {cpuRatio:.2f} (processor time)')
PY
