#!/usr/bin/env bash
# The published table outlives the window, under a real X server (Xvfb) with a real window
# manager (openbox), and the desktop knows the window:
# 1. the window's WM_CLASS is the desktop entry's StartupWMClass, and it carries the icon in the
#    three sizes of the package (_NET_WM_ICON);
# 2. published, then closed as a user closes it (Alt+F4, taken by the window manager): the
#    clipboard still offers the same targets, text/html and text/plain give the bytes read before
#    the close; what serves them shows no window and uses no CPU; once xclip takes the clipboard,
#    no process of ours is left within a second;
# 3. published, then something else copied, then closed: no process of ours is left;
# 4. published, then closed while a clipboard manager runs (a minimal one, the stand-in): the
#    table is handed to the manager, no process of ours is left, the manager serves the bytes;
# 5. the same with a manager that keeps only the text (as xfce4-clipman does), then with one that
#    never answers: the keeper takes the clipboard and serves the same bytes.
#
# Leaves a screenshot of the published window in its openbox frame in the output folder.
#
# Usage: clipboard-after-close-e2e.sh PROGRAM OUTPUT_FOLDER SOURCE_FOLDER MANAGER_STAND_IN
# Exit status 77 (skipped) when a tool is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in the test
# stages, which install them): then a failure.
set -uo pipefail

program=$1
out=$2
source=$3
manager=$4
sample=$source/samples/absences-deux-semaines.txt
desktop_entry=$source/packaging/fr.tableauabsences.TableauAbsences.desktop

source "$(dirname "$0")/e2e-lib.sh"
require_tools Xvfb xclip xdotool openbox xprop import
# Every process of ours on this display is ended too, the clipboard keeper included.
extra_pids() { [ -n "${program_file:-}" ] && ours; }
lacks_target() { ! has_target "$1"; }

# The processes of ours: those running this program file on this X server. Other runs of the
# same program on other displays are not ours.
program_file=$(readlink -f "$program")
ours() {
    local pid
    for pid in $(pgrep -x "$(basename "$program_file" | cut -c1-15)"); do
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program_file" ] || continue
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && echo "$pid"
    done
}
none_of_ours() { [ -z "$(ours)" ]; }

# CPU time of a process, user and system, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start_display_with_openbox

clients() { xprop -root _NET_CLIENT_LIST | sed -n 's/.*window id # *//p'; }

# Starts the program, imports the sample and publishes it; sets window and program_pid.
start_and_publish() {
    put_on_clipboard "$sample"
    QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    window=$(main_window)
    [ -n "$window" ] || fail "the program shows no window"
    # Places in the window: xdotool's geometry of a window framed by openbox counts the title
    # bar twice.
    click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
    # A click that comes before the window is ready for it may be lost: both clicks again, at
    # most three times ("Copier depuis EDT" hides after a good import, so a second click on its
    # place hits nothing).
    local attempt
    for attempt in 1 2 3; do
        sleep 0.5
        click_at 528 19
        sleep 0.5
        click_at 712 19
        wait_until has_target text/html && return 0
    done
    fail "no text/html on the clipboard after publishing"
}

# Closes the window as a user does: Alt+F4 to the focused window, taken by the window manager,
# which asks the window to close. Waits for the program to end.
close_window() {
    xdotool windowactivate --sync "$window" || fail "cannot focus the window"
    local pressed
    pressed=$(date +%s%N)
    xdotool key alt+F4
    wait_for_end "$program_pid" "$pressed" 10000000000
    running "$program_pid" && fail "the program does not end on Alt+F4"
    wait "$program_pid"
    local status=$?
    [ "$status" = 0 ] || fail "the program ended with status $status"
    echo "the program ended $((waited / 1000000)) ms after Alt+F4"
}

# A process that has ended but is not yet reaped by its new parent (a zombie) no longer runs.
running() { # PID
    local state
    state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]
}

# Polls every 10 ms until process PID ends or LIMIT nanoseconds have passed since STARTED
# (date +%s%N); leaves the nanoseconds since STARTED in waited.
exec 9<> <(:) # a descriptor that never gives data: read -t on it is a sleep without a process
wait_for_end() { # PID STARTED LIMIT
    local now
    now=$(date +%s%N)
    while running "$1" && [ $((now - $2)) -lt "$3" ]; do
        read -r -t 0.01 -u 9
        now=$(date +%s%N)
    done
    waited=$((now - $2))
}

# Waits until a second after STARTED for a process to end; prints the time it took.
ends_within_a_second() { # PID STARTED WHAT
    wait_for_end "$1" "$2" 1000000000
    running "$1" && fail "$3: process $1 still running after a second"
    echo "$3: process $1 ended within $((waited / 1000000)) ms"
}

echo "== the window and the desktop"
start_and_publish
wm_class=$(xprop -id "$window" WM_CLASS | sed 's/^WM_CLASS(STRING) = //')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
echo "WM_CLASS: $wm_class; StartupWMClass: $startup_class"
[ "$wm_class" = "\"tableau-absences\", \"$startup_class\"" ] \
    || fail "WM_CLASS $wm_class does not match StartupWMClass=$startup_class"
icons=$(xprop -len 1000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
echo "_NET_WM_ICON: $icons"
[ "$icons" = "Icon (48 x 48) Icon (128 x 128) Icon (256 x 256) " ] \
    || fail "the window's icons are not the package's: '$icons'"

sleep 0.5 # the last paint, for the screenshot only
import -window root "$out/e2e-openbox-published.png" || fail "no screenshot"

echo "== published, then closed: the table stays"
targets | sort >"$work/targets-before"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/before.html" || fail "text/html unreadable"
timeout 5 xclip -selection clipboard -o -t text/plain >"$work/before.txt" || fail "text/plain unreadable"
[ -s "$work/before.html" ] && [ -s "$work/before.txt" ] || fail "empty table on the clipboard"
close_window
keeper=$(ours)
[ "$(wc -w <<<"$keeper")" = 1 ] || fail "one process of ours expected after the close: '$keeper'"
echo "kept by process $keeper: $(tr '\0' ' ' <"/proc/$keeper/cmdline")"
[ -z "$(clients)" ] || fail "windows still shown after the close: $(clients)"
targets | sort >"$work/targets-after"
cmp -s "$work/targets-before" "$work/targets-after" \
    || fail "targets differ: before $(tr '\n' ' ' <"$work/targets-before"), after $(tr '\n' ' ' <"$work/targets-after")"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/after.html" || fail "text/html unreadable after the close"
timeout 5 xclip -selection clipboard -o -t text/plain >"$work/after.txt" || fail "text/plain unreadable after the close"
cmp "$work/before.html" "$work/after.html" || fail "text/html differs after the close"
cmp "$work/before.txt" "$work/after.txt" || fail "text/plain differs after the close"
echo "same targets ($(wc -l <"$work/targets-after")), same text/html ($(wc -c <"$work/after.html") bytes) and text/plain ($(wc -c <"$work/after.txt") bytes)"
ticks_before=$(cpu_ticks "$keeper")
sleep 3
ticks_after=$(cpu_ticks "$keeper")
echo "keeper's CPU time over 3 s: $((ticks_after - ticks_before)) ticks of 1/$(getconf CLK_TCK) s; its memory: $(sed -n 's/^VmRSS: *//p' "/proc/$keeper/status") resident"
[ $((ticks_after - ticks_before)) -le 1 ] || fail "the keeper uses CPU while it waits"
echo "autre chose" >"$work/other.txt"
taken=$(date +%s%N)
xclip -quiet -selection clipboard -i "$work/other.txt" >/dev/null 2>&1 &
pids+=($!)
ends_within_a_second "$keeper" "$taken" "the keeper, once xclip took the clipboard"
none_of_ours || fail "processes of ours still running: $(ours)"
[ "$(timeout 5 xclip -selection clipboard -o)" = "autre chose" ] || fail "the clipboard lost xclip's text"

echo "== published, something else copied, then closed: nothing stays"
start_and_publish
put_on_clipboard "$work/other.txt"
wait_until lacks_target text/html || fail "xclip did not take the clipboard"
close_window
# A keeper would have started before the program ended, as it takes the clipboard first.
none_of_ours || fail "processes of ours still running after the close: $(ours)"
echo "no process of ours once the program ended"
[ "$(timeout 5 xclip -selection clipboard -o)" = "autre chose" ] || fail "the clipboard lost xclip's text"

echo "== published, then closed while a clipboard manager runs: the manager keeps it"
"$manager" >"$work/manager.log" 2>&1 &
manager_pid=$!
pids+=("$manager_pid")
wait_until grep -qx ready "$work/manager.log" || fail "the clipboard manager does not start"
start_and_publish
timeout 5 xclip -selection clipboard -o -t text/html >"$work/before.html" || fail "text/html unreadable"
timeout 5 xclip -selection clipboard -o -t text/plain >"$work/before.txt" || fail "text/plain unreadable"
close_window
none_of_ours || fail "processes of ours still running beside the clipboard manager: $(ours)"
echo "no process of ours once the program ended; the manager: $(tr '\n' ' ' <"$work/manager.log")"
grep -qx "saved 3" "$work/manager.log" \
    || fail "the clipboard manager did not save the table from the program: $(tr "\\n" " " <"$work/manager.log")"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/after.html" || fail "text/html unreadable after the close"
timeout 5 xclip -selection clipboard -o -t text/plain >"$work/after.txt" || fail "text/plain unreadable after the close"
cmp "$work/before.html" "$work/after.html" || fail "text/html differs after the close"
cmp "$work/before.txt" "$work/after.txt" || fail "text/plain differs after the close"
echo "the manager serves the same text/html and text/plain"
kill "$manager_pid"
wait "$manager_pid" 2>/dev/null

# A manager that does not keep the table whole: the keeper keeps it, as without a manager.
for kind in --text-only --silent; do
    echo "== published, then closed while a clipboard manager $kind runs: the keeper keeps it"
    "$manager" "$kind" >"$work/manager.log" 2>&1 &
    manager_pid=$!
    pids+=("$manager_pid")
    wait_until grep -qx ready "$work/manager.log" || fail "the clipboard manager does not start"
    start_and_publish
    timeout 5 xclip -selection clipboard -o -t text/html >"$work/before.html" || fail "text/html unreadable"
    timeout 5 xclip -selection clipboard -o -t text/plain >"$work/before.txt" || fail "text/plain unreadable"
    close_window
    # Asked once, and given up within the program's own wait, not Qt's 5 s after it.
    [ "$waited" -lt 4500000000 ] || fail "$kind: the program lingered $((waited / 1000000)) ms after Alt+F4"
    echo "the manager: $(tr '\n' ' ' <"$work/manager.log")"
    keeper=$(ours)
    [ "$(wc -w <<<"$keeper")" = 1 ] || fail "$kind: one process of ours expected after the close: '$keeper'"
    timeout 5 xclip -selection clipboard -o -t text/html >"$work/after.html" || fail "$kind: text/html unreadable after the close"
    timeout 5 xclip -selection clipboard -o -t text/plain >"$work/after.txt" || fail "$kind: text/plain unreadable after the close"
    cmp "$work/before.html" "$work/after.html" || fail "$kind: text/html differs after the close"
    cmp "$work/before.txt" "$work/after.txt" || fail "$kind: text/plain differs after the close"
    echo "kept by process $keeper: the same text/html and text/plain"
    taken=$(date +%s%N)
    xclip -quiet -selection clipboard -i "$work/other.txt" >/dev/null 2>&1 &
    pids+=($!)
    ends_within_a_second "$keeper" "$taken" "the keeper, once xclip took the clipboard"
    kill "$manager_pid"
    wait "$manager_pid" 2>/dev/null
done
echo "passed"
