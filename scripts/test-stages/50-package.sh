#!/usr/bin/env bash
# The Debian package: builds it from a release build with Debian's hardening flags, checks it with
# lintian and hardening-check, unpacks it into a fresh folder, compares its files with the install
# rules', renders its manual pages, runs the converter and the program it installed, and validates
# its desktop entry and AppStream metadata; then builds it a second time, from a copy of the
# sources in another folder, and checks that the package and both programs are the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib.sh
# Every time written into the package is the last commit's.
export_source_date_epoch
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file desktop-file-utils appstream \
    xvfb xauth xdotool x11-utils lintian devscripts man-db groff-base

app_id=fr.tableauabsences.TableauAbsences
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

echo "== web page, installed with the programs"
bash scripts/build-web.sh
web_page=$PWD/build-web/web/tableau-absences.html

echo "== release build and package"
mapfile -t hardening < <(hardening_options)
printf '%s\n' "${hardening[@]}"
# Installed under /usr, as the package is: the manual pages name the web page's place there.
configure_and_build release "${hardening[@]}" -DCMAKE_INSTALL_PREFIX=/usr "-DTABLEAU_WEB_PAGE=$web_page"
version=$(project_version build-pkg)
rm -f build-pkg/tableau-absences_*.deb
(cd build-pkg && cpack -G DEB >/dev/null)
deb=build-pkg/tableau-absences_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no package $deb"

echo "== package information"
dpkg-deb -I "$deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in qt6-qpa-plugins qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 \
    libstdc++6 libc6; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

echo "== lintian"
# Every tag is shown, pedantic and experimental ones included; errors and warnings fail.
lintian -EvIL +pedantic --fail-on error,warning "$deb" || fail "lintian"

root=$(mktemp -d)
rules=$(mktemp -d)
trap 'rm -rf "$root" "$rules"' EXIT
dpkg-deb -x "$deb" "$root"
echo "== installed files"
(cd "$root" && find . -type f | sort)
for path in usr/bin/tableau-absences usr/bin/tableau-absences-cli \
    usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/doc/tableau-absences/copyright usr/share/doc/tableau-absences/changelog.gz \
    usr/share/man/man1/tableau-absences.1.gz usr/share/man/man1/tableau-absences-cli.1.gz \
    usr/share/lintian/overrides/tableau-absences; do
    [ -f "$root/$path" ] || fail "missing $path"
done
# The package holds exactly what the install rules install.
DESTDIR=$rules cmake --install build-pkg >/dev/null
diff <(cd "$root" && find . -type f | sort) <(cd "$rules" && find . -type f | sort) \
    || fail "the package's files are not the install rules'"

echo "== hardening"
# Checked as installed: PIE, stack protector, read-only relocations, immediate binding, and
# control-flow protection where the system allows it. Shown but never failing: stack clash
# protection, which hardening-check finds only in the probe loop of a variable-sized allocation
# and calls "unknown" here; the probes of our fixed frames are checked below instead.
# Waived: the fortified functions, a known false negative here. The compiler calls a fortified
# function (__memcpy_chk...) only where it cannot prove a buffer's size at build time; here it
# proves them all (fread into a sized buffer, memcpy by std::string), so hardening-check finds no
# fortified call and says "no" although every compilation had _FORTIFY_SOURCE; that it reached
# every compilation is checked on the build's commands below.
# The linker marks a program for control-flow protection (IBT, SHSTK) only when every object it
# links is marked. Debian 12's C library start files are not (Debian 13's are), so there no
# program can be marked, however it is compiled: the check is then waived too, and every object
# of ours is checked for the marking instead.
hardening-check "$root/usr/bin/tableau-absences" "$root/usr/bin/tableau-absences-cli" \
    || true
waived=(--nofortify)
cf_protection=no
[[ " ${hardening[*]} " == *" -fcf-protection"* ]] && cf_protection=yes
if [ "$cf_protection" = yes ]; then
    unmarked=$(for start in Scrt1.o crti.o crtn.o; do
        readelf -n "$(c++ -print-file-name=$start)" | grep -q 'x86 feature: IBT, SHSTK' \
            || echo "$start"
    done)
    if [ -n "$unmarked" ]; then
        echo "control-flow protection waived: the system's $(echo $unmarked) are not marked"
        waived+=(--nocfprotection)
        while read -r object; do
            readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK' \
                || fail "$object is not marked for control-flow protection"
        done < <(find build-pkg -name '*.o')
        echo "every object of the build marked for control-flow protection (IBT, SHSTK)"
    fi
else
    waived+=(--nocfprotection)
fi
hardening-check "${waived[@]}" \
    "$root/usr/bin/tableau-absences" "$root/usr/bin/tableau-absences-cli" >/dev/null \
    || fail "hardening-check"
if [[ " ${hardening[*]} " == *" -fstack-clash-protection"* ]]; then
    # The converter's 64 KiB read buffer is touched a page at a time as its frame is made.
    probes=$(objdump -d "$root/usr/bin/tableau-absences-cli" | grep -c 'orq *\$0x0,(%rsp)' || true)
    [ "$probes" -gt 0 ] || fail "no stack clash probe in the converter"
    echo "stack clash probes in the converter's frames"
fi
compilations=$(grep -c '"command":' build-pkg/compile_commands.json)
fortified=$(grep -c '"command":.* -D_FORTIFY_SOURCE=2 .*-fstack-protector-strong' \
    build-pkg/compile_commands.json)
[ "$compilations" -gt 0 ] && [ "$fortified" -eq "$compilations" ] \
    || fail "$fortified of $compilations compilations have _FORTIFY_SOURCE=2"
echo "_FORTIFY_SOURCE=2 and -fstack-protector-strong in all $compilations compilations"

echo "== manual pages"
for program in tableau-absences tableau-absences-cli; do
    page=$root/usr/share/man/man1/$program.1.gz
    warnings=$(LC_ALL=C.UTF-8 man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns on $program(1): $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | col -bx | sed -n 1,8p
done
LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$root/usr/share/man/man1/tableau-absences.1.gz" \
    2>/dev/null | grep -F "/usr/share/tableau-absences/tableau-absences.html" >/dev/null \
    || fail "the window's manual page does not give the web page's place"
zcat "$root/usr/share/doc/tableau-absences/changelog.gz" | dpkg-parsechangelog -l - -S Version \
    | grep -x "$version" >/dev/null || fail "the Debian changelog's version is not $version"
dpkg-deb -c "$deb" | grep ' ./usr/share/tableau-absences/tableau-absences.html$' >/dev/null \
    || fail "the package lacks the web page"
cmp "$root/usr/share/tableau-absences/tableau-absences.html" "$web_page" \
    || fail "the installed web page is not the one built"
for size in 48 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    kind=$(file -b "$icon")
    [[ $kind == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "icon $size: $kind"
done

echo "== desktop entry and AppStream metadata"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" \
    || fail "metainfo release is not $version"
grep -qx "Exec=tableau-absences" "$root/usr/share/applications/$app_id.desktop" \
    || fail "desktop entry does not start the installed program"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" \
    || fail "desktop entry does not name the installed icon"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
[ -n "$wm_class" ] || fail "desktop entry has no StartupWMClass"

echo "== installed converter"
converter=$root/usr/bin/tableau-absences-cli
# The version, then the copyright of packaging/copyright and the licence, as GNU's programs say.
holder="Copyright © $(sed -n '0,/^Copyright: /s/^Copyright: //p' packaging/copyright)"
check_version() {
    local text
    text=$("$1" --version)
    [ "$(sed -n 1p <<<"$text")" = "$2 $version" ] || fail "$2 --version: $text"
    [ "$(sed -n 2p <<<"$text")" = "$holder" ] || fail "$2 --version: no \"$holder\": $text"
    sed -n 3p <<<"$text" | grep -q '^Licence GPLv3+ ' || fail "$2 --version: no licence: $text"
}
check_version "$converter" tableau-absences-cli
sample=samples/absences-deux-semaines.txt
out=$(mktemp -d)
second=$(mktemp -d)
trap 'rm -rf "$root" "$rules" "$out" "$second"' EXIT
for options in "" "--cp1252" "--samedi --sans-groupes --couleur 99CCFF"; do
    # shellcheck disable=SC2086  # the options are split on purpose
    "$converter" $options "$sample" >"$out/installed.html"
    # shellcheck disable=SC2086
    build-pkg/cli/tableau-absences-cli $options "$sample" >"$out/tree.html"
    cmp "$out/installed.html" "$out/tree.html" || fail "installed converter differs ($options)"
    echo "same document as the tree's converter: '$options' ($(wc -c <"$out/tree.html") bytes)"
done

echo "== installed program, offscreen"
program=$root/usr/bin/tableau-absences
check_version "$program" tableau-absences
set +e
# The platform given as Qt's option: the command line is read before the window's application
# starts, and Qt's options pass on to it.
env -u QT_QPA_PLATFORM timeout 5 "$program" -platform offscreen >"$out/offscreen.log" 2>&1
status=$?
set -e
cat "$out/offscreen.log"
# 124: still running after 5 s, ended by timeout; anything else is a crash or an early exit.
[ "$status" -eq 124 ] || fail "the program ended with status $status before the timeout"
echo "still running after 5 s"

echo "== installed program, its window on an X server"
# The window is found by its title, visible; its class is the desktop entry's StartupWMClass, so
# that docks and task bars find the entry's icon. Then the program is ended.
xvfb-run -a bash -c '
    "$1" >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Mise en Tableau des absences" | sed -n 1p)
    [ -n "$window" ] && echo "window shown: \"$(xdotool getwindowname "$window")\", $(xdotool getwindowgeometry "$window" | sed -n "s/ *Geometry: //p")"
    class=$(xprop -id "$window" WM_CLASS | sed -n "s/^WM_CLASS(STRING) = \".*\", \"\(.*\)\"$/\1/p")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -n "$window" ] || { echo "no window shown" >&2; exit 1; }
    echo "window class: $class"
    [ "$class" = "$2" ] || { echo "window class \"$class\" is not StartupWMClass=$2" >&2; exit 1; }
' _ "$program" "$wm_class"

echo "== the same package, built a second time in another folder"
# A copy of the sources as they are (the commit's files and any change not committed yet), built
# with the same options; the folders' names are kept out of the programs by the hardening's
# -ffile-prefix-map, which maps each build's own folder. The web page is the one built above.
copy=$second/tableau-absences
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard \
    | tar --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$copy"
(
    cd "$copy"
    mapfile -t again < <(hardening_options)
    configure_and_build release "${again[@]}" -DCMAKE_INSTALL_PREFIX=/usr \
        "-DTABLEAU_WEB_PAGE=$web_page" >/dev/null
    cd build-pkg && cpack -G DEB >/dev/null
)
# What differs between two packages: the archive's members, the files' names, modes, owners and
# times, then each file's bytes.
list_package_differences() {
    local first=$1 other=$2 a=$second/first b=$second/other member
    diff <(ar t "$first") <(ar t "$other") || true
    for member in $(ar t "$first"); do
        cmp -s <(ar p "$first" "$member") <(ar p "$other" "$member") || echo "member $member differs"
    done
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$other") || true
    mkdir -p "$a" "$b"
    dpkg-deb -R "$first" "$a"
    dpkg-deb -R "$other" "$b"
    diff -r "$a" "$b" || true
}
same=yes
for built in "$deb" build-pkg/window/tableau-absences build-pkg/cli/tableau-absences-cli; do
    sha256sum "$built" "$copy/$built" | sed "s|$second/||"
    if ! cmp -s "$built" "$copy/$built"; then
        same=no
        echo "differs: $built ($(cmp -l "$built" "$copy/$built" 2>/dev/null | wc -l) bytes)"
    fi
done
if [ "$same" = no ]; then
    list_package_differences "$deb" "$copy/$deb"
    fail "two builds of one commit differ"
fi
echo "the package and both programs are the same bytes in both builds"
