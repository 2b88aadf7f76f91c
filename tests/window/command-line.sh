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

help="Usage: $program [options]
Met en tableau les absences des professeurs copiées depuis EDT, prêt à coller dans l'ENT, un tableur ou un traitement de texte.

Options:
  -h, --help     Afficher cette aide et terminer.
  -v, --version  Afficher la version et terminer."
# Qt's French translations, when installed, give the help's own words in French.
if "$program" --help 2>/dev/null | sed -n 1p | grep '^Utilisation' >/dev/null; then
    help=${help/Usage: /Utilisation : }
    help=${help/Options:/Options :}
fi
hint="Essayez « tableau-absences --help »."

check help 0 "$help" "" --help
check help-short 0 "$help" "" -h
check version 0 "tableau-absences $version" "" --version
check version-short 0 "tableau-absences $version" "" -v
check version-after-qt-option 0 "tableau-absences $version" "" -platform offscreen --version
check unknown 64 "" "tableau-absences : option inconnue « --bogus »
$hint" --bogus
check unknown-short 64 "" "tableau-absences : option inconnue « -x »
$hint" -x
# An unknown option is refused even beside the help, as getopt's programs do.
check unknown-beside-help 64 "" "tableau-absences : option inconnue « --bogus »
$hint" --help --bogus
check unknown-after-qt-option 64 "" "tableau-absences : option inconnue « -hv »
$hint" -style Fusion -hv
exit "$failed"
