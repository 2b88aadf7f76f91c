#!/usr/bin/env bash
# The whole work with the keyboard alone, on the real program under a real X server (Xvfb) with
# a window manager (openbox), real key presses (xdotool) and the real clipboard (xclip):
# 1. Return at start: the focus is on "couleur", the first control, and Return presses it: the
#    colour dialog comes, Escape closes it;
# 2. Tab, Tab, Tab to "Copier depuis EDT", the keypad's Enter with a list lacking its Salle
#    column: the message box comes, Return closes it;
# 3. Tab to "couleur" again (the disabled button passed by), Space: the colour dialog, Escape;
# 4. Tab to "Samedi", Space checks it; Tab to "Garder Groupes", Space unchecks it;
# 5. the sample list copied, Ctrl+V takes it, Return on "Coller dans le presse papiers" (where
#    the focus goes after the import) publishes; Alt+P ("Coller dans le &presse papiers") again;
# 6. the clipboard read back: the table of the sample with Saturday and without groups;
# 7. a right click on the hint strip and one on a disabled check box: "À propos", the first
#    entry of the menu, opens its box.
# Leaves a screenshot of the window at start (the focus drawn) and published in the output folder.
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

# The box whose title matches NAME (a regular expression) comes, takes the keys and closes on
# Return; WHAT names the box in the failure when it does not come.
gone() { ! xdotool search --onlyvisible --name "$1" >/dev/null; }
close_box_with_return() { # NAME WHAT
    local box
    box=$(visible_window 10 "$1")
    [ -n "$box" ] || fail "no $2"
    wait_until is_active "$box" || xdotool windowactivate --sync "$box"
    keys Return
    wait_until gone "$1" || fail "the box \"$1\" does not close on Return"
}

printf 'Professeurs\tClasse\tDate\t\r\nTotal\t\t\t\r\n' >"$work/no-salle.txt"
put_on_clipboard "$work/no-salle.txt"

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(main_window)
[ -n "$window" ] || fail "the program shows no window"
xdotool windowactivate --sync "$window" || fail "the window takes no keyboard focus"

sleep 0.5 # the first paint, for the screenshot only
import -window root "$out/e2e-keyboard-start.png" || fail "no screenshot"
echo "screenshot: $out/e2e-keyboard-start.png"

echo "== Return at start: couleur"
keys Return
wait_until not_active "$window" || fail "no colour dialog: Return at start did not press \"couleur\""
keys Escape
wait_until is_active "$window" || fail "the colour dialog does not close on Escape"

echo "== Tab, Tab, Tab, Enter: Copier depuis EDT, with a list lacking its Salle column"
keys Tab Tab Tab KP_Enter
close_box_with_return '^Tableau-absences$' \
    "message box: Tab, Tab, Tab and Enter did not press \"Copier depuis EDT\""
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

echo "== Ctrl+V, Return: the sample taken and published"
put_on_clipboard "$sample"
is_active "$window" || xdotool windowactivate --sync "$window"
keys ctrl+v Return
wait_until has_target text/html || fail "nothing published after Ctrl+V, Return"
# Published again by the mnemonic: the same table.
keys alt+p
sleep 0.5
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

# A right click at (x, y) in the window, the menu's first entry chosen with the keys: the about
# box comes, Return closes it.
about_from_right_click() { # X Y WHAT
    is_active "$window" || xdotool windowactivate --sync "$window"
    xdotool mousemove --window "$window" "$1" "$2" click 3
    sleep 0.5
    keys Down Return
    close_box_with_return '^À propos de Tableau des absences$' "\"À propos\" from a right click on $3"
}
echo "== right clicks: À propos"
# The hint strip's intro, at its place on the form below the top bar; "Samedi", disabled.
about_from_right_click 300 60 "the hint strip"
about_from_right_click 250 24 "the disabled \"Samedi\""
