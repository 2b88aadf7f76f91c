#!/usr/bin/env bash
# The program's command line, run as a process where no display can be reached (as over SSH):
# the help, the version and a wrong option are answered without opening anything. A program that
# tried to open its window would end on Qt's missing display instead.
# Usage: command-line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failed=0

# check NAME STATUS STDOUT STDERR ARGUMENTS...: the exact status, standard output and error.
check() {
    local name=$1 status=$2 expected_out=$3 expected_err=$4
    shift 4
    timeout 20 "$program" "$@" >"$out" 2>"$err"
    local got=$?
    if [ "$got" != "$status" ] || [ "$(cat "$out")" != "$expected_out" ] \
        || [ "$(cat "$err")" != "$expected_err" ]; then
        echo "FAILED $name: $program $*" >&2
        echo "  status $got, expected $status" >&2
        diff <(echo "$expected_out") "$out" | sed 's/^/  out: /' >&2
        diff <(echo "$expected_err") "$err" | sed 's/^/  err: /' >&2
        failed=1
    else
        echo "ok $name"
    fi
}

# The program named without its path, in the converter's words, whether Qt's French
# translations are installed or not.
help="Utilisation : tableau-absences [options]
Met en tableau les absences des professeurs copiées depuis EDT, prêt à coller dans l'ENT, un tableur ou un traitement de texte.

Options :
  -h, --help         Afficher cette aide et terminer.
  -v, -V, --version  Afficher la version et terminer."
hint="Essayez « tableau-absences --help »."
# The version, then the copyright and the licence, as GNU's programs give them.
version_text="tableau-absences $version
Copyright © 2026 Équipe Tableau des absences
Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>.
Ceci est un logiciel libre. Vous êtes libre de le modifier et de le redistribuer.
Ce logiciel n'est accompagné d'ABSOLUMENT AUCUNE GARANTIE, dans les limites
autorisées par la loi."

check help 0 "$help" "" --help
check help-short 0 "$help" "" -h
check version 0 "$version_text" "" --version
check version-short 0 "$version_text" "" -v
check version-capital 0 "$version_text" "" -V
check version-after-qt-option 0 "$version_text" "" -platform offscreen --version
check unknown 64 "" "tableau-absences : option inconnue « --bogus »
$hint" --bogus
check unknown-short 64 "" "tableau-absences : option inconnue « -x »
$hint" -x
# An unknown option is refused even beside the help, as getopt's programs do.
check unknown-beside-help 64 "" "tableau-absences : option inconnue « --bogus »
$hint" --help --bogus
check unknown-after-qt-option 64 "" "tableau-absences : option inconnue « -hv »
$hint" -style Fusion -hv

# check_full NAME ARGUMENTS...: standard output on a full disk; the failed write is said, with the
# system's reason, and ends with sysexits.h's output error.
check_full() {
    local name=$1
    shift
    timeout 20 "$program" "$@" >/dev/full 2>"$err"
    local got=$?
    local expected_err="tableau-absences : impossible d'écrire sur la sortie standard : No space left on device"
    if [ "$got" != 74 ] || [ "$(cat "$err")" != "$expected_err" ]; then
        echo "FAILED $name: $program $* >/dev/full" >&2
        echo "  status $got, expected 74" >&2
        diff <(echo "$expected_err") "$err" | sed 's/^/  err: /' >&2
        failed=1
    else
        echo "ok $name"
    fi
}
if [ -w /dev/full ]; then
    check_full help-on-full-disk --help
    check_full version-on-full-disk --version
fi
exit "$failed"
