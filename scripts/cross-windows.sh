#!/usr/bin/env bash
# Windows build, proven on Linux: cross-compiles the core, its GoogleTest tests and the converter
# for 64-bit Windows with MinGW-w64, runs the tests under Wine, and checks that the Windows
# converter writes the same bytes as the native one. The Qt window is not part of this build.
#
# Also makes the NSIS installer (of the converter alone here) and runs the converter it holds.
#
# Needs the Debian packages g++-mingw-w64-x86-64, wine, wine64, googletest (sources in
# /usr/src/googletest), nsis and p7zip-full; installs them when they are missing.
# Folders: build-mingw/ (Windows build), build-c/ (native converter, the reference).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages g++ cmake ninja-build scdoc g++-mingw-w64-x86-64 wine wine64 googletest binutils \
    nsis p7zip-full

echo "== native converter (reference)"
configure_and_build converter
native=build-c/cli/tableau-absences-cli
version=$(project_version build-c)

echo "== Windows build with MinGW-w64"
# GoogleTest is built from Debian's sources; the tests are listed when CTest runs (under Wine),
# not at build time.
configure_and_build windows-cross
windows=build-mingw/cli/tableau-absences-cli.exe

# A Wine of our own, headless: a fresh prefix, no Mono or Gecko installers, no debug output.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tableau-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
stop_wine() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$work"
}
trap stop_wine EXIT
# A wine server that stays up until the end: otherwise each test would start Wine anew (seconds).
wineserver -p
wineboot --init >/dev/null 2>&1 || true

echo "== Windows file properties of the converter"
# The version resource holds UTF-16 texts, each key followed by its value (iconv fails on the
# rest of the file, which -c skips).
properties=$({ iconv -c -f UTF-16LE -t UTF-8 "$windows" 2>/dev/null || true; } \
    | tr -c '[:print:]\200-\377' '\n' | grep -av '^$')
while IFS='|' read -r key expected; do
    value=$(grep -a -A1 -x "$key" <<<"$properties" | sed -n 2p)
    echo "$key: $value"
    [ "$value" = "$expected" ] || { echo "$key: '$value', expected '$expected'" >&2; exit 1; }
done <<EOF_PROPERTIES
FileVersion|$version
ProductVersion|$version
ProductName|Tableau des absences
FileDescription|Tableau des absences, convertisseur en ligne de commande
CompanyName|Équipe Tableau des absences
OriginalFilename|tableau-absences-cli.exe
EOF_PROPERTIES
# The icon resource holds the drawn PNG images, largest last.
7z x -o"$work/resources" "$windows" .rsrc >/dev/null
cmp "$work/resources/.rsrc/ICON/3" packaging/icons/tableau-absences-256.png
echo "icon resource: the drawn icon"
wine_version=$(wine "$windows" --version | tr -d '\r')
echo "$wine_version"
[ "$wine_version" = "tableau-absences-cli $version" ] || { echo "--version under Wine: '$wine_version'" >&2; exit 1; }

echo "== tests under Wine"
ctest --test-dir build-mingw --output-on-failure --timeout 300

echo "== the Windows converter writes the native converter's bytes"
sample=samples/absences-deux-semaines.txt
failures=0
cases=0
# One case per line: the converter's arguments, then after " < " its standard input.
while IFS= read -r line; do
    cases=$((cases + 1))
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
    if [ "$native_status" -ne "$windows_status" ] || ! cmp -s "$work/native.out" "$work/windows.out"; then
        echo "DIFFERENT: $line (status $native_status / $windows_status)"
        failures=$((failures + 1))
    else
        echo "same: $line (status $native_status, $(wc -c <"$work/native.out") bytes)"
    fi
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
echo "golden cases: $((cases - failures)) passed, $failures failed"

echo "== NSIS installer"
rm -f build-mingw/tableau-absences-*-win64.exe
(cd build-mingw && cpack -G NSIS >/dev/null)
installer=build-mingw/tableau-absences-$version-win64.exe
ls -l "$installer"
# The installer is a 32-bit program, which a 64-bit-only Wine cannot start: its payload is
# unpacked with 7-Zip, and the converter it would install runs on the sample list.
7z x -o"$work/installer" "$installer" >/dev/null
installed=$work/installer/bin/tableau-absences-cli.exe
wine "$installed" "$sample" </dev/null >"$work/installed.out"
"$native" "$sample" >"$work/native.out"
if cmp "$work/native.out" "$work/installed.out"; then
    echo "the installer's converter writes the native converter's bytes"
else
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]

echo "== Windows packaging of the window program, with a stand-in"
# Debian has no Qt for MinGW: a console-less placeholder named like the window program, and a
# windeployqt that records its arguments, go through the project's packaging rules.
standin=$work/standin
mkdir -p "$standin/src" "$standin/qt/bin"
printf '#!/bin/sh\necho "$*" > "%s"\n' "$standin/windeployqt-arguments" >"$standin/qt/bin/windeployqt"
chmod +x "$standin/qt/bin/windeployqt"
printf 'int main() { return 0; }\n' >"$standin/src/main.cpp"
# The packaging rules read the releases from the project's changelog.
cp CHANGELOG.md "$standin/src/"
cat >"$standin/src/CMakeLists.txt" <<EOF_STANDIN
cmake_minimum_required(VERSION 3.25)
project(TableauDesAbsences VERSION $version LANGUAGES CXX)
add_executable(tableau-absences-cli main.cpp)
add_executable(tableau-absences main.cpp)
set(QT6_INSTALL_PREFIX "$standin/qt")
set(QT6_INSTALL_BINS bin)
add_subdirectory("$PWD/packaging" packaging)
EOF_STANDIN
cmake -S "$standin/src" -B "$standin/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$standin/build" >/dev/null
program=$standin/build/tableau-absences.exe
x86_64-w64-mingw32-objdump -p "$program" >"$work/headers.txt"
grep -q 'Subsystem.*(Windows GUI)' "$work/headers.txt" \
    || { echo "the window program would open a console" >&2; exit 1; }
echo "subsystem: Windows GUI"
7z l "$program" >"$work/program.txt"
for expected in "FileDescription: Tableau des absences" "OriginalFilename: tableau-absences.exe" \
    "FileVersion: $version" "ProductVersion: $version" ".rsrc/GROUP_ICON/IDI_ICON1"; do
    grep -qF "$expected" "$work/program.txt" || { echo "missing: $expected" >&2; exit 1; }
    echo "file properties: $expected"
done
cmake --install "$standin/build" --prefix "$standin/installed" >/dev/null
expected="--translations fr --dir $standin/installed/bin $standin/installed/bin/tableau-absences.exe"
[ "$(cat "$standin/windeployqt-arguments")" = "$expected" ] \
    || { echo "windeployqt called as: $(cat "$standin/windeployqt-arguments")" >&2; exit 1; }
echo "install step: windeployqt $expected"
(cd "$standin/build" && cpack -G NSIS >/dev/null)
7z l "$standin/build/tableau-absences-$version-win64.exe" >"$work/installer.txt"
for file in bin/tableau-absences.exe bin/tableau-absences-cli.exe; do
    grep -q " $file\$" "$work/installer.txt" || { echo "installer lacks $file" >&2; exit 1; }
    echo "installer holds $file"
done
grep -q 'Tableau des absences.lnk' "$standin/build/_CPack_Packages/win64/NSIS/project.nsi" \
    || { echo "installer has no Start menu entry" >&2; exit 1; }
echo "installer: Start menu entry \"Tableau des absences\""
