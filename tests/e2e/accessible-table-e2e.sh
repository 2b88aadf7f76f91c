#!/usr/bin/env bash
# What a screen reader reads of the published table, on the real program under a real X server
# (Xvfb) with a window manager (openbox) and the accessibility bus (AT-SPI) in a D-Bus session of
# its own: the sample put on the clipboard, "Copier depuis EDT" and "Coller dans le presse
# papiers" pressed through their accessible actions, then the tree must hold a table of the
# document's size whose cells read their own week's day and date before the document's lines, with
# no column header of another week, and the focus must be on it, named with its weeks; then real
# keys (xdotool) move the current cell, each move told as a focus event on the cell it reaches
# (accessible-tree.py). The tree is left in the output folder, accessible-tree.txt.
#
# Usage: accessible-table-e2e.sh PROGRAM OUTPUT_FOLDER SOURCE_FOLDER
# Exit status 77 (skipped) when a tool is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in the test
# stages, which install them): then a failure.
set -uo pipefail

program=$1
out=$2
source=$3
here=$(cd "$(dirname "$0")" && pwd)

# The accessibility bus lives in the session bus: a session of the test's own, so that nothing
# of the machine's desktop is read or changed.
if [ -z "${TABLEAU_OWN_DBUS_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || {
        echo "dbus-run-session is not installed"
        [ "${TABLEAU_REQUIRE_XVFB:-0}" = 1 ] && exit 1
        exit 77
    }
    TABLEAU_OWN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$here/e2e-lib.sh"
require_tools Xvfb xdotool openbox xprop
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "at-spi2-core or python3-pyatspi is not installed"
    [ "${TABLEAU_REQUIRE_XVFB:-0}" = 1 ] && exit 1
    exit 77
fi
mkdir -p "$out"
start_display_with_openbox
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)

put_on_clipboard "$source/samples/absences-deux-semaines.txt"
QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$work/program.log" 2>&1 &
pids+=($!)
window=$(main_window)
[ -n "$window" ] || fail "the program shows no window"
xdotool windowactivate --sync "$window" || fail "the window takes no keyboard focus"

/usr/bin/python3 "$here/accessible-tree.py" "$out/accessible-tree.txt" \
    "$source/tests/data/absences-deux-semaines.cp1252.html" ||
    fail "the published table is not read as a table"
sed 's/^/tree: /' "$out/accessible-tree.txt" | head -40
echo "PASSED"
