#!/usr/bin/env bash
# Runs a cross-built program under Wine, for CTest and for the build (the emulator of the preset
# windows-window): wine-test-runner.sh PROGRAM [ARGUMENT...]
# WORKAROUND: under Wine, a QtTest program's log to its standard output is lost, and the program
# takes some twenty seconds to end; its log to a file is whole and quick. A program that links
# QtTest logs to a file, printed once it has ended; its exit status is kept.
set -uo pipefail
program=$1
shift
# WORKAROUND: started without address randomization (cmake/mingw-w64-x86_64.cmake says why).
imports=$(x86_64-w64-mingw32-objdump -p "$program" 2>/dev/null || true)
if grep -q 'DLL Name: Qt6Test.dll' <<<"$imports"; then
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    status=0
    setarch -R wine "$program" "$@" -o "Z:${log//\//\\},txt" || status=$?
    cat "$log"
    exit "$status"
fi
exec setarch -R wine "$program" "$@"
