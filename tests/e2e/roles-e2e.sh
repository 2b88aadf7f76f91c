#!/usr/bin/env bash
# What a screen reader reads of the window, on the real program under a real X server (Xvfb) with
# a window manager (openbox) and the accessibility bus (AT-SPI) in a session bus of its own: the
# roles of the window, the instruction picture and the panels, and the colour swatch's words
# (roles-check.py reads them).
#
# Usage: roles-e2e.sh PROGRAM
# Exit status 77 (skipped) when a tool is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in the test
# stages, which install them): then a failure.
set -uo pipefail

program=$1
bus_launcher=/usr/libexec/at-spi-bus-launcher

# A session bus of this run's own, ended with it: the accessibility bus is found through it. The
# script starts again inside it, before it makes anything to clean up.
if [ -z "${TABLEAU_IN_SESSION_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    TABLEAU_IN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/e2e-lib.sh"
require_tools Xvfb openbox xprop xdotool dbus-run-session "$bus_launcher" /usr/bin/python3
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "python3-pyatspi is not installed"
    [ "${TABLEAU_REQUIRE_XVFB:-0}" = 1 ] && exit 1
    exit 77
fi

start_display_with_openbox
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" \
    >"$work/program.log" 2>&1 &
pids+=($!)
[ -n "$(main_window)" ] || fail "the program shows no window"

/usr/bin/python3 "$(dirname "$0")/roles-check.py" || fail "the accessible tree is not as read above"
