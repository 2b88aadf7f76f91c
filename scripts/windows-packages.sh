#!/usr/bin/env bash
# The Windows packages for a school's IT: an MSI (per-machine, 64-bit, French) and a portable
# .zip of the same files, from packaging/windows/tableau-absences.wxs, with wixl (Debian's wixl).
#
# Usage: scripts/windows-packages.sh CONVERTER PAGE VERSION OUT_DIR [WINDOW_FOLDER]
#   CONVERTER      the cross-built tableau-absences-cli.exe
#   PAGE           the packed page, build-web/web/tableau-absences.html (scripts/build-web.sh)
#   VERSION        three numbers, such as 1.0.0
#   OUT_DIR        receives tableau-absences-VERSION-x64.msi and tableau-absences-VERSION-win64.zip
#   WINDOW_FOLDER  optional: the window program with Qt beside it (windeployqt's folder); the MSI
#                  then holds it and its Start menu entry opens the window
# Signing: when TABLEAU_SIGN_CERT and TABLEAU_SIGN_KEY name a PEM certificate and its private key,
# the programs and then the MSI get an Authenticode signature (osslsigncode); a timestamp server
# is used when TABLEAU_SIGN_TIMESTAMP gives its address.
set -euo pipefail
if [ $# -lt 4 ] || [ $# -gt 5 ]; then
    sed -n 5,11p "$0" >&2
    exit 2
fi
converter=$(realpath "$1") page=$(realpath "$2") version=$3 window=${5:+$(realpath "$5")}
mkdir -p "$4"
out=$(realpath "$4")
if [ -n "${TABLEAU_SIGN_CERT:-}" ]; then
    TABLEAU_SIGN_CERT=$(realpath "$TABLEAU_SIGN_CERT") TABLEAU_SIGN_KEY=$(realpath "$TABLEAU_SIGN_KEY")
fi
cd "$(dirname "$0")/.."
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "version: three numbers, not '$version'" >&2; exit 2; }
source scripts/lib.sh
ensure_packages wixl zip binutils-mingw-w64-x86-64
[ -n "${TABLEAU_SIGN_CERT:-}" ] && ensure_packages osslsigncode

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
files=$stage/files
mkdir -p "$files"

sign() {
    [ -n "${TABLEAU_SIGN_CERT:-}" ] || return 0
    local unsigned=$1.unsigned timestamp=()
    [ -n "${TABLEAU_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$TABLEAU_SIGN_TIMESTAMP")
    mv "$1" "$unsigned"
    osslsigncode sign -certs "$TABLEAU_SIGN_CERT" -key "$TABLEAU_SIGN_KEY" -h sha256 \
        -n "Tableau des absences" "${timestamp[@]}" -in "$unsigned" -out "$1" >/dev/null
    rm "$unsigned"
    echo "signed: $(basename "$1")"
}

# The installed files: the program without its symbols; the read-me with Windows line ends and
# a byte-order mark, without which older Notepads take UTF-8 for the ANSI code page.
x86_64-w64-mingw32-strip -o "$files/tableau-absences-cli.exe" "$converter"
sign "$files/tableau-absences-cli.exe"
cp "$page" "$files/tableau-absences.html"
cp COPYING "$files/COPYING"
{
    printf '\357\273\277'
    sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/LISEZ-MOI.txt
} >"$files/LISEZ-MOI.txt"

# wixl takes the sources' paths relative to the folder it runs in.
cp packaging/windows/tableau-absences.wxs "$stage/"
cp packaging/icons/tableau-absences.ico "$stage/"
sources=(tableau-absences.wxs)
defines=(-D "Version=$version" -D Files=files -D Icon=tableau-absences.ico)
if [ -n "$window" ]; then
    cp -r "$window" "$stage/window"
    for program in "$stage"/window/*.exe; do sign "$program"; done
    # Every file of the folder, under INSTALLDIR, as the component group that the .wxs refers to.
    (cd "$stage" && find window -type f | LC_ALL=C sort \
        | wixl-heat --prefix window/ --directory-ref INSTALLDIR --component-group WindowFiles \
            --var var.WindowFolder --win64 >window.wxs)
    sources+=(window.wxs)
    defines+=(-D WindowFolder=window -D Win64=yes)
fi

msi=$out/tableau-absences-$version-x64.msi
(cd "$stage" && wixl --arch x64 "${defines[@]}" -o "$msi" "${sources[@]}")
# WORKAROUND: wixl writes the package's language list as 1033 whatever the .wxs says; the
# summary is rewritten with the French one, keeping the package code.
package_code=$(msiinfo suminfo "$msi" | sed -n 's/^Revision number (UUID): //p')
msibuild "$msi" -s "Tableau des absences $version" "Équipe Tableau des absences" "x64;1036" \
    "$package_code"
sign "$msi"
echo "MSI: $msi ($(stat -c %s "$msi") bytes)"

# The portable archive: the same files in a folder of the same name.
zip_file=$out/tableau-absences-$version-win64.zip
rm -f "$zip_file"
mkdir "$stage/zip"
cp -r "$files" "$stage/zip/Tableau des absences"
[ -n "$window" ] && cp -r "$stage/window/." "$stage/zip/Tableau des absences/"
(cd "$stage/zip" && zip -q -X -r "$zip_file" "Tableau des absences")
echo "zip: $zip_file ($(stat -c %s "$zip_file") bytes)"
