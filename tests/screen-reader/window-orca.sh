#!/usr/bin/env bash
# The window read with a real screen reader, keyboard only: Orca 43 in French under a real X
# server (Xvfb) with openbox, its speech read back (orca-lib.sh), real key presses (xdotool), the
# real clipboard. Each step is checked against what Orca says:
# 1. at start: the window, "couleur" with the colour's name, then the instructions; a line of
#    Orca's flat review;
# 2. Tab, Tab, Tab: "Samedi", "Garder Groupes", "Copier depuis EDT";
# 3. Ctrl+V with no text on the clipboard: it says so;
# 4. Return with a list lacking its Salle column: the message box is read as it opens;
# 5. Return with a list whose date is no date: the error box is read as it opens;
# 6. Ctrl+V with the sample: the list taken, its absences and weeks; Ctrl+V again: a second list
#    needs a new start;
# 7. Return on "Coller dans le presse papiers": the table, and that it is on the clipboard;
# 8. Down to a week-2 row, Right: one week-2 cell, said once with its own date and no other
#    week's; Right: an empty cell says its day and "vide";
# 9. Shift+F10, then the Menu key: the view's menu on its first entry; Escape;
# 10. Orca's flat review (the keypad's 8, read the line) reaches the table's cells.
# The transcript is left in the output folder, window-orca-transcript.txt, beside Orca's whole
# debug output, window-orca-debug.txt.
#
# Usage: window-orca.sh PROGRAM OUTPUT_FOLDER SOURCE_FOLDER
# Exit status 77 (skipped) when a tool is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in the test
# stages, which install them): then a failure.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/orca-lib.sh"
orca_in_own_session "$0" "$@"

program=$1
out=$2
source=$3
mkdir -p "$out"
transcript=$out/window-orca-transcript.txt

source "$here/../e2e/e2e-lib.sh"
extra_pids() { echo "${orca_pids[@]}"; }
finish() {
    orca_transcript "$transcript"
    cp "$orca_debug" "$out/window-orca-debug.txt" 2>/dev/null
    orca_stop
    cleanup
}
trap finish EXIT
require_tools xclip xprop
orca_require
orca_display_start
orca_start

# Keys as the user types them; each step's speech is what Orca says after its mark.
keys() { xdotool key --delay 150 "$@"; }
step() { # WHAT
    echo "== $1"
    mark=$(orca_mark)
}
# Orca's speech settles: nothing new for a second.
settled() {
    local before
    while :; do
        before=$(orca_mark)
        sleep 1
        [ "$(orca_mark)" = "$before" ] && return 0
    done
}
said() { orca_spoken_since "$mark"; }

printf 'Professeurs\tClasse\tDate\t\r\nTotal\t\t\t\r\n' >"$work/no-salle.txt"
printf 'Professeurs\tClasse\tSalle\tDate\t\r\nTotal\t\t\t\t\r\nA\t4A\t1\t07/01/13\t\r\nB\t4B\t2\t31/02/13\t\r\n' \
    >"$work/bad-date.txt"
printf '<b>Professeurs</b>' >"$work/no-text.html"

step "start"
QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(main_window)
[ -n "$window" ] || fail "the program shows no window"
xdotool windowactivate --sync "$window" || fail "the window takes no keyboard focus"
orca_expect "$mark" 'couleur bouton' "the focus at start"
orca_expect "$mark" 'Couleur des cases : jaune' "the colour's name on \"couleur\""
orca_expect "$mark" 'Il faut copier les absences depuis EDT.*Copier depuis EDT' "the instructions"
settled
# Orca's flat review (the keypad's 8: read the line) of the start page; Orca then knows the
# result area as hidden, and must learn that it is shown.
step "flat review at start"
keys KP_Up
orca_expect "$mark" '.' "Orca's flat review at start"
settled

step "Tab, Tab, Tab"
keys Tab
orca_expect "$mark" 'Samedi case à cocher non cochée' "Tab to \"Samedi\""
keys Tab
orca_expect "$mark" 'Garder Groupes case à cocher cochée' "Tab to \"Garder Groupes\""
keys Tab
orca_expect "$mark" 'Copier depuis EDT bouton' "Tab to \"Copier depuis EDT\""
settled

step "Ctrl+V, no text on the clipboard"
QT_QPA_PLATFORM=xcb "$TABLEAU_CLIPBOARD_OWNER" text/html "$work/no-text.html" >/dev/null 2>&1 &
pids+=($!)
sleep 1
keys ctrl+v
orca_expect "$mark" 'Le presse-papiers ne contient pas de texte' "an empty clipboard"
settled

step "Return, a list lacking its Salle column"
put_on_clipboard "$work/no-salle.txt"
keys Return
orca_expect "$mark" 'alerte' "the message box"
orca_expect "$mark" 'Manque la colonne Salle' "the message box's text"
settled
keys Return
sleep 1
settled

step "Return, a list with a date that is none"
put_on_clipboard "$work/bad-date.txt"
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
wait_until is_active || xdotool windowactivate --sync "$window"
keys Return
orca_expect "$mark" 'alerte' "the error box"
orca_expect "$mark" "Argument incorrect pour l.encodage de date" "the error box's text"
settled
keys Return
sleep 1
settled

step "Ctrl+V, the sample"
put_on_clipboard "$source/samples/absences-deux-semaines.txt"
wait_until is_active || xdotool windowactivate --sync "$window"
keys ctrl+v
orca_expect "$mark" 'Liste prise : [0-9]+ absences sur 2 semaines' "the list taken"
orca_expect "$mark" 'du samedi laissée de côté' "the Saturday absence left out"
settled
# The focus goes straight on to the next step.
said | grep -q '^couleur bouton' && fail "the focus passes by \"couleur\" after the import"
said | grep -q '^Coller dans le presse papiers bouton' || fail "the focus is not on the next step"

step "Ctrl+V again"
keys ctrl+v
orca_expect "$mark" 'Une liste est déjà prise' "a second list"
settled

step "Return: publishing"
keys Return
orca_expect "$mark" 'Tableau des absences, 2 semaines' "the table"
orca_expect "$mark" 'Tableau copié dans le presse-papiers. Collez-le' "the table on the clipboard"
wait_until has_target text/html || fail "nothing on the clipboard after publishing"
settled

step "Down to the second week's first row"
keys Down Down Down Down Down Down
orca_expect "$mark" 'Lundi 14 décembre : <4 EPS 2>, 08h00 à 10h00, Gymnase' "a week-2 row"
settled

step "Right: one week-2 cell"
keys Right
orca_expect "$mark" 'Mardi 15 décembre : 3B, 10h00 à 11h00, 204' "a week-2 cell"
settled
said | sed 's/^/  orca: /'
[ "$(said | grep -c 'décembre')" = 1 ] || fail "the week-2 cell is not said once with one date"
said | grep -qE '0[7-9] décembre|1[01] décembre' && fail "a week-2 cell is said with week 1's date"

step "Right: an empty cell"
keys Right
orca_expect "$mark" '^Mercredi : vide' "an empty cell"
settled

step "Shift+F10: the view's menu"
keys shift+F10
orca_expect "$mark" 'Copier' "the menu from Shift+F10"
settled
keys Escape
settled

step "the Menu key: the same menu"
keys Menu
orca_expect "$mark" 'Copier' "the menu from the Menu key"
settled
keys Escape
settled

step "flat review of the table"
keys KP_Up
orca_expect "$mark" 'Lundi 14 décembre : <4 EPS 2>.*Mardi 15 décembre' "Orca's flat review of the table"
settled

echo "transcript: $transcript"
echo "PASSED"
