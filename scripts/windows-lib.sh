# Shared by the Windows scripts (cross-windows.sh, windows-package-checks.sh): the checks' report
# and a Wine of our own. Source it after lib.sh; do not run it.

# Each check prints "ok:" or "FAILED:" and the script goes on, so that one fault hides no other;
# the script ends with finish_checks, which fails if any failed.
failures=0
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
}
# A command's success as a check: check_command WHAT COMMAND... (its output shown on failure)
check_command() {
    local what=$1 output status=0
    shift
    output=$("$@" 2>&1) || status=$?
    if [ "$status" -eq 0 ]; then
        echo "ok: $what"
    else
        echo "FAILED: $what (status $status)"
        sed 's/^/    /' <<<"$output" | tail -40
        failures=$((failures + 1))
    fi
}
# A command's success as a check, its output shown as it comes: check_run WHAT COMMAND...
check_run() {
    local what=$1 status=0
    shift
    "$@" || status=$?
    if [ "$status" -eq 0 ]; then
        echo "ok: $what"
    else
        echo "FAILED: $what (status $status)"
        failures=$((failures + 1))
    fi
}
finish_checks() { # finish_checks WHAT
    if [ "$failures" -eq 0 ]; then
        echo "== $1: every check passed"
    else
        echo "== $1: $failures check(s) FAILED"
        return 1
    fi
}

# WORKAROUND: every Wine program starts without address randomization, as CTest's emulator does
# (cmake/mingw-w64-x86_64.cmake): otherwise about one start in several thousand dies at once.
wine() { setarch -R wine "$@"; }

# A Wine of our own, headless: a fresh prefix, no Mono or Gecko installers, no debug output, and a
# wine server that stays up until stop_wine (otherwise each program would start Wine anew).
# Windows' "MS Sans Serif" and Arial, which Wine lacks, are drawn with the metric-compatible
# Liberation Sans (fonts-liberation2), as on a Windows PC, instead of a serif face.
start_wine() {
    WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tableau-wine.XXXXXX")
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wineserver -p
    DISPLAY= setarch -R wineboot --init >/dev/null 2>&1 || true
    # Windows' own substitutes, and Wine's replacements, which list the face under the missing
    # name (Qt looks for the faces that the system lists, which the substitutes are not).
    local face key
    for face in "MS Sans Serif" Arial; do
        for key in 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            'HKCU\Software\Wine\Fonts\Replacements'; do
            DISPLAY= wine reg add "$key" /v "$face" /d "Liberation Sans" /f >/dev/null 2>&1
        done
    done
}
# Ends every program of the prefix and starts its server anew: Wine's desktop takes the display
# of the first program started on it, and keeps it while any program runs; a program started
# with an X display after headless ones would find no driver to open its windows.
restart_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -p
}
stop_wine() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}

# A Windows path for a file here (Wine's Z: drive): windows_path FILE
windows_path() { local path; path=$(realpath -m "$1"); echo "Z:${path//\//\\}"; }
