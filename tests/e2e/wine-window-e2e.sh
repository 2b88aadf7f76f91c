#!/usr/bin/env bash
# The Windows program under Wine, end to end, on a real X server with a window manager: a list
# put on the X clipboard is taken with Alt+C, Alt+P publishes, and the X clipboard, which Wine
# fills from the Windows clipboard, is read back as another program reads it; a list without
# "Salle" shows its message box; the colour dialog opens in French; Alt+F4 ends the program and
# the table stays on the clipboard. Each check reports its own result. Leaves screenshots in the
# output folder.
#
# Usage: wine-window-e2e.sh PROGRAM OUTPUT_FOLDER SOURCE_FOLDER
#   PROGRAM  tableau-absences.exe in its folder (Qt beside it), or where the MSI installed it
# Needs WINEPREFIX (a prefix made by start_wine of scripts/windows-lib.sh, its server running),
# Xvfb, openbox, xclip, xdotool and ImageMagick's import.
set -uo pipefail

program=$1
out=$2
source=$3
sample=$source/samples/absences-deux-semaines.txt
: "${WINEPREFIX:?a Wine prefix}"

source "$(dirname "$0")/e2e-lib.sh"
source "$source/scripts/windows-lib.sh"
TABLEAU_REQUIRE_XVFB=1 require_tools Xvfb openbox xclip xdotool import
mkdir -p "$out"
# No program of the prefix left from a run without a display (scripts/windows-lib.sh says why).
restart_wine
start_display_with_openbox

shot() { import -window root "$out/$1" 2>/dev/null || echo "no screenshot $1"; }
# The list on the X clipboard, as a program the user copies from serves it, until another
# program takes the clipboard.
put_on_clipboard_x() { # FILE
    xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
    pids+=($!)
    wait_until has_target UTF8_STRING || fail "xclip does not serve $1"
}
# The window with exactly this title, once shown, or nothing after a minute and a half: in a fresh
# prefix, Wine's first program on a display waits some twenty seconds for Wine's RPC service.
window_named() { visible_window 90 "^$1\$"; }
keys_to() { # WINDOW KEY...: the keys pressed in that window, given the focus first
    local window=$1
    shift
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
}
gone() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# 1. A list without its Salle column: the message box, and the window still waiting.
printf 'Professeurs\tClasse\tDate\t\r\nTotal\t\t\t\r\n' >"$work/no-salle.txt"
put_on_clipboard_x "$work/no-salle.txt"
# Wine's errors in the program's log, which a failure shows.
WINEDEBUG=err+all,fixme-all setarch -R wine "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(window_named 'Mise en Tableau des absences des Profs depuis EDT')
[ -n "$window" ] || fail "the program shows no window under Wine"
check "the window starts maximised" "maximised" \
    "$(xprop -id "$window" _NET_WM_STATE 2>&1 | grep -q '_NET_WM_STATE_MAXIMIZED_HORZ.*_NET_WM_STATE_MAXIMIZED_VERT\|_NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ' && echo maximised || xprop -id "$window" _NET_WM_STATE 2>&1)"
sleep 1 # the first paint, for the screenshot only
shot wine-waiting.png

keys_to "$window" alt+c
box=$(window_named 'Tableau-absences')
check "a list without Salle: its message box" "shown" "$([ -n "$box" ] && echo shown || echo absent)"
if [ -n "$box" ]; then
    sleep 0.5
    shot wine-message.png
    keys_to "$box" Return
    wait_until gone 'Tableau-absences'
    check "the message box closes on Enter" "closed" "$(gone 'Tableau-absences' && echo closed || echo open)"
fi

# 2. The sample list: taken with Alt+C, published with Alt+P.
put_on_clipboard_x "$sample"
keys_to "$window" alt+c
sleep 1
check "nothing published at import" "" "$(targets | grep -x text/html)"
shot wine-imported.png
keys_to "$window" alt+p
wait_until has_target text/html
targets | LC_ALL=C sort >"$work/targets"
echo "clipboard targets: $(tr '\n' ' ' <"$work/targets")"
# Wine hands the Windows "HTML Format" to X11 as its fragment: the golden clipboard document's
# bytes between the fragment markers (from the line end after the first); and the text as
# UTF8_STRING.
timeout 5 xclip -selection clipboard -o -t text/html >"$work/table.html" 2>/dev/null
timeout 5 xclip -selection clipboard -o -t UTF8_STRING >"$work/table.txt" 2>/dev/null
iconv -f CP1252 -t UTF-8 "$source/tests/data/absences-deux-semaines.clipboard.cp1252.html" \
    | sed -n '/^<!--StartFragment-->\r$/,/^<!--EndFragment-->\r$/p' \
    | sed -e '1s/^<!--StartFragment-->//' -e '$d' >"$work/expected.html"
check "text/html: the golden table" "$(sha256sum <"$work/expected.html")" "$(sha256sum <"$work/table.html")"
cmp -s "$work/expected.html" "$work/table.html" || diff "$work/expected.html" "$work/table.html" | head -10
check "UTF8_STRING: the golden text" "$(sha256sum <"$source/tests/e2e/expected/table.txt")" \
    "$(sha256sum <"$work/table.txt")"
sleep 0.5
shot wine-published.png

# 3. Qt's colour dialog, in French (qt_fr.qm loads qtbase_fr.qm and qtmultimedia_fr.qm).
keys_to "$window" alt+u
dialog=$(window_named 'Sélectionner une couleur')
check "the colour dialog opens in French" "Sélectionner une couleur" \
    "$([ -n "$dialog" ] && echo 'Sélectionner une couleur' || xdotool getactivewindow getwindowname 2>&1)"
if [ -n "$dialog" ]; then
    sleep 0.5
    shot wine-colour.png
    keys_to "$dialog" Escape
    wait_until gone 'Sélectionner une couleur'
fi

# 4. Alt+F4 ends the program; Windows keeps what the program flushed to the clipboard.
keys_to "$window" alt+F4
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until ended
check "Alt+F4 ends the program" "ended" "$(ended && echo ended || echo running)"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/after.html" 2>/dev/null
check "after the end: the table still on the clipboard" "$(sha256sum <"$work/expected.html")" \
    "$(sha256sum <"$work/after.html")"
echo "screenshots: $out/wine-waiting.png wine-message.png wine-imported.png wine-published.png wine-colour.png"
finish_checks "the window under Wine"
