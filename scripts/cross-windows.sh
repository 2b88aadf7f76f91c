#!/usr/bin/env bash
# Windows build, proven on Linux: cross-compiles the core, its GoogleTest tests and the converter
# for 64-bit Windows with MinGW-w64, runs the tests under Wine, and checks that the Windows
# converter writes the same bytes as the native one. The Qt window is not part of this build.
#
# Then makes the Windows packages (scripts/windows-packages.sh: the MSI and the portable .zip of
# the page, the converter, COPYING and LISEZ-MOI.txt) and proves them under Wine: silent install,
# the installed converter, an upgrade, silent removal; and an Authenticode signature.
#
# Needs the Debian packages g++-mingw-w64-x86-64, wine, wine64, googletest (sources in
# /usr/src/googletest), p7zip-full, wixl, msitools, osslsigncode, openssl and zip (and
# Emscripten for the page); installs them when they are missing.
# Folders: build-mingw/ (Windows build, packages in build-mingw/packages/), build-c/ (native
# converter, the reference), build-web/ (the page).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages g++ cmake ninja-build scdoc g++-mingw-w64-x86-64 wine wine64 googletest binutils \
    p7zip-full wixl msitools osslsigncode openssl zip unzip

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
# WORKAROUND: every Wine program starts without address randomization, as CTest's emulator does
# (cmake/mingw-w64-x86_64.cmake): otherwise about one start in several thousand dies at once.
wine() { setarch -R wine "$@"; }
work=$(mktemp -d)
stop_wine() {
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$work"
}
trap stop_wine EXIT
# A wine server that stays up until the end: otherwise each test would start Wine anew (seconds).
wineserver -p
setarch -R wineboot --init >/dev/null 2>&1 || true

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


# --- The Windows packages. Each check below prints "ok:" or "FAILED:" and the stage goes on, so
# that one fault hides no other; the stage fails at its end if any failed.
check() { # check WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
}
listing() { # the files and folders under DIR, one a line
    (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
}
# The product as the system's "Apps and features" lists it: "NAME VERSION", one line per product.
installed_products() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null \
        | tr -d '\r' | awk '
            /^HKEY/ { if (name != "") print name " " version; name = ""; version = "" }
            $1 == "DisplayName" { sub(/^ *DisplayName +REG_SZ +/, ""); name = $0 }
            $1 == "DisplayVersion" { sub(/^ *DisplayVersion +REG_SZ +/, ""); version = $0 }
            END { if (name != "") print name " " version }' | grep -a '^Tableau des absences ' || true
}
# msiexec ACTION MSI: silent, as group policy or a deployment tool runs it; prints its status.
run_msiexec() {
    local status=0
    wine msiexec "$1" "Z:${2//\//\\}" /qn || status=$?
    echo "msiexec $1 $(basename "$2") /qn: $status"
    return "$status"
}
# The Start menu entries named for the product, wherever the prefix's Start menus are.
start_menu_entries() {
    (cd "$WINEPREFIX/drive_c" && find . -path '*/Start Menu/Programs/*' -name 'Tableau des absences*' \
        | LC_ALL=C sort)
}

echo "== the page"
bash scripts/build-web.sh
page=build-web/web/tableau-absences.html

echo "== Windows packages: MSI and zip"
packages=build-mingw/packages
rm -rf "$packages"
bash scripts/windows-packages.sh "$windows" "$page" "$version" "$packages"
msi=$PWD/$packages/tableau-absences-$version-x64.msi
zip_file=$packages/tableau-absences-$version-win64.zip
folder="Tableau des absences"
expected_files="COPYING
LISEZ-MOI.txt
tableau-absences-cli.exe
tableau-absences.html"

check "the MSI's files" "$(sed "s|^|$folder/|" <<<"$expected_files")" \
    "$(msiextract -l "$msi" | LC_ALL=C sort)"
# A component left out of the feature is in the MSI's tables but never installed.
check "every component in the feature" \
    "$(msiinfo export "$msi" Component | tr -d '\r' | awk -F'\t' 'NR > 3 { print $1 }' | LC_ALL=C sort)" \
    "$(msiinfo export "$msi" FeatureComponents | tr -d '\r' | awk -F'\t' 'NR > 3 { print $2 }' | LC_ALL=C sort)"
msiextract -C "$work/msi" "$msi" >/dev/null
packed=$work/msi/$folder
check "the MSI's page is the built page" "$(sha256sum <"$page")" "$(sha256sum <"$packed/tableau-absences.html")"
check "the MSI's licence is COPYING" "$(sha256sum <COPYING)" "$(sha256sum <"$packed/COPYING")"
check "LISEZ-MOI.txt: every line ends in CR LF" "0" \
    "$(grep -c -v $'\r$' "$packed/LISEZ-MOI.txt" || true)"
check "LISEZ-MOI.txt: a byte-order mark, then the version" $'\xef\xbb\xbf'"Tableau des absences $version" \
    "$(head -1 "$packed/LISEZ-MOI.txt" | tr -d '\r')"
# The package's identity: per machine, French, 64-bit, and the upgrade code that every version
# keeps (a new one would leave the older version installed beside the newer).
check "the MSI's identity" "ALLUSERS	1
ProductLanguage	1036
ProductName	Tableau des absences
ProductVersion	$version
UpgradeCode	{EAF41455-C28D-473D-8599-7047FC340EAC}" \
    "$(msiinfo export "$msi" Property | tr -d '\r' | grep -E '^(ALLUSERS|ProductLanguage|ProductName|ProductVersion|UpgradeCode)	' | LC_ALL=C sort)"
check "the MSI's platform and language" "Template: x64;1036" "$(msiinfo suminfo "$msi" | grep '^Template:')"
check "the Start menu entry opens the page" \
    "StartMenuEntry	ProgramMenuFolder	Tableau des absences	[INSTALLDIR]tableau-absences.html" \
    "$(msiinfo export "$msi" Shortcut | awk -F'\t' 'NR > 3 { print $1 "\t" $2 "\t" $3 "\t" $5 }')"
check "the zip's files" "$(printf '%s/\n' "$folder"; sed "s|^|$folder/|" <<<"$expected_files")" \
    "$(unzip -Z1 "$zip_file" | LC_ALL=C sort)"
unzip -q -d "$work/zip" "$zip_file"
check "the zip's files are the MSI's" "" "$(diff -r "$packed" "$work/zip/$folder" || true)"

echo "== silent install under Wine"
install_dir="$WINEPREFIX/drive_c/Program Files/$folder"
status=0
run_msiexec /i "$msi" || status=$?
check "msiexec /i: status" 0 "$status"
check "installed into Program Files\\$folder" "$expected_files" "$(listing "$install_dir" 2>&1)"
check "the installed files are the MSI's" "" "$(diff -r "$packed" "$install_dir" 2>&1 || true)"
# WORKAROUND: Wine's msiexec puts a per-machine package's Start menu entry in the user's Start
# menu, not the machine's; either is accepted, the MSI's tables above say which one Windows uses.
entries=$(start_menu_entries)
check "one Start menu entry" "Tableau des absences.lnk" "$(sed 's|.*/||' <<<"$entries")"
check "the Start menu entry points at the installed page" 1 \
    "$(grep -a -c -F 'C:\Program Files\Tableau des absences\tableau-absences.html' \
        "$WINEPREFIX/drive_c/${entries#./}" 2>/dev/null || echo 0)"
check "Apps and features: one product" "Tableau des absences $version" "$(installed_products)"
check "the Start menu entry's registry value" "present" \
    "$(wine reg query 'HKLM\Software\Tableau des absences' /v StartMenuEntry >/dev/null 2>&1 && echo present || echo absent)"
# The installed converter, run where it was installed, against the committed expected document.
# (Wine would run a Linux program too: the file's format is checked first.)
check "the installed converter is a 64-bit Windows program" "file format pei-x86-64" \
    "$(x86_64-w64-mingw32-objdump -f "$install_dir/tableau-absences-cli.exe" 2>&1 | grep -o 'file format .*')"
wine "C:\\Program Files\\$folder\\tableau-absences-cli.exe" --cp1252 "$sample" </dev/null \
    >"$work/installed.out" 2>"$work/installed.err" || true
check "the installed converter writes the expected document" \
    "$(sha256sum <tests/data/absences-deux-semaines.cp1252.html)" "$(sha256sum <"$work/installed.out")"

echo "== upgrade to a newer version"
# The same files under a higher version: the newer must replace the older, not sit beside it.
next_version=${version%.*}.$((${version##*.} + 1))
bash scripts/windows-packages.sh "$windows" "$page" "$next_version" "$work/next" >/dev/null
next_msi=$work/next/tableau-absences-$next_version-x64.msi
status=0
run_msiexec /i "$next_msi" || status=$?
check "msiexec /i (newer): status" 0 "$status"
check "after the upgrade: one product, the newer" "Tableau des absences $next_version" "$(installed_products)"
check "after the upgrade: one set of files" "$expected_files" "$(listing "$install_dir" 2>&1)"
check "after the upgrade: the newer files" "Tableau des absences $next_version" \
    "$(head -1 "$install_dir/LISEZ-MOI.txt" 2>&1 | tr -d '\r' | sed 's/^\xef\xbb\xbf//')"
check "after the upgrade: one Start menu entry" "Tableau des absences.lnk" "$(start_menu_entries | sed 's|.*/||')"

# An older version over the newer fails (Windows' 1603, of which Wine's status keeps the low
# byte) and changes nothing.
status=0
run_msiexec /i "$msi" || status=$?
check "the older version over the newer: refused, the newer kept" \
    "67 Tableau des absences $next_version" "$status $(installed_products)"
check "the older version over the newer: the newer files kept" "Tableau des absences $next_version" \
    "$(head -1 "$install_dir/LISEZ-MOI.txt" 2>&1 | tr -d '\r' | sed 's/^\xef\xbb\xbf//')"

echo "== silent removal"
status=0
run_msiexec /x "$next_msi" || status=$?
check "msiexec /x: status" 0 "$status"
check "after removal: no Program Files\\$folder" "absent" "$([ -e "$install_dir" ] && listing "$install_dir" || echo absent)"
check "after removal: no Start menu entry" "" "$(start_menu_entries)"
check "after removal: no product" "" "$(installed_products)"
check "after removal: no registry key of the Start menu entry" "absent" \
    "$(wine reg query 'HKLM\Software\Tableau des absences' >/dev/null 2>&1 && echo present || echo absent)"

echo "== Authenticode signature, with a throwaway certificate"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tableau des absences (essai)" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
TABLEAU_SIGN_CERT=$work/cert.pem TABLEAU_SIGN_KEY=$work/key.pem \
    bash scripts/windows-packages.sh "$windows" "$page" "$version" "$work/signed"
signed_msi=$work/signed/tableau-absences-$version-x64.msi
verify() { # verify FILE: "valid" when its signature is the throwaway certificate's
    if osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.txt" 2>&1; then
        echo valid
    else
        echo invalid
    fi
}
check "the signed MSI's signature" valid "$(verify "$signed_msi")"
msiextract -C "$work/signed-files" "$signed_msi" >/dev/null
check "the signed MSI's converter's signature" valid \
    "$(verify "$work/signed-files/$folder/tableau-absences-cli.exe")"
check "the unsigned MSI has no signature" invalid "$(verify "$msi")"
[ "$failures" -eq 0 ]

echo "== Windows packaging of the window program, with a stand-in"
# Debian has no Qt for MinGW: a console-less placeholder named like the window program, and a
# windeployqt that records its arguments and leaves a stand-in Qt plugin, go through the
# project's packaging rules and into the MSI.
standin=$work/standin
mkdir -p "$standin/src" "$standin/qt/bin"
cat >"$standin/qt/bin/windeployqt" <<EOF_WINDEPLOYQT
#!/bin/sh
echo "\$*" > "$standin/windeployqt-arguments"
mkdir -p "\$4/platforms" && echo stand-in > "\$4/platforms/qwindows.dll"
EOF_WINDEPLOYQT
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
# The window's folder as windeployqt leaves it, without the converter, which the MSI has already.
rm "$standin/installed/bin/tableau-absences-cli.exe"
bash scripts/windows-packages.sh "$windows" "$page" "$version" "$standin/packages" \
    "$standin/installed/bin" >/dev/null
window_msi=$standin/packages/tableau-absences-$version-x64.msi
check "the window's MSI: files" "$(sed "s|^|$folder/|" <<<"$expected_files
platforms/qwindows.dll
tableau-absences.exe" | LC_ALL=C sort)" "$(msiextract -l "$window_msi" | LC_ALL=C sort)"
check "the window's MSI: the Start menu entry opens the window" "[INSTALLDIR]tableau-absences.exe" \
    "$(msiinfo export "$window_msi" Shortcut | awk -F'\t' 'NR > 3 { print $5 }')"
status=0
run_msiexec /i "$window_msi" || status=$?
check "the window's MSI: msiexec /i status" 0 "$status"
check "the window's MSI: installed files" "$(printf '%s\n' "$expected_files" platforms \
    platforms/qwindows.dll tableau-absences.exe | LC_ALL=C sort)" "$(listing "$install_dir" 2>&1)"
check "the window's MSI: the Start menu entry points at the installed window program" 1 \
    "$(grep -a -c -F 'C:\Program Files\Tableau des absences\tableau-absences.exe' \
        "$WINEPREFIX/drive_c/$(start_menu_entries | sed 's|^\./||')" 2>/dev/null || echo 0)"
status=0
run_msiexec /x "$window_msi" || status=$?
check "the window's MSI: msiexec /x status" 0 "$status"
check "the window's MSI: nothing left" "absent" \
    "$([ -e "$install_dir" ] && listing "$install_dir" || echo absent)"
[ "$failures" -eq 0 ]
