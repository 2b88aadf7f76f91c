#!/usr/bin/env bash
# The converter of the ordinary build under valgrind's memcheck, on the sample list and on
# hostile inputs: no invalid access, no use of uninitialised memory, no leak.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
ensure_packages "${BUILD_PACKAGES[@]}" valgrind
# Built now, whatever an earlier build left: the build folder of the unit stage.
configure development
cmake --build --preset development --target tableau-absences-cli
converter=build/cli/tableau-absences-cli

inputs=build/valgrind
rm -rf "$inputs"
mkdir -p "$inputs"
# Hostile texts of the seed corpus without their options byte, and a megabyte of TABs under a
# valid heading.
for name in sample-nul-in-data invalid-utf8 html-characters long-data-line dollar-fields \
    names-then-5000-tabs; do
    tail -c +2 "fuzz/corpus/$name" > "$inputs/$name.txt"
done
{ printf 'Professeurs\tClasse\tSalle\tDate\t\r\nTotal\r\n'; head -c 1000000 /dev/zero | tr '\0' '\t'; } \
    > "$inputs/heading-then-tabs.txt"

status=0
run() {
    local expected=$1
    shift
    local code=0
    valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --errors-for-leak-kinds=definite,indirect --quiet "$converter" "$@" > /dev/null \
        2> "$inputs/last.err" || code=$?
    if [ "$code" -ne "$expected" ]; then
        echo "FAILED (exit $code, expected $expected): $converter $*"
        cat "$inputs/last.err"
        status=1
    else
        echo "clean: $*"
    fi
}
run 0 samples/absences-deux-semaines.txt
run 0 --samedi --sans-groupes --couleur 99CCFF samples/absences-deux-semaines.txt
run 0 "$inputs/sample-nul-in-data.txt"
run 0 "$inputs/invalid-utf8.txt"
run 0 "$inputs/html-characters.txt"
run 0 "$inputs/long-data-line.txt"
run 2 "$inputs/dollar-fields.txt"
run 0 "$inputs/names-then-5000-tabs.txt"
run 0 "$inputs/heading-then-tabs.txt"
run 1 /dev/null
exit $status
