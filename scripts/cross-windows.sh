#!/usr/bin/env bash
# Windows build, proven on Linux: cross-compiles the core, its GoogleTest tests and the converter
# for 64-bit Windows with MinGW-w64, runs the tests under Wine, and checks that the Windows
# converter writes the same bytes as the native one. Then the window: Qt for MinGW from Debian's
# sources (scripts/qt-mingw.sh, made once per machine), the window built against it and its
# folder gathered (scripts/windows-window-folder.sh), its QtTest programs run under Wine on the
# windows platform, and the real program driven end to end under Wine on Xvfb
# (tests/e2e/wine-window-e2e.sh). The packages are checked by scripts/windows-package-checks.sh.
#
# Each check prints "ok:" or "FAILED:" and the script goes on; it fails at its end if any failed.
# Needs the Debian packages g++-mingw-w64-x86-64, wine, wine64, googletest (sources in
# /usr/src/googletest), p7zip-full, Xvfb, openbox, xclip, xdotool, ImageMagick and
# fonts-liberation2; installs them when they are missing.
# Folders: build-mingw/ (converter and core tests), build-mingw-window/ (the window and its tests;
# its folder for Windows in build-mingw-window/deploy/), build-c/ (native converter, the
# reference).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
source scripts/windows-lib.sh
ensure_packages g++ cmake ninja-build scdoc g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine \
    wine64 googletest binutils p7zip-full xvfb openbox x11-utils xclip xdotool imagemagick \
    fonts-liberation2 qt6-translations-l10n
export_source_date_epoch

echo "== native converter (reference)"
configure_and_build converter
native=build-c/cli/tableau-absences-cli
version=$(project_version build-c)

echo "== Windows build with MinGW-w64"
# GoogleTest is built from Debian's sources; the tests are listed when CTest runs (under Wine),
# not at build time.
configure_and_build windows-cross
windows=build-mingw/cli/tableau-absences-cli.exe

unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
start_wine

echo "== Windows file properties of the converter"
# The texts of a program's version resource, each KEY|VALUE line of the standard input checked:
# check_version_texts WHAT PROGRAM. The resource holds UTF-16 texts, each key followed by its
# value (iconv fails on the rest of the file, which -c skips).
check_version_texts() {
    local properties key expected value
    properties=$({ iconv -c -f UTF-16LE -t UTF-8 "$2" 2>/dev/null || true; } \
        | tr -c '[:print:]\200-\377' '\n' | grep -av '^$')
    while IFS='|' read -r key expected; do
        value=$(grep -a -A1 -x "$key" <<<"$properties" | sed -n 2p)
        check "$1's $key" "$expected" "$value"
    done
}
check_version_texts "the converter" "$windows" <<EOF_PROPERTIES
FileVersion|$version
ProductVersion|$version
ProductName|Tableau des absences
FileDescription|Tableau des absences, convertisseur en ligne de commande
CompanyName|Équipe Tableau des absences
OriginalFilename|tableau-absences-cli.exe
EOF_PROPERTIES
# The icon resource holds the drawn PNG images, largest last.
7z x -o"$work/resources" "$windows" .rsrc >/dev/null
check "the converter's icon resource: the drawn icon" "$(sha256sum <packaging/icons/tableau-absences-256.png)" \
    "$(sha256sum <"$work/resources/.rsrc/ICON/3")"
# Its first line: the copyright and licence lines follow.
check "the converter's --version under Wine" "tableau-absences-cli $version" \
    "$(wine "$windows" --version | tr -d '\r' | head -n 1)"

echo "== tests under Wine"
check_run "the core's tests under Wine" ctest --test-dir build-mingw --output-on-failure --timeout 300

echo "== the Windows converter writes the native converter's bytes"
sample=samples/absences-deux-semaines.txt
# One case per line: the converter's arguments, then after " < " its standard input.
while IFS= read -r line; do
    arguments=${line%% < *}
    input=/dev/null
    [[ $line == *" < "* ]] && input=${line##* < }
    set +e
    # shellcheck disable=SC2086  # the arguments are split on purpose
    "$native" $arguments <"$input" >"$work/native.out" 2>/dev/null
    native_status=$?
    # shellcheck disable=SC2086
    wine "$windows" $arguments <"$input" >"$work/windows.out" 2>/dev/null
    windows_status=$?
    set -e
    check "the Windows converter as the native one: $line" \
        "status $native_status, $(sha256sum <"$work/native.out")" \
        "status $windows_status, $(sha256sum <"$work/windows.out")"
done <<EOF_CASES
$sample
--cp1252 $sample
--samedi --sans-groupes --couleur 99CCFF $sample
--cp1252 --samedi $sample
--couleur 12345 $sample
--inconnue $sample
samples/absent.txt
--cp1252 < $sample
--samedi < $sample
EOF_CASES


echo "== Qt for MinGW (scripts/qt-mingw.sh)"
qt=$(bash scripts/qt-mingw.sh | tail -1)
export TABLEAU_QT_MINGW=$qt
# The Qt and MinGW DLLs, for the programs run under Wine at build time (the instruction picture's
# pixels) and by the tests.
compiler_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
WINEPATH="$(windows_path "$qt/bin");$(windows_path "$compiler_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH

echo "== the window for Windows"
window_build=build-mingw-window
# Qt's rcc writes SOURCE_DATE_EPOCH into the compiled resources as their files' time, and nothing
# tells the build when it changes (a new commit): then they are compiled again.
if [ "$(cat "$window_build/source-date-epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -f "$window_build"/window/.rcc/qrc_*.cpp
fi
configure_and_build windows-window
echo "$SOURCE_DATE_EPOCH" >"$window_build/source-date-epoch"
deploy=$window_build/deploy
bash scripts/windows-window-folder.sh "$qt" "$window_build/window/tableau-absences.exe" "$deploy"
program=$deploy/tableau-absences.exe
check "the window's folder" "Qt-LGPL-3.0.txt
Qt6Core.dll
Qt6Gui.dll
Qt6Widgets.dll
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
platforms
platforms/qwindows.dll
styles
styles/qwindowsvistastyle.dll
tableau-absences.exe
translations
translations/qt_fr.qm
translations/qtbase_fr.qm
translations/qtmultimedia_fr.qm" "$(cd "$deploy" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)"
check "the window program has no console" "Windows GUI" \
    "$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^Subsystem.*(\(.*\))$/\1/p')"
check_version_texts "the window" "$program" <<EOF_PROPERTIES
FileVersion|$version
ProductVersion|$version
ProductName|Tableau des absences
FileDescription|Tableau des absences
CompanyName|Équipe Tableau des absences
OriginalFilename|tableau-absences.exe
EOF_PROPERTIES
# The icon resource (read in the build's program: 7-Zip does not open the stripped one).
7z x -o"$work/window-resources" "$window_build/window/tableau-absences.exe" .rsrc >/dev/null 2>&1 || true
check "the window's icon resource: the drawn icon" "$(sha256sum <packaging/icons/tableau-absences-256.png)" \
    "$(sha256sum <"$work/window-resources/.rsrc/ICON/3" 2>&1)"

echo "== the window's tests under Wine, on the windows platform"
start_display_with_openbox_here() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.2; done
    export DISPLAY=":$(head -1 "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    # The display may have been stopped already: that is no failure of the script.
    trap 'kill "$openbox_pid" "$xvfb_pid" 2>/dev/null || true; stop_wine; rm -rf "$work"' EXIT
}
restart_wine
start_display_with_openbox_here
# The prefix's services, started by its first program, keep that program's output open: started
# here, with the display and without CTest's pipe, which CTest would otherwise wait on for ever.
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
# Qt's French translations beside the test programs, as in the window's folder.
for tests in "$window_build/tests/window" "$window_build/tests/web"; do
    cp -r "$deploy/translations" "$tests/"
done
check_run "the window's QtTest programs under Wine" \
    ctest --test-dir "$window_build" -L window --output-on-failure --timeout 300
kill "$openbox_pid" "$xvfb_pid" 2>/dev/null || true
unset DISPLAY

echo "== the window under Wine, end to end"
restart_wine
check_run "the window under Wine, end to end" \
    bash tests/e2e/wine-window-e2e.sh "$program" "$window_build/wine-e2e" "$PWD"
finish_checks "the Windows build"
