#!/usr/bin/env bash
# The web page in Firefox ESR read by Orca, keyboard only, as a blind school secretary works: each
# step checked against what Orca speaks (tests/screen-reader/orca-lib.sh): the page at start, Tab
# to the colour (its name), a list without its Salle column (the message box's text), the sample
# list taken, publishing (that the table is on the clipboard, and the clipboard's text as the
# golden file), then Orca's table keys into a cell of the second week (its own date, said once,
# never the first week's, nor in Orca's where-am-I) and an empty cell. The transcript is left in
# OUT_DIR.
#
# Usage: page-orca.sh PAGE CLIPBOARD_OWNER OUT_DIR
#   PAGE: the packed page; CLIPBOARD_OWNER: tests/paste's clipboard-owner, which serves a list on
#   the X clipboard as another program does.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/orca-lib.sh"
orca_in_own_session "$0" "$@"
page=$(realpath "$1")
owner=$(realpath "$2")
out=$(mkdir -p "$3" && realpath "$3")
root=$(cd "$here/../.." && pwd)

orca_require
command -v firefox-esr >/dev/null || { echo "firefox-esr is not installed"; exit 77; }
trap 'orca_transcript "$out/page-orca-transcript.txt"; import -window root "$out/page-orca-last.png" 2>/dev/null; kill ${owner_pid:-} ${firefox_pid:-} 2>/dev/null; orca_stop' EXIT
orca_display_start
orca_start

# The clipboard as another program holds it: clipboard-owner says "owned" once it owns it.
owner_pid=
copy_as_another_program() { # FILE
    [ -n "$owner_pid" ] && kill "$owner_pid" 2>/dev/null && wait "$owner_pid" 2>/dev/null
    coproc OWNER { QT_QPA_PLATFORM=xcb exec "$owner" text/plain "$1"; }
    owner_pid=$OWNER_PID
    local said
    read -r -t 10 said <&"${OWNER[0]}"
    [ "$said" = owned ] || orca_fail "clipboard-owner did not take the clipboard"
}

key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

# WORKAROUND: "xdotool key ctrl+v" lets go of Ctrl before V as Orca sees the keys; Orca 43 in
# browse mode then takes the bare V's release for its "next visited link" key and ignores the
# focus moves that follow it. Ctrl is held down around the whole V, as a user's hand does.
paste_key() { xdotool keydown Control_L key v keyup Control_L; sleep 0.4; }

step() { echo "== $*"; }

# Firefox with a profile of its own, its accessibility on for Orca, nothing asked at first start.
profile=$orca_work/firefox-profile
mkdir -p "$profile"
cat >"$profile/user.js" <<'EOF'
user_pref("accessibility.force_disabled", -1);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("app.update.disabledForTesting", true);
user_pref("browser.sessionstore.resume_from_crash", false);
EOF

step "start: the page's title"
mark=$(orca_mark)
GNOME_ACCESSIBILITY=1 HOME="$orca_work/home" firefox-esr --no-remote --new-instance \
    --profile "$profile" "file://$page" >"$orca_work/firefox.log" 2>&1 &
firefox_pid=$!
orca_wait_speech "$mark" 'Mise en Tableau des absences' 60 ||
    orca_expect "$mark" 'Mise en Tableau des absences' "the page opened"
# The page's module is running once the loading line has gone; then the keyboard's focus is in
# the page.
sleep 3

step "Tab: the colour control and its colour's name"
mark=$(orca_mark)
key Tab
orca_expect "$mark" 'couleur' "the colour control"
orca_expect "$mark" 'jaune \(#FFFF00\)' "the colour's name"

step "a list without its Salle column: the message box's text, read as it opens"
printf 'Professeurs\tMati\xe8re\tClasse\tDate\t\r\nTotal\t\t\t\t\r\nM. X\tMaths\t4A\t07/12/26 de 08h00 \xe0 09h00\t\r\n' |
    iconv -f windows-1252 -t utf-8 >"$orca_work/no-salle.txt"
copy_as_another_program "$orca_work/no-salle.txt"
mark=$(orca_mark)
paste_key
orca_expect "$mark" 'Manque la colonne Salle' "the message box"
key Return

step "the sample list: taken, and what it holds"
copy_as_another_program "$root/samples/absences-deux-semaines.txt"
mark=$(orca_mark)
paste_key
orca_expect "$mark" 'Liste prise : 12 absences sur 2 semaines' "the list taken"
orca_expect "$mark" 'Coller dans le presse papiers' "the focus on the next button"

step "publishing: the table on the clipboard, and where to paste it"
mark=$(orca_mark)
key Return
orca_expect "$mark" 'Tableau copi. dans le presse-papiers' "the publishing"
kill "$owner_pid" 2>/dev/null
owner_pid=
expected=$orca_work/expected.txt
iconv -f windows-1252 -t utf-8 "$root/tests/data/absences-deux-semaines.cp1252.txt" >"$expected"
xclip -o -selection clipboard -t UTF8_STRING >"$orca_work/clipboard.txt" 2>/dev/null
cmp -s "$expected" "$orca_work/clipboard.txt" ||
    orca_fail "the clipboard's text is not tests/data/absences-deux-semaines.cp1252.txt"
echo "ok   the clipboard holds the golden text"

step "what Firefox hands Orca: every cell's column headers its own week's"
/usr/bin/python3 "$here/firefox-week-headers.py" "$root/tests/data/absences-deux-semaines.cp1252.txt" ||
    orca_fail "Firefox gives a cell a column header that is not its own week's"

step "Orca's table keys: into the second week, a cell with its own date once"
# T: the next table (the first week's, 5 rows: its headings, 3 of absences, the empty one), T
# again: the second week's (4 rows), each from its Monday heading.
mark=$(orca_mark)
key t
orca_expect "$mark" 'tableau avec 5 lignes 5 colonnes' "the first week's table"
orca_expect "$mark" 'Lundi_07_d.cembre' "the first week's Monday heading"
mark=$(orca_mark)
key t
orca_expect "$mark" 'tableau avec 4 lignes 5 colonnes' "the second week's table"
orca_expect "$mark" 'Lundi_14_d.cembre' "the second week's Monday heading"
# Down to the first absence of the Monday, then right to the Tuesday's: "3B 10h00 à 11h00 204".
mark=$(orca_mark)
key alt+shift+Down
orca_expect "$mark" '<4 EPS 2> 08h00 . 10h00 Gymnase' "Monday's absence of the second week"
mark=$(orca_mark)
key alt+shift+Right
orca_expect "$mark" '3B 10h00 . 11h00 204' "Tuesday's absence of the second week"
said=$(orca_spoken_since "$mark")
echo "$said" | sed 's/^/  orca: /'
[ "$(echo "$said" | grep -o 'Mardi.15.d.cembre' | wc -l)" = 1 ] ||
    orca_fail "the Tuesday of the second week not said once with its date"
echo "$said" | grep -q 'Mardi.08' && orca_fail "a cell of the second week said with the first week's date"
echo "ok   the second week's Tuesday said with its own date, once"

step "Orca's where-am-I (the keypad's Enter) on that cell: its own date, its place in its week"
mark=$(orca_mark)
key KP_Enter
orca_expect "$mark" 'colonne 2 sur 5 ligne 2 sur 4' "where-am-I's place in the week"
said=$(orca_spoken_since "$mark")
echo "$said" | sed 's/^/  orca: /'
echo "$said" | grep -q 'Mardi.15.d.cembre' || orca_fail "where-am-I without the cell's own date"
echo "$said" | grep -q 'Mardi.08' && orca_fail "where-am-I gives the first week's date"
echo "ok   where-am-I gives the cell's own date"

step "an empty cell: the Wednesday, its day said"
mark=$(orca_mark)
key alt+shift+Right
orca_expect "$mark" 'Mercredi' "the empty Wednesday cell with its day"
orca_expect "$mark" '^vide$' "the empty Wednesday cell said empty"
said=$(orca_spoken_since "$mark")
echo "$said" | sed 's/^/  orca: /'
echo "page-orca: passed"
