#!/usr/bin/env bash
# The window program's folder for Windows, as windeployqt (which Debian does not ship) would make
# it: the program, the Qt and MinGW run-time DLLs it loads, the platform plugin and the style, the
# French translations of Qt's dialogs, and Qt's licence.
#
# Usage: scripts/windows-window-folder.sh QT_PREFIX PROGRAM OUT_DIR
#   QT_PREFIX  Qt for MinGW (scripts/qt-mingw.sh)
#   PROGRAM    the cross-built tableau-absences.exe
#   OUT_DIR    made anew: tableau-absences.exe, *.dll, platforms/qwindows.dll,
#              styles/qwindowsvistastyle.dll, translations/qt_fr.qm, qtbase_fr.qm and
#              qtmultimedia_fr.qm, Qt-LGPL-3.0.txt
set -euo pipefail
[ $# -eq 3 ] || { sed -n 6,10p "$0" >&2; exit 2; }
qt=$(realpath "$1") program=$(realpath "$2") out=$3
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages binutils-mingw-w64-x86-64 qt6-translations-l10n

# Where the DLLs are looked for: Qt's, then MinGW's C++ run-time and its threads. Any other DLL
# named by a program is one of Windows' own.
compiler_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
dll_folders=("$qt/bin" "$compiler_dir" /usr/x86_64-w64-mingw32/lib)

rm -rf "$out"
mkdir -p "$out/platforms" "$out/styles" "$out/translations"
x86_64-w64-mingw32-strip -o "$out/tableau-absences.exe" "$program"
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"

# The DLLs that the files load, and those that these load, until no new one comes.
copy_dependencies() { # FILE...
    local file name folder
    for file in "$@"; do
        while read -r name; do
            [ -e "$out/$name" ] && continue
            for folder in "${dll_folders[@]}"; do
                if [ -f "$folder/$name" ]; then
                    cp "$folder/$name" "$out/$name"
                    copy_dependencies "$out/$name"
                    break
                fi
            done
        done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\tDLL Name: //p')
    done
}
copy_dependencies "$out/tableau-absences.exe" "$out/platforms/qwindows.dll" \
    "$out/styles/qwindowsvistastyle.dll"

# qt_fr.qm names the other two: without qtmultimedia_fr.qm, the colour dialog stays English.
for catalogue in qt_fr qtbase_fr qtmultimedia_fr; do
    cp "/usr/share/qt6/translations/$catalogue.qm" "$out/translations/"
done
cp "$qt/share/licenses/LGPL-3.0-only.txt" "$out/Qt-LGPL-3.0.txt"
