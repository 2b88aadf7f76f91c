#!/usr/bin/env bash
# The real program under a real X server: a normal week (60 absences, 12 a day) published, then,
# after a click in the view, Ctrl+End brings the table's last row and its bottom border into
# view; Ctrl+Home takes them away; the wheel brings them back. Read from screenshots: the table's bottom
# border is the only long dark line a browser (and so the view) draws. The pictures stay in the
# output folder.
#
# Usage: table-reach-e2e.sh PROGRAM OUTPUT_FOLDER
# Exit status 77 (skipped) when Xvfb, xclip, xdotool or ImageMagick is missing, unless
# TABLEAU_REQUIRE_XVFB=1 (as in the test stages, which install them): then a failure.
set -uo pipefail

program=$1
out=$2
mkdir -p "$out"

source "$(dirname "$0")/e2e-lib.sh"
require_tools Xvfb xclip xdotool import convert python3

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until test -s "$work/display" || fail "Xvfb does not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY

# The week: Monday 7 to Friday 11 December 2026, twelve absences a day.
{
    printf 'Professeurs\tClasse\tSalle\tDate\t\r\n'
    for day in 07 08 09 10 11; do
        for k in $(seq 0 11); do
            printf 'M. PROF%d\t%dA\t%d\t%s/12/26 de %02dh00 \xe0 %02dh00\t\r\n' \
                "$k" $((3 + k % 4)) $((100 + k)) "$day" $((8 + k % 10)) $((9 + k % 10))
        done
    done
} | iconv -f WINDOWS-1252 -t UTF-8 >"$work/week.txt"
xclip -quiet -selection clipboard -i "$work/week.txt" >/dev/null 2>&1 &
pids+=($!)
wait_until has_target UTF8_STRING || fail "xclip does not serve the list"

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(main_window)
[ -n "$window" ] || fail "the program shows no window"
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/win/')"
click_at() { xdotool mousemove --sync $((winX + $1)) $((winY + $2)) click 1; }
readonly Import="528 19" Publish="712 19"
# Inside the view: below the top bar and the hint strip.
readonly InView="$((winWIDTH / 2)) $((winHEIGHT - 20))"

# A click that comes before the window is ready for it may be lost: try again, at most twice.
for attempt in 1 2 3; do
    click_at $Import
    sleep 1
    click_at $Publish
    wait_until has_target text/html && break
done
has_target text/html || fail "the week was not published"

# Whether the screenshot shows the table's bottom border (a dark line 700 pixels long or more,
# three pixels high) with a filled cell of the last entry row above it.
shows_last_row() { # PICTURE
    convert "$1" -depth 8 rgb:"$work/shot.rgb" || return 1
    python3 - "$work/shot.rgb" "$(identify -format '%w %h' "$1")" <<'PY'
import sys
path, size = sys.argv[1], sys.argv[2].split()
width, height = int(size[0]), int(size[1])
data = open(path, 'rb').read()
def pixel(x, y):
    i = 3 * (y * width + x)
    return tuple(data[i:i + 3])
dark, yellow = (84, 84, 84), (255, 255, 0)
for y in range(height):
    run = best = 0
    for x in range(width):
        run = run + 1 if pixel(x, y) == dark else 0
        best = max(best, run)
    if best >= 700:
        # The last entries' row lies one empty row (60 px and the gaps) above the border.
        above = [pixel(x, y - k) for k in range(64, 130) if y - k >= 0 for x in range(0, width, 7)]
        sys.exit(0 if yellow in above else 1)
sys.exit(1)
PY
}

shot() { import -window root "$out/$1" || fail "no screenshot $1"; }
sleep 0.5
shot reach-published.png
shows_last_row "$out/reach-published.png" && fail "the whole week fits in the view: nothing to reach"

click_at $InView
xdotool key ctrl+End
sleep 0.5
shot reach-end.png
shows_last_row "$out/reach-end.png" || fail "Ctrl+End does not bring the last row into view"

xdotool key ctrl+Home
sleep 0.5
shot reach-home.png
shows_last_row "$out/reach-home.png" && fail "Ctrl+Home does not go back to the top"

xdotool click --repeat 40 --delay 20 5
sleep 0.5
shot reach-wheel.png
shows_last_row "$out/reach-wheel.png" || fail "the wheel does not bring the last row into view"
echo "pictures: $out/reach-published.png reach-end.png reach-home.png reach-wheel.png"
