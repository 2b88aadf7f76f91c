#!/usr/bin/env bash
# The whole work with the keyboard alone, on the real program under a real X server (Xvfb) with
# a window manager (openbox), real key presses (xdotool) and the real clipboard (xclip):
# 1. Tab, Tab to "Copier depuis EDT", Space with a list lacking its Salle column: the message box
#    comes, Return closes it;
# 2. Tab to "couleur", Space: the colour dialog comes, Escape closes it;
# 3. Tab to "Samedi", Space checks it; Tab to "Garder Groupes", Space unchecks it;
# 4. the sample list copied, Ctrl+V takes it, Alt+P ("Coller dans le &presse papiers") publishes;
# 5. the clipboard read back: the table of the sample with Saturday and without groups.
# Leaves a screenshot of the published window in the output folder.
#
# Usage: keyboard-e2e.sh PROGRAM CONVERTER OUTPUT_FOLDER SOURCE_FOLDER
# Exit status 77 (skipped) when a tool is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in the test
# stages, which install them): then a failure.
set -uo pipefail

program=$1
converter=$2
out=$3
source=$4
sample=$source/samples/absences-deux-semaines.txt

source "$(dirname "$0")/e2e-lib.sh"
require_tools Xvfb xclip xdotool openbox xprop import
start_display_with_openbox

active_window() { xdotool getactivewindow 2>/dev/null; }
is_active() { [ "$(active_window)" = "$1" ]; }
not_active() { ! is_active "$1"; }
# Keys to the window that has the keyboard focus, as the user types them.
keys() { xdotool key --delay 50 "$@"; }

printf 'Professeurs\tClasse\tDate\t\r\nTotal\t\t\t\r\n' >"$work/no-salle.txt"
put_on_clipboard "$work/no-salle.txt"

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(main_window)
[ -n "$window" ] || fail "the program shows no window"
xdotool windowactivate --sync "$window" || fail "the window takes no keyboard focus"

echo "== Tab, Tab, Space: Copier depuis EDT, with a list lacking its Salle column"
keys Tab Tab space
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tableau-absences$' | head -1)
[ -n "$box" ] || fail "no message box: Tab, Tab did not reach \"Copier depuis EDT\""
wait_until is_active "$box" || xdotool windowactivate --sync "$box"
keys Return
box_gone() { ! xdotool search --onlyvisible --name '^Tableau-absences$' >/dev/null; }
wait_until box_gone || fail "the message box does not close on Return"
wait_until is_active "$window" || xdotool windowactivate --sync "$window"

echo "== Tab, Space: couleur"
keys Tab space
wait_until not_active "$window" || fail "no colour dialog: Tab did not reach \"couleur\""
dialog=$(active_window)
echo "colour dialog: $(xdotool getwindowname "$dialog")"
keys Escape
wait_until is_active "$window" || fail "the colour dialog does not close on Escape"

echo "== Tab, Space, Tab, Space: Samedi checked, Garder Groupes unchecked"
keys Tab space Tab space

echo "== Ctrl+V, Alt+P: the sample taken and published"
put_on_clipboard "$sample"
is_active "$window" || xdotool windowactivate --sync "$window"
keys ctrl+v alt+p
wait_until has_target text/html || fail "nothing published after Ctrl+V, Alt+P"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/table.html" || fail "text/html unreadable"
timeout 5 xclip -selection clipboard -o -t text/plain >"$work/table.txt" || fail "text/plain unreadable"
expected_clipboard_html "$converter" --samedi --sans-groupes "$sample" >"$work/expected.html"
if ! cmp -s "$work/table.html" "$work/expected.html"; then
    diff "$work/expected.html" "$work/table.html" | head -20
    fail "text/html is not the sample's table with Saturday and without groups"
fi
heading=$(head -1 "$work/table.txt")
echo "first line of text/plain: $heading"
case "$heading" in
*Samedi_12_*) ;;
*) fail "text/plain has no Saturday heading" ;;
esac
grep -q '<3 G 7>' "$work/table.txt" && fail "text/plain keeps a group"
sleep 0.5 # the last paint, for the screenshot only
import -window root "$out/e2e-keyboard-published.png" || fail "no screenshot"
echo "screenshot: $out/e2e-keyboard-published.png"
