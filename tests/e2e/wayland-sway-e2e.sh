#!/usr/bin/env bash
# The program native on Wayland under a wlroots compositor (sway, headless, as a user other than
# root, as sway requires): publishing puts the golden texts on the clipboard; after Alt+F4 the
# program, without a window, still serves them (sway alone keeps nothing of a program that has
# ended); another program's copy ends it within a second. Published, then something else copied,
# then closed: the program ends with its window. Keys are typed with wtype (the
# virtual keyboard protocol), the clipboard is read with wl-paste.
#
# Usage: wayland-sway-e2e.sh PROGRAM SOURCE_FOLDER
# Exit status 77 (skipped) when a tool is missing, unless TABLEAU_REQUIRE_XVFB=1 (as in the test
# stages, which install them): then a failure.
set -uo pipefail

program=$1
source=$2
sample=$source/samples/absences-deux-semaines.txt
here=$(dirname "$(readlink -f "$0")")

# Run as root (a container, CI), the test goes on as the unprivileged user nobody.
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "setpriv is not installed"; exit 77; }
    exec setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env \
        env TABLEAU_REQUIRE_XVFB="${TABLEAU_REQUIRE_XVFB:-0}" \
        bash "$here/$(basename "$0")" "$(readlink -f "$program")" "$(readlink -f "$source")"
fi

source "$here/e2e-lib.sh"
require_tools sway wtype wl-copy wl-paste iconv

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
# Alt+F4 closes the focused window, as on most desktops.
# No Xwayland: the program must run native.
cat >"$work/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1366x768
bindsym Mod1+F4 kill
xwayland disable
CONFIG
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
    HOME=$work sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
pids+=($!)
socket() { ls "$XDG_RUNTIME_DIR" | grep -m1 -x 'wayland-[0-9]*'; }
wait_until socket >/dev/null || fail "sway does not start: $(cat "$work/sway.log")"
export WAYLAND_DISPLAY=$(socket)

# Keys as wtype types them: "Alt_L+c" is Alt held while c is typed. The headless seat has no
# keyboard: each wtype brings its own and removes it when it ends, so it waits for the window
# to take the new keyboard before typing, and keeps it until a mnemonic's click, 100 ms after
# its key, has run.
key() {
    local keys=(${1//+/ }) arguments=()
    case ${keys[0]} in
    Alt_L) arguments=(-M alt -k "${keys[1]}" -m alt) ;;
    *) arguments=(-k "${keys[0]}") ;;
    esac
    wtype -s 300 "${arguments[@]}" -s 600 || fail "wtype cannot type $1"
}
# sway gives the keyboard, when there is one, to the window it has mapped last.
ready_for_keys() { window_shown; }

source "$here/wayland-lib.sh"
publish_close_and_copy "sway $(sway --version | sed -n '1s/^sway version //p')"
publish_copy_and_close "sway $(sway --version | sed -n '1s/^sway version //p')"
