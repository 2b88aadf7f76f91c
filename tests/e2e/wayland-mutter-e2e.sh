#!/usr/bin/env bash
# The program native on Wayland under GNOME's compositor (mutter, headless, without Xwayland),
# in a session bus of its own: publishing puts the golden texts on the clipboard; after Alt+F4
# the program, without a window, still serves them (mutter alone would keep only the plain
# text); another program's copy ends it within a second. Keys go through mutter's remote desktop
# D-Bus API, the clipboard is read with wl-paste.
#
# Usage: wayland-mutter-e2e.sh PROGRAM SOURCE_FOLDER
# Exit status 77 (skipped) when a tool is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in the test
# stages, which install them): then a failure.
set -uo pipefail

program=$1
source=$2
sample=$source/samples/absences-deux-semaines.txt
here=$(dirname "$0")

if [ -z "${TABLEAU_OWN_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed"; exit 77; }
    TABLEAU_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$here/e2e-lib.sh"
require_tools mutter wl-copy wl-paste iconv /usr/bin/python3
/usr/bin/python3 -c 'import gi' 2>/dev/null || require_tools python3-gi

# The compositor's own folder for its socket, as a login session gives it.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
mutter --wayland --headless --no-x11 --virtual-monitor 1366x768 --wayland-display tableau-0 \
    >"$work/mutter.log" 2>&1 &
pids+=($!)
wait_until test -S "$XDG_RUNTIME_DIR/tableau-0" || fail "mutter does not start: $(cat "$work/mutter.log")"
export WAYLAND_DISPLAY=tableau-0

# The key sender, fed line by line; the seat has no keyboard before the first key sent.
mkfifo "$work/keys" "$work/keys-said"
/usr/bin/python3 "$here/mutter-keys.py" <"$work/keys" >"$work/keys-said" 2>"$work/keys.log" &
pids+=($!)
exec 3>"$work/keys" 4<"$work/keys-said"
read -r -t 20 said <&4
[ "${said:-}" = ready ] || fail "no remote desktop session: $(cat "$work/keys.log")"
key() {
    echo "$1" >&3
    read -r -t 10 said <&4
    [ "${said:-}" = sent ] || fail "key $1 not sent: $(cat "$work/keys.log")"
}
key Shift_L

# mutter gives the keyboard to a window as it maps it. (A copy by another program while the
# window runs, as the sway test makes, is not made here: wl-copy needs the keyboard focus for a
# moment, which mutter does not give it over a focused window.)
ready_for_keys() { has_focus; }

source "$here/wayland-lib.sh"
publish_close_and_copy "GNOME (mutter $(mutter --version | sed -n '1s/^mutter //p'))"
