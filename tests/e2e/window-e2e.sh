#!/usr/bin/env bash
# The real program under a real X server: a list put on the clipboard by clipboard-owner, the two
# buttons clicked with xdotool at their places, the clipboard read back as another program
# reads it. A list with a missing column first: the message box, found by its caption, and the
# window still waiting. Leaves screenshots of the states in the output folder.
#
# Usage: window-e2e.sh PROGRAM CONVERTER OUTPUT_FOLDER SOURCE_FOLDER
# Exit status 77 (skipped) when Xvfb, xclip, xdotool or ImageMagick's import is missing, unless
# TABLEAU_REQUIRE_XVFB=1 (as in the test stages, which install them): then a failure.
set -uo pipefail

program=$1
converter=$2
out=$3
source=$4
sample=$source/samples/absences-deux-semaines.txt

source "$(dirname "$0")/e2e-lib.sh"
require_tools Xvfb xclip xdotool import

# Xvfb takes a free display and tells which one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until test -s "$work/display" || fail "Xvfb does not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY

shot() { import -window root "$out/$1" || fail "no screenshot $1"; }

# The buttons' centres in the window: the top bar's controls at their form places.
click_at() { # X Y in the window
    xdotool mousemove --sync $((winX + $1)) $((winY + $2)) click 1
}
readonly Import="528 19" Publish="712 19"

# 1. A list without its Salle column.
printf 'Professeurs\tClasse\tDate\t\r\nTotal\t\t\t\r\n' >"$work/no-salle.txt"
put_on_clipboard "$work/no-salle.txt"

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(main_window)
[ -n "$window" ] || fail "the program shows no window"
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/win/')"
echo "window at $winX,$winY, $winWIDTH x $winHEIGHT"
sleep 1 # the first paint, for the screenshot only
shot e2e-waiting.png

# A click that comes before the window is ready for it may be lost: click again, at most twice.
box=
for attempt in 1 2 3; do
    click_at $Import
    box=$(visible_window 5 '^Tableau-absences$')
    [ -n "$box" ] && break
done
[ -n "$box" ] || fail "no message box captioned Tableau-absences"
eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/box/')"
centreX=$((boxX + boxWIDTH / 2))
centreY=$((boxY + boxHEIGHT / 2))
echo "message box centred at $centreX,$centreY"
[ $((centreX - 640)) -ge -2 ] && [ $((centreX - 640)) -le 2 ] && [ $((centreY - 512)) -ge -2 ] \
    && [ $((centreY - 512)) -le 2 ] || fail "message box not centred on the screen: $centreX,$centreY"
sleep 0.5
shot e2e-message.png
xdotool windowfocus --sync "$box"
xdotool key Return
box_gone() { ! xdotool search --onlyvisible --name '^Tableau-absences$' >/dev/null; }
wait_until box_gone || fail "the message box does not close on OK"

# Still waiting: "Coller dans le presse papiers" does nothing, the list stays on the clipboard.
click_at $Publish
sleep 0.5
[ "$(targets | grep -c '^text/html$')" = 0 ] || fail "published while waiting"

# 2. The sample list: imported, then published.
put_on_clipboard "$sample"
click_at $Import
sleep 1
has_target text/html && fail "published at import"
shot e2e-imported.png

click_at $Publish
if ! wait_until has_target text/html; then
    # Lost clicks again: where "Copier depuis EDT" was hidden by the import, a click hits nothing.
    for attempt in 1 2; do
        click_at $Import
        sleep 1
        click_at $Publish
        wait_until has_target text/html && break
    done
fi
has_target text/html || fail "no text/html on the clipboard after publishing"
targets | sort >"$work/targets"
for target in text/html text/plain UTF8_STRING; do
    grep -qx "$target" "$work/targets" || fail "the clipboard does not offer $target: $(cat "$work/targets")"
done
echo "clipboard targets: $(tr '\n' ' ' <"$work/targets")"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/table.html" || fail "text/html unreadable"
timeout 5 xclip -selection clipboard -o -t text/plain >"$work/table.txt" || fail "text/plain unreadable"
# Expected: the converter's document with what the clipboard adds. The text is the table as a
# spreadsheet copies it, kept in tests/e2e/expected/table.txt.
expected_clipboard_html "$converter" "$sample" >"$work/expected.html"
compare() { # ACTUAL EXPECTED WHAT
    cmp -s "$1" "$2" && return 0
    diff "$2" "$1" | head -20
    fail "$3 differs from what is expected"
}
compare "$work/table.html" "$work/expected.html" text/html
compare "$work/table.txt" "$source/tests/e2e/expected/table.txt" text/plain
sleep 0.5
shot e2e-published.png
echo "screenshots: $out/e2e-waiting.png e2e-message.png e2e-imported.png e2e-published.png"
