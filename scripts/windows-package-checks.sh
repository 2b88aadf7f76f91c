#!/usr/bin/env bash
# The Windows packages for a school's IT, checked: the MSI and the portable .zip made by
# scripts/windows-packages.sh from the converter, the window's folder and the page; their tables
# and files; a silent install under Wine, the installed converter and window at work, a second
# build of the same version, an upgrade, a refused downgrade, a silent removal; an Authenticode
# signature; and the same bytes when the packages are made again from the same commit in
# another folder.
#
# Run after scripts/cross-windows.sh, whose builds it packs: build-mingw/ (the converter) and
# build-mingw-window/deploy/ (the window's folder); builds the page (build-web/) itself.
# Each check prints "ok:" or "FAILED:" and the script goes on; it fails at its end if any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
source scripts/windows-lib.sh
ensure_packages wixl msitools osslsigncode openssl zip unzip p7zip-full uuid-runtime \
    binutils-mingw-w64-x86-64 xvfb openbox x11-utils xclip xdotool imagemagick fonts-liberation2
export_source_date_epoch

windows=build-mingw/cli/tableau-absences-cli.exe
deploy=build-mingw-window/deploy
for built in "$windows" "$deploy/tableau-absences.exe"; do
    [ -f "$built" ] || { echo "$built is missing: run scripts/cross-windows.sh first" >&2; exit 1; }
done
version=$(project_version build-mingw)
sample=samples/absences-deux-semaines.txt
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
trap 'stop_wine; rm -rf "$work"' EXIT
start_wine

listing() { # the files and folders under DIR, one a line
    (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
}
files_under() { # the files under DIR, one a line
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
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
# Values of the product's "Apps and features" entry, "NAME VALUE" one a line: uninstall_values NAME...
uninstall_values() {
    local key name
    key=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null \
        | tr -d '\r' | grep -a '{' | while read -r key; do
            wine reg query "$key" /v DisplayName 2>/dev/null | grep -aq 'Tableau des absences' && echo "$key"
        done | head -1)
    [ -n "$key" ] || return 0
    for name in "$@"; do
        wine reg query "$key" /v "$name" 2>/dev/null | tr -d '\r' \
            | awk -v name="$name" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print name " " $0 }'
    done
}
# msiexec ACTION MSI: silent, as group policy or a deployment tool runs it; prints its status.
run_msiexec() {
    local status=0
    wine msiexec "$1" "$(windows_path "$2")" /qn || status=$?
    echo "msiexec $1 $(basename "$2") /qn: $status"
    return "$status"
}
# The Start menu entries named for the product, wherever the prefix's Start menus are.
start_menu_entries() {
    (cd "$WINEPREFIX/drive_c" && find . -path '*/Start Menu/Programs/*' -name 'Tableau des absences*' \
        | LC_ALL=C sort)
}
table() { # table MSI NAME: the rows of one of the MSI's tables, tab-separated
    msiinfo export "$1" "$2" | tr -d '\r' | awk 'NR > 3'
}

echo "== the page"
bash scripts/build-web.sh
page=build-web/web/tableau-absences.html

echo "== Windows packages: MSI and zip"
packages=build-mingw/packages
rm -rf "$packages"
bash scripts/windows-packages.sh "$windows" "$page" "$version" "$packages" "$deploy"
msi=$PWD/$packages/tableau-absences-$version-x64.msi
zip_file=$packages/tableau-absences-$version-win64.zip
folder="Tableau des absences"
base_files="COPYING
LISEZ-MOI.txt
tableau-absences-cli.exe
tableau-absences.html"
expected_files=$(printf '%s\n' "$base_files" "$(files_under "$deploy")" | LC_ALL=C sort)
expected_listing=$(printf '%s\n' "$base_files" "$(listing "$deploy")" | LC_ALL=C sort)

check "the MSI's files" "$(sed "s|^|$folder/|" <<<"$expected_files")" \
    "$(msiextract -l "$msi" | LC_ALL=C sort)"
# A component left out of the feature is in the MSI's tables but never installed.
check "every component in the feature" \
    "$(table "$msi" Component | cut -f1 | LC_ALL=C sort)" \
    "$(table "$msi" FeatureComponents | cut -f2 | LC_ALL=C sort)"
msiextract -C "$work/msi" "$msi" >/dev/null
packed=$work/msi/$folder
check "the MSI's page is the built page" "$(sha256sum <"$page")" "$(sha256sum <"$packed/tableau-absences.html")"
check "the MSI's licence is COPYING" "$(sha256sum <COPYING)" "$(sha256sum <"$packed/COPYING")"
check "the MSI's window folder is the built one" "" \
    "$(cd "$deploy" && find . -type f -exec cmp {} "$packed/{}" \; 2>&1)"
for needed in tableau-absences.exe platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    translations/qt_fr.qm translations/qtbase_fr.qm translations/qtmultimedia_fr.qm Qt-LGPL-3.0.txt; do
    check "the MSI holds $needed" present "$([ -f "$packed/$needed" ] && echo present || echo absent)"
done
check "LISEZ-MOI.txt: every line ends in CR LF" "0" \
    "$(grep -c -v $'\r$' "$packed/LISEZ-MOI.txt" || true)"
check "LISEZ-MOI.txt: a byte-order mark, then the version" $'\xef\xbb\xbf'"Tableau des absences $version" \
    "$(head -1 "$packed/LISEZ-MOI.txt" | tr -d '\r')"
# The package's identity: per machine, French, 64-bit, the upgrade code that every version keeps
# (a new one would leave the older version installed beside the newer) and the product code that
# every build of a version keeps (a new one would install a second build beside the first).
upgrade_code=EAF41455-C28D-473D-8599-7047FC340EAC
product_code=$(uuidgen --sha1 --namespace "$upgrade_code" --name "$version" | tr a-f A-F)
check "the MSI's identity" "ALLUSERS	1
ProductCode	{$product_code}
ProductLanguage	1036
ProductName	Tableau des absences
ProductVersion	$version
UpgradeCode	{$upgrade_code}" \
    "$(table "$msi" Property | grep -E '^(ALLUSERS|ProductCode|ProductLanguage|ProductName|ProductVersion|UpgradeCode)	' | LC_ALL=C sort)"
check "the MSI's platform and language" "Template: x64;1036" "$(msiinfo suminfo "$msi" | grep '^Template:')"
# The summary's texts, read back as Windows reads them: in the code page 1252 that it declares.
check "the MSI's summary: its author and comments in code page 1252" "Author: Équipe Tableau des absences
Comments: Met en tableau, semaine par semaine, la liste des absences prise dans EDT." \
    "$(msiinfo suminfo "$msi" | iconv -f CP1252 -t UTF-8 | grep -E '^(Author|Comments):')"
check "the MSI's string pool: code page 1252" "1252" \
    "$(msiinfo export "$msi" _ForceCodepage 2>/dev/null | tr -d '\r' | awk 'NR == 3 { print $1 }')"
check "the MSI's programs carry their file version" \
    "$(printf '%s\n' tableau-absences-cli.exe tableau-absences.exe | sed "s/\$/ $version.0/")" \
    "$(table "$msi" File | awk -F'\t' '$3 ~ /\.exe$/ { sub(/.*\|/, "", $3); print $3 " " $5 }' | LC_ALL=C sort)"
check "the Start menu entries: the window, then the page, each with the icon" \
    "PageStartMenuEntry	ProgramMenuFolder	Tableau des absences (page web)	[INSTALLDIR]tableau-absences.html	TableauIcon.ico
StartMenuEntry	ProgramMenuFolder	Tableau des absences	[INSTALLDIR]tableau-absences.exe	TableauIcon.ico" \
    "$(table "$msi" Shortcut | awk -F'\t' '{ sub(/.*\|/, "", $3); print $1 "\t" $2 "\t" $3 "\t" $5 "\t" $9 }' | LC_ALL=C sort)"
check "Apps and features: the icon and the install folder" "ARPINSTALLLOCATION	[INSTALLDIR]
ARPPRODUCTICON	TableauIcon.ico" \
    "$( { table "$msi" Property | grep -E '^ARPPRODUCTICON	'; table "$msi" CustomAction \
        | awk -F'\t' '$3 == "ARPINSTALLLOCATION" { print $3 "\t" $4 }'; } | LC_ALL=C sort)"
zip_entries() { # the zip's entries expected: the folder, then each file and folder in it
    local entry
    echo "$folder/"
    while IFS= read -r entry; do
        if [ -d "$deploy/$entry" ]; then echo "$folder/$entry/"; else echo "$folder/$entry"; fi
    done <<<"$expected_listing"
}
check "the zip's files" "$(zip_entries | LC_ALL=C sort)" "$(unzip -Z1 "$zip_file" | LC_ALL=C sort)"
unzip -q -d "$work/zip" "$zip_file"
check "the zip's files are the MSI's" "" "$(diff -r "$packed" "$work/zip/$folder" || true)"
check "the zip holds the window program" present \
    "$([ -f "$work/zip/$folder/tableau-absences.exe" ] && echo present || echo absent)"

echo "== silent install under Wine"
install_dir="$WINEPREFIX/drive_c/Program Files/$folder"
status=0
run_msiexec /i "$msi" || status=$?
check "msiexec /i: status" 0 "$status"
check "installed into Program Files\\$folder" "$expected_listing" "$(listing "$install_dir" 2>&1)"
check "the installed files are the MSI's" "" "$(diff -r "$packed" "$install_dir" 2>&1 || true)"
# WORKAROUND: Wine's msiexec puts a per-machine package's Start menu entries in the user's Start
# menu, not the machine's; either is accepted, the MSI's tables above say which one Windows uses.
entries=$(start_menu_entries)
check "two Start menu entries" "Tableau des absences (page web).lnk
Tableau des absences.lnk" "$(sed 's|.*/||' <<<"$entries" | LC_ALL=C sort)"
window_entry=$(grep -a '/Tableau des absences.lnk$' <<<"$entries" || true)
page_entry=$(grep -a '(page web).lnk$' <<<"$entries" || true)
check "the Start menu entry points at the installed window program" 1 \
    "$(grep -a -c -F 'C:\Program Files\Tableau des absences\tableau-absences.exe' \
        "$WINEPREFIX/drive_c/${window_entry#./}" 2>/dev/null || echo 0)"
check "the page's Start menu entry points at the installed page" 1 \
    "$(grep -a -c -F 'C:\Program Files\Tableau des absences\tableau-absences.html' \
        "$WINEPREFIX/drive_c/${page_entry#./}" 2>/dev/null || echo 0)"
check "the Start menu entry shows the product's icon" 1 \
    "$(strings -el "$WINEPREFIX/drive_c/${window_entry#./}" 2>/dev/null \
        | grep -c -F "C:\windows\Installer\{$product_code}\TableauIcon.ico")"
check "Apps and features: one product" "Tableau des absences $version" "$(installed_products)"
# The icon is the product's registration's (Windows reads it there); the size, Windows
# Installer's estimate (WORKAROUND: Wine's is 0, so its presence alone is checked).
check "Apps and features: the icon, a size, the install folder" "$(printf '%s\n' EstimatedSize \
        'InstallLocation C:\Program Files\Tableau des absences\' \
        "ProductIcon C:\windows\Installer\{$product_code}\TableauIcon.ico")" \
    "$(uninstall_values EstimatedSize InstallLocation | sed 's/^EstimatedSize .*/EstimatedSize/'
       wine reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' \
           | awk '$1 == "ProductIcon" && /TableauIcon/ { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print "ProductIcon " $0 }')"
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
restart_wine
check_run "the installed window takes a list and publishes it" \
    bash tests/e2e/wine-window-e2e.sh "$install_dir/tableau-absences.exe" "$work/installed-e2e" "$PWD"

echo "== another build of the same version"
# Signed, the same version makes other bytes: it must be taken for the product installed, not
# installed beside it.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tableau des absences (essai)" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
TABLEAU_SIGN_CERT=$work/cert.pem TABLEAU_SIGN_KEY=$work/key.pem \
    bash scripts/windows-packages.sh "$windows" "$page" "$version" "$work/signed" "$deploy"
signed_msi=$work/signed/tableau-absences-$version-x64.msi
check "the other build: other bytes" different "$(cmp -s "$msi" "$signed_msi" && echo same || echo different)"
run_msiexec /i "$signed_msi" || true
check "after the other build of the same version: one product" "Tableau des absences $version" \
    "$(installed_products)"

echo "== upgrade to a newer version"
# The same files under a higher version: the newer must replace the older, not sit beside it.
next_version=${version%.*}.$((${version##*.} + 1))
bash scripts/windows-packages.sh "$windows" "$page" "$next_version" "$work/next" "$deploy" >/dev/null
next_msi=$work/next/tableau-absences-$next_version-x64.msi
status=0
run_msiexec /i "$next_msi" || status=$?
check "msiexec /i (newer): status" 0 "$status"
check "after the upgrade: one product, the newer" "Tableau des absences $next_version" "$(installed_products)"
check "after the upgrade: one set of files" "$expected_listing" "$(listing "$install_dir" 2>&1)"
check "after the upgrade: the newer files" "Tableau des absences $next_version" \
    "$(head -1 "$install_dir/LISEZ-MOI.txt" 2>&1 | tr -d '\r' | sed 's/^\xef\xbb\xbf//')"
check "after the upgrade: two Start menu entries" "Tableau des absences (page web).lnk
Tableau des absences.lnk" "$(start_menu_entries | sed 's|.*/||' | LC_ALL=C sort)"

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
verify() { # verify FILE: "valid" when its signature is the throwaway certificate's
    if osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.txt" 2>&1; then
        echo valid
    else
        echo invalid
    fi
}
check "the signed MSI's signature" valid "$(verify "$signed_msi")"
msiextract -C "$work/signed-files" "$signed_msi" >/dev/null
for program in tableau-absences-cli.exe tableau-absences.exe; do
    check "the signed MSI's $program: signed" valid "$(verify "$work/signed-files/$folder/$program")"
done
check "the unsigned MSI has no signature" invalid "$(verify "$msi")"

echo "== the same bytes, made again from the same commit in another folder"
# The project's files (those git knows, as they are now) copied elsewhere, the converter and the
# window built there and packed with the same page: every file equal to this folder's.
again=$work/again
mkdir -p "$again/source"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$again/source" 2>/dev/null || true
(
    cd "$again/source"
    export TABLEAU_QT_MINGW
    TABLEAU_QT_MINGW=$(bash scripts/qt-mingw.sh 2>/dev/null | tail -1)
    compiler_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
    export WINEPATH="$(windows_path "$TABLEAU_QT_MINGW/bin");$(windows_path "$compiler_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
    configure windows-cross
    cmake --build build-mingw --target tableau-absences-cli >/dev/null
    configure windows-window
    cmake --build build-mingw-window --target tableau-absences >/dev/null
    bash scripts/windows-window-folder.sh "$TABLEAU_QT_MINGW" build-mingw-window/window/tableau-absences.exe \
        build-mingw-window/deploy
    bash scripts/windows-packages.sh build-mingw/cli/tableau-absences-cli.exe "$OLDPWD/$page" "$version" \
        "$again/packages" build-mingw-window/deploy >/dev/null
) >"$work/again.log" 2>&1 || { echo "the second build failed:"; tail -20 "$work/again.log"; }
same() { # same WHAT FIRST SECOND
    check "made twice, the same bytes: $1" "$(sha256sum <"$2")" "$(sha256sum <"$3" 2>&1)"
}
same "the converter" "$windows" "$again/source/$windows"
same "the window program" "$deploy/tableau-absences.exe" "$again/source/$deploy/tableau-absences.exe"
same "the zip" "$zip_file" "$again/packages/$(basename "$zip_file")"
same "the MSI" "$msi" "$again/packages/$(basename "$msi")"
for package in "$msi" "$zip_file"; do
    echo "sha256: $(sha256sum "$package" | cut -d' ' -f1) $(basename "$package") (first build)"
    echo "sha256: $(sha256sum "$again/packages/$(basename "$package")" 2>&1 | cut -d' ' -f1) $(basename "$package") (second build)"
done
if ! cmp -s "$msi" "$again/packages/$(basename "$msi")"; then
    echo "the MSIs' bytes that differ (offset, first, second), at most 20:"
    cmp -l "$msi" "$again/packages/$(basename "$msi")" 2>&1 | head -20 | sed 's/^/    /'
fi
finish_checks "the Windows packages"
