#!/usr/bin/env bash
# The Windows packages for a school's IT: an MSI (per-machine, 64-bit, French) and a portable
# .zip of the same files, from packaging/windows/tableau-absences.wxs, with wixl (Debian's wixl).
#
# Usage: scripts/windows-packages.sh CONVERTER PAGE VERSION OUT_DIR WINDOW_FOLDER
#   CONVERTER      the cross-built tableau-absences-cli.exe
#   PAGE           the packed page, build-web/web/tableau-absences.html (scripts/build-web.sh)
#   VERSION        three numbers, such as 1.0.0
#   OUT_DIR        receives tableau-absences-VERSION-x64.msi and tableau-absences-VERSION-win64.zip
#   WINDOW_FOLDER  the window program with Qt beside it (scripts/windows-window-folder.sh, or
#                  windeployqt's folder on Windows); the Start menu entry opens it
# Made twice from the same files, the packages are the same bytes: every time in them is
# SOURCE_DATE_EPOCH (the last commit's time when unset), and the codes of the product and of the
# package come from the version and the files.
# Signing: when TABLEAU_SIGN_CERT and TABLEAU_SIGN_KEY name a PEM certificate and its private key,
# the programs and then the MSI get an Authenticode signature (osslsigncode); a timestamp server
# is used when TABLEAU_SIGN_TIMESTAMP gives its address.
set -euo pipefail
if [ $# -ne 5 ]; then
    sed -n 5,10p "$0" >&2
    exit 2
fi
converter=$(realpath "$1") page=$(realpath "$2") version=$3 window=$(realpath "$5")
mkdir -p "$4"
out=$(realpath "$4")
if [ -n "${TABLEAU_SIGN_CERT:-}" ]; then
    TABLEAU_SIGN_CERT=$(realpath "$TABLEAU_SIGN_CERT") TABLEAU_SIGN_KEY=$(realpath "$TABLEAU_SIGN_KEY")
fi
cd "$(dirname "$0")/.."
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "version: three numbers, not '$version'" >&2; exit 2; }
source scripts/lib.sh
ensure_packages wixl msitools zip binutils-mingw-w64-x86-64 uuid-runtime faketime
export_source_date_epoch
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
cp -r "$window" "$stage/window"
for program in "$stage"/window/*.exe; do sign "$program"; done
# Every time that goes into the packages: the files' own (the cabinet and the zip keep them).
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# Every file of the window's folder, under INSTALLDIR, as the component group that the .wxs
# refers to.
(cd "$stage" && find window -type f | LC_ALL=C sort \
    | wixl-heat --prefix window/ --directory-ref INSTALLDIR --component-group WindowFiles \
        --var var.WindowFolder --win64 >window.wxs.random)
# WORKAROUND: wixl-heat names the folders at random; they are named in their order instead (the
# components' codes, which Windows Installer keeps, are made from these names).
awk '{ while (match($0, /Directory Id="dir[0-9A-F]+"/)) {
           n++; $0 = substr($0, 1, RSTART - 1) "Directory Id=\"WindowFolder" n "\"" substr($0, RSTART + RLENGTH) }
       print }' "$stage/window.wxs.random" >"$stage/window.wxs"
# The product's code, the same for every build of a version: a name-based UUID of the version,
# in the UpgradeCode's namespace. The package's code, the same for the same files.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' packaging/windows/tableau-absences.wxs)
product_code=$(uuidgen --sha1 --namespace "$upgrade_code" --name "$version" | tr a-f A-F)
package_code=$(uuidgen --sha1 --namespace "$upgrade_code" --name "$version $( \
    cd "$stage" && find files window -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum \
    | sha256sum)" | tr a-f A-F)

# wixl and msibuild write the time of writing into the summary; they are given the source's.
at_source_date() { faketime "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" "$@"; }
export TZ=UTC
msi=$out/tableau-absences-$version-x64.msi
(cd "$stage" && at_source_date wixl --arch x64 -D "Version=$version" -D "ProductCode={$product_code}" \
    -D Files=files -D Icon=tableau-absences.ico -D WindowFolder=window -D Win64=yes \
    -o "$msi" tableau-absences.wxs window.wxs)
# WORKAROUND: wixl writes the package's language list as 1033 whatever the .wxs says, its own
# package code, and the summary's texts in UTF-8 under the code page 1252 that the summary
# declares; the summary is rewritten with the French list, the package's code and its author in
# code page 1252 (its other texts are ASCII).
at_source_date msibuild "$msi" -s "Tableau des absences $version" \
    "$(iconv -f UTF-8 -t CP1252 <<<"Équipe Tableau des absences")" "x64;1036" "{$package_code}"
# WORKAROUND: wixl writes the tables' texts in code page 1252 but records the database's code
# page as 0 (the system's own, which is not 1252 everywhere).
mkdir "$stage/codepage"
printf '\r\n\r\n1252\t_ForceCodepage\r\n' >"$stage/codepage/_ForceCodepage.idt"
(cd "$stage/codepage" && at_source_date msibuild "$msi" -i _ForceCodepage.idt)
# WORKAROUND: wixl records no file versions; Windows Installer compares them to decide whether
# to replace an installed program.
file_version=$version.0
while IFS=$'\t' read -r key name; do
    at_source_date msibuild "$msi" -q "UPDATE \`File\` SET \`Version\` = '$file_version' WHERE \`File\` = '$key'"
done < <(msiinfo export "$msi" File | tr -d '\r' | awk -F'\t' 'NR > 3 && $3 ~ /\.exe$/ { print $1 "\t" $3 }')
# WORKAROUND: wixl makes a property-setting action run deferred, late in the sequence, where it
# sets nothing: the folder shown by "Apps and features" is set right after the costing instead.
at_source_date msibuild "$msi" -q "UPDATE \`CustomAction\` SET \`Type\` = 51 WHERE \`Action\` = 'SetInstallLocation'" \
    -q "UPDATE \`InstallExecuteSequence\` SET \`Sequence\` = 1001 WHERE \`Action\` = 'SetInstallLocation'"
sign "$msi"
echo "MSI: $msi ($(stat -c %s "$msi") bytes)"

# The portable archive: the same files in a folder of the same name.
zip_file=$out/tableau-absences-$version-win64.zip
rm -f "$zip_file"
mkdir "$stage/zip"
cp -r "$files" "$stage/zip/Tableau des absences"
cp -r "$stage/window/." "$stage/zip/Tableau des absences/"
find "$stage/zip" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
# Its entries in one order, whatever order the folder lists them in.
(cd "$stage/zip" && find "Tableau des absences" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$zip_file")
echo "zip: $zip_file ($(stat -c %s "$zip_file") bytes)"
